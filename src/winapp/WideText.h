#pragma once
// Crossing between the window system's UTF-16 texts and the core's texts:
// UTF-8 for messages, Windows-1252 for document values and table texts.
#include <string>
#include <string_view>

namespace enlazora::winapp {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

std::wstring FromAnsi(std::string_view ansi);
std::string ToAnsi(std::wstring_view wide);

// A message of the core: UTF-8, or Windows-1252 where a value of a table or
// document made its way into it undecoded.
std::wstring FromMessage(std::string_view message);

}  // namespace enlazora::winapp
