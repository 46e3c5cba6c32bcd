#pragma once
// The controls of the program's windows: transparent labels over the
// gradient panels, and the bitmap buttons (a glyph beside the caption) that
// the windows draw themselves.
#include <windows.h>

#include <string>

#include "desktop/WindowPlacement.h"

namespace enlazora::winapp {

enum class Glyph { None, CheckMark, Close };

HWND MakeLabel(HWND parent, const std::wstring& text, RECT area, HFONT font, COLORREF colour);
// A one-line label whose text, when longer than the label, ends in "..." and
// shows whole in a tip under the pointer.
HWND MakeDetailLabel(HWND parent, const std::wstring& text, RECT area, HFONT font, COLORREF colour);
// Sets a label's text (and its tip) and repaints the panel behind it.
void SetLabelText(HWND label, const std::wstring& text);
std::wstring WindowText(HWND window);

HWND MakeButton(HWND parent, int id, const std::wstring& caption, RECT area, HFONT font, Glyph glyph);

// For WM_CTLCOLORSTATIC: a label's colour on a transparent background.
LRESULT LabelColours(HDC dc, HWND label);
// For WM_DRAWITEM of a button made by MakeButton.
void DrawButton(const DRAWITEMSTRUCT& item);

// The work area of the screen that shows the window.
desktop::ScreenRect WorkArea(HWND window);

// A rectangle from left, top, width and height.
constexpr RECT Box(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }
// The rectangle moved by the origin of the panel that holds it.
constexpr RECT InPanel(RECT panel, RECT box) {
  return {panel.left + box.left, panel.top + box.top, panel.left + box.right, panel.top + box.bottom};
}

}  // namespace enlazora::winapp
