#include "platform/ProfileFile.h"

#include <windows.h>
// windows.h makes WriteProfileString a macro of its own (its ANSI or wide
// system call): without this the definition below would take that name.
#undef WriteProfileString

namespace enlazora::platform {
namespace {

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

}  // namespace

void WriteProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view value) {
  // The host reads the file through the same profile interface.
  if (!WritePrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(), Wide(value).c_str(), file.c_str()))
    throw ProfileError(ProfileWriteProblem(file));
}

}  // namespace enlazora::platform
