/*
 * POSIX side of FileLock. The lock is a non-blocking flock on a descriptor the lock opens itself,
 * and closing that descriptor drops it. Reads use pread from offset zero up to the size fstat
 * reports, so the descriptor's file offset is neither used nor moved.
 */
#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace enlazora::platform {
namespace {

[[noreturn]] void ThrowErrno() { throw std::system_error(errno, std::generic_category()); }

std::string ReadFromDescriptor(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0) ThrowErrno();
  // The buffer is sized from fstat. If the file shrinks during the read, pread returns 0, the loop
  // stops, and the resize trims to what was read. Growth after fstat is not read.
  std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    // A read interrupted by a signal is retried at the same offset.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowErrno();
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace

// flock() belongs to the open file description, so a second open of the same
// file, in this process or another, cannot take the lock while this one lives.
std::optional<FileLock> FileLock::tryExclusive(const std::filesystem::path& file, bool writable) {
  const int fd = ::open(file.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // The descriptor is closed before returning nothing, so the refused attempt keeps no file open.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return std::nullopt;
  }
  return FileLock(fd);
}

void FileLock::release() {
  if (handle_ != -1) ::close(static_cast<int>(handle_));  // closing drops the lock
  handle_ = -1;
}

std::string ReadWholeFile(const FileLock& lock) { return ReadFromDescriptor(static_cast<int>(lock.handle())); }

std::string ReadWholeFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowErrno();
  // The descriptor is closed on success and on failure, and the original exception is rethrown.
  try {
    auto bytes = ReadFromDescriptor(fd);
    ::close(fd);
    return bytes;
  } catch (...) {
    ::close(fd);
    throw;
  }
}

// Once the exclusive lock was refused, the file still opening for reading means another holder has
// it. Failing even this open points to a cause such as permissions.
bool HeldElsewhere(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Advisory locks never make an open fail, so no error is a sharing violation here.
bool IsSharingViolation(const std::error_code&) { return false; }

}  // namespace enlazora::platform
