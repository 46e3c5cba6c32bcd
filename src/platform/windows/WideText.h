#pragma once
// Crossing between the system's UTF-16 texts and the UTF-8 texts of the
// rest of the program (Windows only).
#include <string>
#include <string_view>

namespace enlazora::platform {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

}  // namespace enlazora::platform
