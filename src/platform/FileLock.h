#pragma once
// Files held against other programs, and reading them: an exclusive lock on a
// file, held while the object lives (a share mode on Windows, an advisory lock
// elsewhere); it excludes other handles in the same process and other
// processes alike. Failures to read raise std::system_error.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace enlazora::platform {

class FileLock {
 public:
  // Opens the file and takes the lock; nothing when the file is missing or the
  // lock is held elsewhere. `writable` opens for writing too.
  static std::optional<FileLock> tryExclusive(const std::filesystem::path& file, bool writable = false);

  FileLock(FileLock&&) noexcept;
  FileLock& operator=(FileLock&&) noexcept;
  ~FileLock();

  // The open handle (a file descriptor, or a HANDLE on Windows).
  std::intptr_t handle() const { return handle_; }

 private:
  explicit FileLock(std::intptr_t handle) : handle_(handle) {}
  void release();
  std::intptr_t handle_ = -1;
};

// Every byte of the file that the lock holds open, in one read.
std::string ReadWholeFile(const FileLock& lock);
// Every byte of a file opened for reading alongside other programs.
std::string ReadWholeFile(const std::filesystem::path& file);

// After an exclusive lock was refused on an existing file: whether the reason
// is another handle holding it (rather than, say, no permission to read it).
bool HeldElsewhere(const std::filesystem::path& file);

// Whether a failed open means that another program holds the file without
// sharing it (Windows); never on systems where locks are advisory.
bool IsSharingViolation(const std::error_code& error);

}  // namespace enlazora::platform
