#pragma once
// Paths as text: UTF-8 with every character kept, on every platform. Every
// message names a file or folder the same way, through ShownPath.
#include <filesystem>
#include <string>

namespace enlazora::platform {

inline std::string PathUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// A file or folder as messages show it: the whole path, in double quotes.
inline std::string ShownPath(const std::filesystem::path& path) { return "\"" + PathUtf8(path) + "\""; }

}  // namespace enlazora::platform
