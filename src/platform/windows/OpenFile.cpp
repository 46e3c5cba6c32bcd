/*
 * Opens a file for binary reading via _wfopen; null on failure.
 */
#include "platform/OpenFile.h"

#include <stdio.h>

namespace enlazora::platform {

std::FILE* OpenForReading(const std::filesystem::path& file) { return _wfopen(file.c_str(), L"rb"); }

}  // namespace enlazora::platform
