/*
 * Reads the arguments from the wide command line, ignoring argc and argv, so paths keep characters
 * outside the ANSI code page. The first entry, the program itself, is skipped.
 */
#include "platform/Arguments.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/PathText.h"

namespace enlazora::platform {

std::vector<std::filesystem::path> ProgramArguments(int, char**) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::filesystem::path> arguments;
  if (wide == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.emplace_back(wide[i]);
  LocalFree(wide);
  return arguments;
}

std::string ArgumentText(const std::filesystem::path& argument) { return PathUtf8(argument); }

}  // namespace enlazora::platform
