#pragma once
// Writing one value of an ini file as the host reads it: the key is set in its
// section (both found without regard to letter case), every other section,
// key and comment of the file stays, a missing section is added and a missing
// file is created. On Windows the system's profile writer does it; elsewhere
// our own writer behaves the same way.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace enlazora::platform {

class ProfileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Section, key and value in UTF-8. Raises ProfileError with a Spanish message
// naming the file when it cannot be read or written.
void WriteProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view value);

// The Spanish message for a profile file that could not be written.
std::string ProfileWriteProblem(const std::filesystem::path& file);

}  // namespace enlazora::platform
