#pragma once
// Crossing between the window system's UTF-16 texts and the UTF-8 texts of
// the window's logic.
#include <string>
#include <string_view>

namespace enlazora::winapp {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

}  // namespace enlazora::winapp
