/*
 * On POSIX, the arguments are argv's bytes taken as paths after the program name, and their text
 * is the native string unchanged.
 */
#include "platform/Arguments.h"

namespace enlazora::platform {

std::vector<std::filesystem::path> ProgramArguments(int argc, char** argv) {
  return std::vector<std::filesystem::path>(argv + 1, argv + argc);
}

std::string ArgumentText(const std::filesystem::path& argument) { return argument.native(); }

}  // namespace enlazora::platform
