#pragma once
// Opening a file by its path as the system names it (wide on Windows), so
// that no character of the name is lost.
#include <cstdio>
#include <filesystem>

namespace enlazora::platform {

// The file opened for reading bytes, or null with errno set.
std::FILE* OpenForReading(const std::filesystem::path& file);

}  // namespace enlazora::platform
