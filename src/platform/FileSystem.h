#pragma once
// The file-system operations on which the all-or-nothing of a conversion
// rests, behind one interface: creating, writing and flushing a file,
// flushing a folder, putting a file in the place of another, removing,
// listing, and locking a folder for one conversion. The program uses the
// system's; tests put one of their own in its place to stop the program at
// any operation or to make one fail.
//
// Every operation that fails raises std::system_error with the system's
// reason.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace enlazora::platform {

// A lock on a folder, held while the object lives.
class FolderLock {
 public:
  virtual ~FolderLock() = default;
};

class FileSystem {
 public:
  using Handle = std::intptr_t;
  virtual ~FileSystem() = default;

  // Creates a new file for writing; fails when the name is taken. While the
  // file stays open no other program can take it (FileLock::tryExclusive
  // fails on it), which tells a file being written from one left behind.
  virtual Handle create(const std::filesystem::path& file) = 0;
  // Writes every byte at the end of what was written so far.
  virtual void write(Handle file, std::string_view bytes) = 0;
  // Makes what was written durable: on the disk, not in a cache.
  virtual void flush(Handle file) = 0;
  virtual void close(Handle file) = 0;

  // Makes an existing file's content durable.
  virtual void flushFile(const std::filesystem::path& file) = 0;
  // Makes the folder's entries durable: files created, renamed or removed in
  // it stay so after a power cut.
  virtual void flushFolder(const std::filesystem::path& folder) = 0;

  // Gives `from` the name `to` in one step, replacing a file of that name.
  virtual void replace(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Removes a file or an empty folder; nothing when it is not there.
  virtual void remove(const std::filesystem::path& path) = 0;
  virtual void createFolder(const std::filesystem::path& folder) = 0;
  // The entries of a folder (files and folders), in no particular order.
  virtual std::vector<std::filesystem::path> list(const std::filesystem::path& folder) = 0;

  // Locks the folder for one conversion: one attempt, nullptr when another
  // holds it. The lock lives in `lockFile` inside the folder; the file is gone
  // once the lock is released, also when the holder dies.
  virtual std::unique_ptr<FolderLock> lockFolder(const std::filesystem::path& folder,
                                                 const std::filesystem::path& lockFile) = 0;
};

// Whether a file that this program holds open must be closed before another
// can take its place (Windows); elsewhere the lock stays through the
// replacement.
bool ReplacingNeedsTargetClosed();

// The file system in use: the system's, or one that a test put in its place.
FileSystem& Files();

// The system's file system.
FileSystem& SystemFiles();

// The entries of a folder through the standard library, which lists alike on
// every system; the system's list() is this.
std::vector<std::filesystem::path> ListFolder(const std::filesystem::path& folder);

// Puts another file system in place of the current one while it lives.
class UseFiles {
 public:
  explicit UseFiles(FileSystem& files);
  ~UseFiles();
  UseFiles(const UseFiles&) = delete;
  UseFiles& operator=(const UseFiles&) = delete;

 private:
  FileSystem* previous_;
};

// Closes a file of the file system in use when it goes out of scope, unless
// closed before; errors of that late close are not reported.
class OpenFile {
 public:
  explicit OpenFile(FileSystem::Handle handle) : handle_(handle) {}
  ~OpenFile();
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  FileSystem::Handle handle() const { return handle_; }
  void close();  // raises the close's failure

 private:
  FileSystem::Handle handle_;
  bool open_ = true;
};

}  // namespace enlazora::platform
