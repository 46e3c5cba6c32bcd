#pragma once
// Texts as the window shows them (UTF-8).
#include <string>
#include <string_view>

namespace enlazora::desktop {

// A message of the core: UTF-8 stays as it is; text that is no UTF-8 (a value
// of a table or document that reached the message undecoded) is read as
// Windows-1252.
std::string ShownMessage(std::string_view message);

}  // namespace enlazora::desktop
