/*
 * Finds the running program's folder through the /proc/self/exe link, falling back to the working
 * directory. The default table folder is ENLAZORA_TABLAS when set and non-empty, else
 * drive_c/HTEMP under WINEPREFIX or ~/.wine.
 */
#include "platform/Locations.h"

#include <cstdlib>

namespace enlazora::platform {

std::filesystem::path ProgramFolder() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::filesystem::current_path();
  return executable.parent_path();
}

std::filesystem::path DefaultTableFolder() {
  if (const char* folder = std::getenv("ENLAZORA_TABLAS"); folder && *folder) return folder;
  std::filesystem::path prefix;
  if (const char* wine = std::getenv("WINEPREFIX"); wine && *wine) {
    prefix = wine;
  } else {
    const char* home = std::getenv("HOME");
    prefix = std::filesystem::path(home ? home : "") / ".wine";
  }
  return prefix / "drive_c" / "HTEMP";
}

}  // namespace enlazora::platform
