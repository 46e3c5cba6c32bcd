#pragma once
// The program's command-line arguments as the system hands them over: on
// Windows the wide command line, so that no character of a path is lost;
// elsewhere the bytes of argv.
#include <filesystem>
#include <string>
#include <vector>

namespace enlazora::platform {

// The arguments after the program's name.
std::vector<std::filesystem::path> ProgramArguments(int argc, char** argv);

// An argument as UTF-8 text, for words and values that are not paths.
std::string ArgumentText(const std::filesystem::path& argument);

}  // namespace enlazora::platform
