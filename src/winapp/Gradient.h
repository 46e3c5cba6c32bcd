#pragma once
// The gradient panels behind the windows' controls (decoration only): three
// colours from top to bottom, drawn with GradientFill.
#include <windows.h>

namespace enlazora::winapp {

struct GradientPanel {
  RECT area;  // in the window's client coordinates
  COLORREF start;
  COLORREF middle;
  COLORREF end;
};

void PaintGradient(HDC dc, const GradientPanel& panel);

}  // namespace enlazora::winapp
