#pragma once
// The fonts of the program's windows, made once and kept for the life of the
// program.
#include <windows.h>

namespace enlazora::winapp {

// Arial, bold, characters of the given pixel height.
HFONT ArialBold(int pixelHeight);
// The windows' own face: MS Sans Serif with 11-pixel characters.
HFONT WindowFont(bool bold = false);

}  // namespace enlazora::winapp
