#include "platform/ProfileFile.h"

#include <windows.h>
// windows.h makes WriteProfileString a macro of its own (its ANSI or wide
// system call): without this the definition below would take that name.
#undef WriteProfileString

#include "platform/windows/WideText.h"

namespace enlazora::platform {

void WriteProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view value) {
  // The host reads the file through the same profile interface.
  if (!WritePrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(), Widen(value).c_str(), file.c_str()))
    throw ProfileError(ProfileWriteProblem(file));
}

}  // namespace enlazora::platform
