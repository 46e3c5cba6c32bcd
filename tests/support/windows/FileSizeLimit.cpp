/*
 * No file size limit exists here: Available() is false, and the object does nothing.
 */
#include "support/FileSizeLimit.h"

namespace enlazora::testing {

bool FileSizeLimit::Available() { return false; }

FileSizeLimit::FileSizeLimit(std::uint64_t) {}

FileSizeLimit::~FileSizeLimit() = default;
}  // namespace enlazora::testing
