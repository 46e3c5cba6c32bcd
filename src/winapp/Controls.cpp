/*
 * Creates the windows' child controls and paints them. Labels keep their text colour in
 * GWLP_USERDATA, and LabelColours reads it back for WM_CTLCOLORSTATIC. Buttons are owner-drawn and
 * keep their Glyph as a window property, which DrawButton reads on WM_DRAWITEM. Detail labels also
 * get a tooltip window, stored as a second property, so SetLabelText can update the tip together
 * with the text. Make is the shared creation path: it sets the font and takes the instance from
 * the parent.
 */
#include "winapp/Controls.h"

#include <commctrl.h>

namespace enlazora::winapp {
namespace {

// Property names under which SetPropW stores a button's Glyph and a detail label's tooltip window
// on the control itself.
constexpr const wchar_t* kGlyphProperty = L"EnlazoraGlyph";
constexpr const wchar_t* kTipProperty = L"EnlazoraTip";

// TTF_IDISHWND makes uId the label's handle, and TTF_SUBCLASS lets the tooltip watch the label's
// mouse messages by itself. Adding and updating both build the tool here, so TTM_UPDATETIPTEXTW
// finds the same tool that TTM_ADDTOOLW added.
TOOLINFOW TipFor(HWND label) {
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(label);
  tool.uId = reinterpret_cast<UINT_PTR>(label);
  return tool;
}

// The area's right and bottom become a width and height. Labels pass -1 as their id, since they
// send no commands. The font is set without a redraw because the control has only just been made.
HWND Make(const wchar_t* windowClass, HWND parent, int id, const std::wstring& text, DWORD style, RECT area,
          HFONT font) {
  HWND control = CreateWindowExW(0, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style, area.left, area.top,
                                 area.right - area.left, area.bottom - area.top, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

// A two-pixel tick in a 16x16 cell at (left, top): from (2,8) down to (6,12), then up to (13,3).
// The pen is put back out of the DC before it is deleted.
void DrawCheckMark(HDC dc, int left, int top, bool enabled) {
  HPEN pen = CreatePen(PS_SOLID, 2, enabled ? RGB(0x00, 0x80, 0x00) : GetSysColor(COLOR_GRAYTEXT));
  HGDIOBJ old = SelectObject(dc, pen);
  const POINT tick[3] = {{left + 2, top + 8}, {left + 6, top + 12}, {left + 13, top + 3}};
  Polyline(dc, tick, 3);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// A door standing open with an arrow going out of it.
void DrawClose(HDC dc, int left, int top, bool enabled) {
  // When disabled, the door takes the button face colour, so only the grey outline stands out.
  const COLORREF frame = enabled ? RGB(0x00, 0x00, 0x00) : GetSysColor(COLOR_GRAYTEXT);
  const COLORREF door = enabled ? RGB(0x80, 0x80, 0x00) : GetSysColor(COLOR_BTNFACE);
  HPEN pen = CreatePen(PS_SOLID, 1, frame);
  HBRUSH brush = CreateSolidBrush(door);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  // The door frame comes first, and the open leaf is drawn over its left side.
  Rectangle(dc, left + 2, top + 1, left + 10, top + 15);
  const POINT leaf[4] = {{left + 2, top + 1}, {left + 6, top + 3}, {left + 6, top + 15}, {left + 2, top + 14}};
  Polygon(dc, leaf, 4);
  const POINT arrow[2] = {{left + 8, top + 8}, {left + 15, top + 8}};
  Polyline(dc, arrow, 2);
  const POINT head[3] = {{left + 12, top + 5}, {left + 15, top + 8}, {left + 12, top + 11}};
  Polyline(dc, head, 3);
  // Both old objects go back into the DC before the pen and brush are deleted, so no deleted
  // object stays selected.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

}  // namespace

HWND MakeLabel(HWND parent, const std::wstring& text, RECT area, HFONT font, COLORREF colour) {
  HWND label = Make(L"STATIC", parent, -1, text, SS_LEFT | SS_NOPREFIX, area, font);
  // LabelColours reads this value back as the text colour.
  SetWindowLongPtrW(label, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
  return label;
}

HWND MakeDetailLabel(HWND parent, const std::wstring& text, RECT area, HFONT font, COLORREF colour) {
  HWND label = MakeLabel(parent, text, area, font, colour);
  // These styles are added after creation. SS_NOTIFY makes the static take mouse messages instead
  // of passing them to the parent, so the subclassing tooltip can see the pointer.
  SetWindowLongPtrW(label, GWL_STYLE,
                    GetWindowLongPtrW(label, GWL_STYLE) | SS_LEFTNOWORDWRAP | SS_ENDELLIPSIS | SS_NOTIFY);
  // TTS_ALWAYSTIP shows the tip even while the window is inactive, and TTS_NOPREFIX keeps "&" as
  // it is written.
  HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr, nullptr,
                             nullptr);
  TOOLINFOW tool = TipFor(label);
  tool.lpszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  // Plain labels have no such property, so SetLabelText touches a tip only for detail labels.
  SetPropW(label, kTipProperty, tip);
  return label;
}

void SetLabelText(HWND label, const std::wstring& text) {
  SetWindowTextW(label, text.c_str());
  if (HWND tip = static_cast<HWND>(GetPropW(label, kTipProperty))) {
    TOOLINFOW tool = TipFor(label);
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  // The label draws no background: the panel behind it repaints first.
  HWND parent = GetParent(label);
  RECT area;
  GetWindowRect(label, &area);
  // With two points, MapWindowPoints converts both corners of the RECT from screen to parent
  // client coordinates.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&area), 2);
  RedrawWindow(parent, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

std::wstring WindowText(HWND window) {
  // The buffer has room for the terminator. For "Hola" the length is 4, the buffer holds 5,
  // GetWindowTextW returns 4, and the string is cut to 4. Empty text gives a buffer of 1 and a
  // result of "".
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

HWND MakeButton(HWND parent, int id, const std::wstring& caption, RECT area, HFONT font, Glyph glyph) {
  HWND button = Make(L"BUTTON", parent, id, caption, WS_TABSTOP | BS_OWNERDRAW, area, font);
  // The Glyph is stored as the property's handle value. A button without the property reads back
  // as 0, which is Glyph::None.
  SetPropW(button, kGlyphProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(glyph)));
  return button;
}

desktop::ScreenRect WorkArea(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // The monitor that shows the window is used, or the primary one when the window is on none.
  // rcWork leaves out the taskbar.
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info);
  const RECT& work = info.rcWork;
  return {work.left, work.top, work.right - work.left, work.bottom - work.top};
}

// Transparent mode and the null brush let the panel's gradient show through behind the text.
LRESULT LabelColours(HDC dc, HWND label) {
  SetTextColor(dc, static_cast<COLORREF>(GetWindowLongPtrW(label, GWLP_USERDATA)));
  SetBkMode(dc, TRANSPARENT);
  return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
}

void DrawButton(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT area = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool enabled = (item.itemState & ODS_DISABLED) == 0;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;
  DrawFrameControl(dc, &area, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));

  const auto glyph = static_cast<Glyph>(reinterpret_cast<INT_PTR>(GetPropW(item.hwndItem, kGlyphProperty)));
  const std::wstring caption = WindowText(item.hwndItem);
  RECT measured{0, 0, 0, 0};
  // DT_CALCRECT only measures the caption; nothing is drawn.
  DrawTextW(dc, caption.c_str(), -1, &measured, DT_CALCRECT | DT_SINGLELINE);
  // A 16-pixel glyph plus a 4-pixel gap.
  const int glyphWidth = glyph == Glyph::None ? 0 : 16 + 4;
  const int contentWidth = glyphWidth + (measured.right - measured.left);
  const int shift = pressed ? 1 : 0;
  // Glyph and caption are centred together. In an 89-wide button with a 40-wide caption and a
  // glyph, content is 60 and left is area.left + 14. A pressed button shifts everything one pixel
  // right and down.
  const int left = area.left + (area.right - area.left - contentWidth) / 2 + shift;
  const int middle = (area.top + area.bottom) / 2 + shift;

  // middle - 8 centres the 16-pixel glyph cell vertically.
  if (glyph == Glyph::CheckMark) DrawCheckMark(dc, left, middle - 8, enabled);
  if (glyph == Glyph::Close) DrawClose(dc, left, middle - 8, enabled);

  RECT text{left + glyphWidth, area.top + shift, left + contentWidth, area.bottom + shift};
  SetBkMode(dc, TRANSPARENT);
  if (enabled) {
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(dc, caption.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER);
  } else {
    // Disabled: embossed, as the system draws a disabled caption.
    RECT raised = text;
    // A highlight copy one pixel down and right, then the grey text over it, gives the embossed
    // look.
    OffsetRect(&raised, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextW(dc, caption.c_str(), -1, &raised, DT_SINGLELINE | DT_VCENTER);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(dc, caption.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER);
  }
  // ODS_NOFOCUSRECT is set while keyboard cues are hidden. The focus rectangle sits 4 pixels
  // inside the frame.
  if (focused && !(item.itemState & ODS_NOFOCUSRECT)) {
    RECT focus = area;
    InflateRect(&focus, -4, -4);
    DrawFocusRect(dc, &focus);
  }
}

}  // namespace enlazora::winapp
