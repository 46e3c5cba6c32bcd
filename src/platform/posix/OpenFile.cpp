/*
 * Opens a file for binary reading with fopen; null on failure.
 */
#include "platform/OpenFile.h"

namespace enlazora::platform {

std::FILE* OpenForReading(const std::filesystem::path& file) { return std::fopen(file.c_str(), "rb"); }

}  // namespace enlazora::platform
