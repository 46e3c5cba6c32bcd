/*
 * Passes a core message through unchanged when its lead and continuation bytes form well-formed
 * UTF-8; otherwise converts it from Windows-1252.
 */
#include "desktop/ShownText.h"

#include "text/Windows1252.h"

namespace enlazora::desktop {
namespace {

// Length of the UTF-8 sequence its lead byte starts, 0 for no lead byte.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out as lead bytes because they could only start overlong two-byte
  // forms, so text containing them is treated as Windows-1252.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
    // A sequence cut off by the end of the text fails the check, so a trailing lone 0xC3 sends the
    // whole message to the Windows-1252 conversion.
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

}  // namespace

std::string ShownMessage(std::string_view message) {
  if (IsUtf8(message)) return std::string(message);
  return text::AnsiToUtf8(message);
}

}  // namespace enlazora::desktop
