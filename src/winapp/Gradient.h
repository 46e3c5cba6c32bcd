#pragma once
// The gradient panels behind the windows' controls (decoration only): three
// colours from top to bottom, drawn with GradientFill.
#include <windows.h>

#include <span>

namespace enlazora::winapp {

struct GradientPanel {
  RECT area;  // in the window's client coordinates
  COLORREF start;
  COLORREF middle;
  COLORREF end;
};

void PaintGradient(HDC dc, const GradientPanel& panel);

// A window's background: the button face colour, then its panels.
void PaintBackground(HWND window, HDC dc, std::span<const GradientPanel> panels);

}  // namespace enlazora::winapp
