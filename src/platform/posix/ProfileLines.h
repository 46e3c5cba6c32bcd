#pragma once
// The lines of an ini file with one value set, as the Windows profile writer
// sets it: every other line, comment and line end stays as it was, a missing
// section is appended.
#include <string>
#include <string_view>

namespace enlazora::platform {

// The content with section/key set to value. New lines take the line end the
// content already uses (CRLF when it has none).
std::string WithProfileValue(std::string_view content, std::string_view section, std::string_view key,
                             std::string_view value);

}  // namespace enlazora::platform
