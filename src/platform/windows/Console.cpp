/*
 * Writes UTF-8 text to standard output or error. A real console gets it converted to UTF-16
 * through WriteConsoleW, while a redirected handle gets the UTF-8 bytes unchanged through
 * WriteFile.
 */
#include "platform/Console.h"

#include <windows.h>

#include <string>

#include "platform/windows/WideText.h"

namespace enlazora::platform {
namespace {

void Write(DWORD which, std::string_view utf8) {
  const HANDLE handle = GetStdHandle(which);
  // A missing standard handle drops the text silently.
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  DWORD mode = 0;
  DWORD written = 0;
  if (GetConsoleMode(handle, &mode)) {
    // A console: its own characters, whatever its code page.
    const auto wide = Widen(utf8);
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

}  // namespace

void WriteOutput(std::string_view utf8) { Write(STD_OUTPUT_HANDLE, utf8); }
void WriteError(std::string_view utf8) { Write(STD_ERROR_HANDLE, utf8); }

}  // namespace enlazora::platform
