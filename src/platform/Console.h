#pragma once
// Messages for the person at the console. Texts are UTF-8. A Windows console
// is written in its own wide characters, so that it shows accents whatever
// its code page; a file or a pipe gets the UTF-8 bytes, as on Linux.
#include <string_view>

namespace enlazora::platform {

void WriteOutput(std::string_view utf8);
void WriteError(std::string_view utf8);

}  // namespace enlazora::platform
