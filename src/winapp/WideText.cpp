/*
 * Converts between UTF-8 and UTF-16 with the Win32 code-page functions, and between Windows-1252
 * and UTF-16 by passing through UTF-8. FromMessage first tries a strict UTF-8 decode and falls
 * back to reading the bytes as Windows-1252, so bytes in either encoding are widened.
 */
#include "winapp/WideText.h"

#include <windows.h>

#include "text/Windows1252.h"

namespace enlazora::winapp {
namespace {

// UTF-8 to UTF-16; nothing when the bytes are not UTF-8 and strict is set.
bool Decode(std::string_view utf8, std::wstring& wide, bool strict) {
  wide.clear();
  if (utf8.empty()) return true;
  const DWORD flags = strict ? MB_ERR_INVALID_CHARS : 0;
  const int size = static_cast<int>(utf8.size());
  // The first call passes no buffer and only measures; the second call writes. Because an explicit
  // size is passed, no terminator is read or written.
  const int length = MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, nullptr, 0);
  // A result of zero is a failure. In strict mode an invalid byte sequence ends here, and
  // FromMessage relies on that to detect non-UTF-8 input.
  if (length <= 0) return false;
  wide.resize(static_cast<std::size_t>(length));
  MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, wide.data(), length);
  return true;
}

}  // namespace

std::wstring Widen(std::string_view utf8) {
  std::wstring wide;
  // The decode is lenient, so invalid sequences are not rejected. A failure leaves the result
  // empty.
  Decode(utf8, wide, false);
  return wide;
}

std::string Narrow(std::wstring_view wide) {
  // An empty input returns early, because the API treats a length of zero as a failure.
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::wstring FromAnsi(std::string_view ansi) { return Widen(text::AnsiToUtf8(ansi)); }

std::string ToAnsi(std::wstring_view wide) { return text::Utf8ToAnsi(Narrow(wide)); }

std::wstring FromMessage(std::string_view message) {
  std::wstring wide;
  // For example, "válido" in Windows-1252 puts 0xE1 before 'l'. That is not a valid UTF-8
  // sequence, so the strict decode fails and the Windows-1252 reading is used.
  if (Decode(message, wide, true)) return wide;
  return FromAnsi(message);
}

}  // namespace enlazora::winapp
