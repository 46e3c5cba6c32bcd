#pragma once
// A path as UTF-8 text for messages, every character kept on every platform.
#include <filesystem>
#include <string>

namespace enlazora::formats {

inline std::string PathUtf8(const std::filesystem::path& path) {
  const auto text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace enlazora::formats
