/*
 * Locks a file by opening it with no sharing, and reads whole files either through such a lock's
 * handle or through a read-sharing handle of its own. Both reads use offset-based calls that
 * ignore the handle's position. HeldElsewhere and IsSharingViolation classify failures by the two
 * sharing error codes, so callers can tell a file in use from other errors.
 */
#include "platform/FileLock.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>

namespace enlazora::platform {
namespace {

[[noreturn]] void ThrowLastError() {
  throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
}

// Reads from the start whatever the handle's position, as pread does: a lock
// is read again without being moved back.
std::string ReadFromHandle(HANDLE handle) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handle, &size)) ThrowLastError();
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    // Each ReadFile asks for at most 1 GiB, which fits a DWORD count, with the offset split across
    // Offset and OffsetHigh.
    const auto wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(done & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(static_cast<unsigned long long>(done) >> 32);
    if (!ReadFile(handle, bytes.data() + done, wanted, &got, &at) && GetLastError() != ERROR_HANDLE_EOF)
      ThrowLastError();
    // A zero-byte read means the file ended before the size taken above, and the string is cut
    // back to what was read.
    if (got == 0) break;
    done += got;
  }
  bytes.resize(done);
  return bytes;
}

bool IsSharingError(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }

}  // namespace

// Share mode 0: while this handle is open, nobody (this process included) can
// open the file again.
std::optional<FileLock> FileLock::tryExclusive(const std::filesystem::path& file, bool writable) {
  const DWORD access = GENERIC_READ | (writable ? GENERIC_WRITE : 0);
  HANDLE handle = CreateFileW(file.c_str(), access, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Any open failure, not only a sharing one, gives no lock.
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  return FileLock(reinterpret_cast<std::intptr_t>(handle));
}

void FileLock::release() {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  // Resetting to -1 makes a second release do nothing.
  handle_ = -1;
}

std::string ReadWholeFile(const FileLock& lock) { return ReadFromHandle(reinterpret_cast<HANDLE>(lock.handle())); }

std::string ReadWholeFile(const std::filesystem::path& file) {
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) ThrowLastError();
  try {
    auto bytes = ReadFromHandle(handle);
    CloseHandle(handle);
    return bytes;
  } catch (...) {
    CloseHandle(handle);
    throw;
  }
}

// Openable while sharing everything, or refused only for sharing: a handle
// of another program holds it.
bool HeldElsewhere(const std::filesystem::path& file) {
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    CloseHandle(handle);
    return true;
  }
  return IsSharingError(GetLastError());
}

bool IsSharingViolation(const std::error_code& error) {
  return error.category() == std::system_category() && IsSharingError(static_cast<DWORD>(error.value()));
}

}  // namespace enlazora::platform
