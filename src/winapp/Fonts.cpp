/*
 * Caches fonts by face, height and weight; each is created on its first request and kept, never
 * deleted.
 */
#include "winapp/Fonts.h"

#include <map>
#include <string>
#include <utility>

namespace enlazora::winapp {
namespace {

HFONT Cached(const wchar_t* face, int pixelHeight, bool bold) {
  static std::map<std::pair<std::wstring, int>, HFONT> fonts;
  // Bold is folded into the key as a negative height, so bold Arial 16 is {Arial, -16} and normal
  // Arial 16 is {Arial, 16}.
  const int key = bold ? -pixelHeight : pixelHeight;
  auto& font = fonts[{face, key}];
  if (!font) {
    // A negative height asks for that character height, not the cell's.
    font = CreateFontW(-pixelHeight, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face);
  }
  return font;
}

}  // namespace

HFONT ArialBold(int pixelHeight) { return Cached(L"Arial", pixelHeight, true); }

HFONT WindowFont(bool bold) { return Cached(L"MS Sans Serif", 11, bold); }

}  // namespace enlazora::winapp
