/*
 * Implements the FileSystem interface with Win32 calls and hands out a single process-wide
 * instance through SystemFiles. Files are created exclusively, then written, flushed and closed
 * through raw handles, and replace moves with write-through. Folder locks are hidden lock files
 * opened with no sharing and delete-on-close, so a lock vanishes with its holder. Failures are
 * thrown as system_error carrying the Windows error code, except the cases noted below that count
 * as success or as a held lock.
 */
#include "platform/FileSystem.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <system_error>

#include "platform/FileLock.h"

namespace enlazora::platform {
namespace fs = std::filesystem;
namespace {

[[noreturn]] void ThrowLastError() {
  throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
}

HANDLE Native(FileSystem::Handle file) { return reinterpret_cast<HANDLE>(file); }

void FlushOpened(HANDLE handle) {
  const BOOL flushed = FlushFileBuffers(handle);
  // The error is read before CloseHandle, which could overwrite it.
  const DWORD error = GetLastError();
  CloseHandle(handle);
  if (!flushed) throw std::system_error(static_cast<int>(error), std::system_category());
}

// Share mode 0 with delete-on-close: while the handle is open nobody else can
// open the file, and the system removes it when the handle closes, also when
// the holder dies.
class WindowsFolderLock : public FolderLock {
 public:
  explicit WindowsFolderLock(HANDLE handle) : handle_(handle) {}
  ~WindowsFolderLock() override { CloseHandle(handle_); }

 private:
  HANDLE handle_;
};

class WindowsFiles : public FileSystem {
 public:
  // Share mode 0: nobody else opens the file while it is being written.
  Handle create(const fs::path& file) override {
    // CREATE_NEW fails if the file already exists, so an existing file is never overwritten here.
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) ThrowLastError();
    return reinterpret_cast<Handle>(handle);
  }

  void write(Handle file, std::string_view bytes) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      DWORD written = 0;
      // Chunks of at most 1 GiB keep the count within a DWORD.
      const auto wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
      if (!WriteFile(Native(file), bytes.data() + done, wanted, &written, nullptr)) ThrowLastError();
      // A write that succeeds with zero bytes would loop forever, so it is reported as a write
      // fault.
      if (written == 0) throw std::system_error(ERROR_WRITE_FAULT, std::system_category());
      done += written;
    }
  }

  void flush(Handle file) override {
    if (!FlushFileBuffers(Native(file))) ThrowLastError();
  }

  void close(Handle file) override {
    if (!CloseHandle(Native(file))) ThrowLastError();
  }

  void flushFile(const fs::path& file) override {
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) ThrowLastError();
    FlushOpened(handle);
  }

  // A folder opened for writing flushes its entries; where the system refuses
  // such a handle, the renames were already written through (replace below).
  void flushFolder(const fs::path& folder) override {
    HANDLE handle = CreateFileW(folder.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_ACCESS_DENIED) return;
      ThrowLastError();
    }
    FlushOpened(handle);
  }

  void replace(const fs::path& from, const fs::path& to) override {
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      ThrowLastError();
  }

  void remove(const fs::path& path) override {
    if (DeleteFileW(path.c_str())) return;
    DWORD error = GetLastError();
    // Deleting something already gone counts as done.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // DeleteFileW refuses folders, so an existing folder is retried with RemoveDirectoryW; any
    // other failure throws the first error.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      if (RemoveDirectoryW(path.c_str())) return;
      error = GetLastError();
    }
    throw std::system_error(static_cast<int>(error), std::system_category());
  }

  void createFolder(const fs::path& folder) override {
    if (!CreateDirectoryW(folder.c_str(), nullptr)) ThrowLastError();
  }

  std::vector<fs::path> list(const fs::path& folder) override { return ListFolder(folder); }

  std::unique_ptr<FolderLock> lockFolder(const fs::path& folder, const fs::path& lockFile) override {
    const fs::path file = folder / lockFile;
    // OPEN_ALWAYS creates the lock file when absent; the handle lives as long as the returned
    // WindowsFolderLock.
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return std::make_unique<WindowsFolderLock>(handle);
    const std::error_code error(static_cast<int>(GetLastError()), std::system_category());
    // Held, or being removed by a holder that just let go.
    if (IsSharingViolation(error) ||
        (error.value() == ERROR_ACCESS_DENIED && GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES))
      return nullptr;
    throw std::system_error(error);
  }
};

}  // namespace

// Always true on this system.
bool ReplacingNeedsTargetClosed() { return true; }

FileSystem& SystemFiles() {
  // A function-local static: one instance, built on the first call and kept for the life of the
  // process.
  static WindowsFiles files;
  return files;
}

}  // namespace enlazora::platform
