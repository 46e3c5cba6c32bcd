/*
 * Paints a panel as two vertical gradients, start to middle on the top half and middle to end on
 * the bottom half, over a button-face fill.
 */
#include "winapp/Gradient.h"

namespace enlazora::winapp {
namespace {

TRIVERTEX Vertex(LONG x, LONG y, COLORREF colour) {
  TRIVERTEX vertex{};
  vertex.x = x;
  vertex.y = y;
  // COLORREF channels run 0-255 and TRIVERTEX channels are 16-bit: shifting 0xF9 by 8 gives
  // 0xF900.
  vertex.Red = static_cast<COLOR16>(GetRValue(colour) << 8);
  vertex.Green = static_cast<COLOR16>(GetGValue(colour) << 8);
  vertex.Blue = static_cast<COLOR16>(GetBValue(colour) << 8);
  return vertex;
}

}  // namespace

void PaintGradient(HDC dc, const GradientPanel& panel) {
  const RECT& r = panel.area;
  const LONG middle = r.top + (r.bottom - r.top) / 2;
  TRIVERTEX vertices[4] = {Vertex(r.left, r.top, panel.start), Vertex(r.right, middle, panel.middle),
                           Vertex(r.left, middle, panel.middle), Vertex(r.right, r.bottom, panel.end)};
  // Each pair is a top-left and a bottom-right vertex. Both halves use the middle colour at the
  // seam, so they meet without a step. A panel from 0 to 169 splits at 84.
  GRADIENT_RECT halves[2] = {{0, 1}, {2, 3}};
  GradientFill(dc, vertices, 4, halves, 2, GRADIENT_FILL_RECT_V);
}

void PaintBackground(HWND window, HDC dc, std::span<const GradientPanel> panels) {
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  for (const GradientPanel& panel : panels) PaintGradient(dc, panel);
}

}  // namespace enlazora::winapp
