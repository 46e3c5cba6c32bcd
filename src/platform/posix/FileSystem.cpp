#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace enlazora::platform {
namespace fs = std::filesystem;
namespace {

[[noreturn]] void ThrowErrno() { throw std::system_error(errno, std::generic_category()); }

int Descriptor(FileSystem::Handle file) { return static_cast<int>(file); }

void FlushPath(const fs::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowErrno();
  const int flushed = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  if (flushed != 0) throw std::system_error(error, std::generic_category());
}

bool SameFile(int fd, const fs::path& path) {
  struct stat opened {}, named {};
  return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

// flock() belongs to the open file: a second open, in this process or
// another, cannot take it while this one lives; it ends with the process.
// The holder removes the file before letting go; one left by a holder that
// died is taken over by the next and removed by it in turn.
class PosixFolderLock : public FolderLock {
 public:
  PosixFolderLock(int fd, fs::path file) : fd_(fd), file_(std::move(file)) {}
  ~PosixFolderLock() override {
    ::unlink(file_.c_str());
    ::close(fd_);
  }

 private:
  int fd_;
  fs::path file_;
};

class PosixFiles : public FileSystem {
 public:
  Handle create(const fs::path& file) override {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) ThrowErrno();
    ::flock(fd, LOCK_EX | LOCK_NB);  // new and ours: nobody else can hold it
    return fd;
  }

  void write(Handle file, std::string_view bytes) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t written = ::write(Descriptor(file), bytes.data() + done, bytes.size() - done);
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) ThrowErrno();
      done += static_cast<std::size_t>(written);
    }
  }

  void flush(Handle file) override {
    if (::fsync(Descriptor(file)) != 0) ThrowErrno();
  }

  void close(Handle file) override {
    if (::close(Descriptor(file)) != 0 && errno != EINTR) ThrowErrno();
  }

  void flushFile(const fs::path& file) override { FlushPath(file, 0); }
  void flushFolder(const fs::path& folder) override { FlushPath(folder, O_DIRECTORY); }

  void replace(const fs::path& from, const fs::path& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) ThrowErrno();
  }

  void remove(const fs::path& path) override {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return;
    if (errno != EISDIR && errno != EPERM) ThrowErrno();
    if (::rmdir(path.c_str()) != 0 && errno != ENOENT) ThrowErrno();
  }

  void createFolder(const fs::path& folder) override {
    if (::mkdir(folder.c_str(), 0777) != 0) ThrowErrno();
  }

  std::vector<fs::path> list(const fs::path& folder) override { return ListFolder(folder); }

  std::unique_ptr<FolderLock> lockFolder(const fs::path& folder, const fs::path& lockFile) override {
    const fs::path file = folder / lockFile;
    for (int attempt = 0; attempt < 100; ++attempt) {
      const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
      if (fd < 0) ThrowErrno();
      if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return nullptr;
        throw std::system_error(error, std::generic_category());
      }
      // The holder before removed the file on letting go: lock the new one.
      if (SameFile(fd, file)) return std::make_unique<PosixFolderLock>(fd, file);
      ::close(fd);
    }
    return nullptr;
  }
};

}  // namespace

bool ReplacingNeedsTargetClosed() { return false; }

FileSystem& SystemFiles() {
  static PosixFiles files;
  return files;
}

}  // namespace enlazora::platform
