/*
 * Turns a time_t into the local broken-down time and formats its date and time by the C library's
 * current locale. It goes through wcsftime so the text comes out as UTF-8, whatever the locale's
 * narrow character set.
 */
#include "platform/LocalTime.h"

#include <cstdint>
#include <cwchar>

namespace enlazora::platform {
namespace {

// Code points of a wide string as UTF-8.
std::string WideToUtf8(const wchar_t* wide) {
  std::string utf8;
  for (; *wide; ++wide) {
    // Each wide character is taken as one code point; for example, 0xE9 becomes 0xC3 (0xC0 | 3)
    // and 0xA9 (0x80 | 0x29).
    const auto code = static_cast<std::uint32_t>(*wide);
    if (code < 0x80) {
      utf8 += static_cast<char>(code);
    } else if (code < 0x800) {
      utf8 += static_cast<char>(0xC0 | (code >> 6));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      utf8 += static_cast<char>(0xE0 | (code >> 12));
      utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | (code >> 18));
      utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return utf8;
}

// strftime through its wide form, so that the locale's own character set does
// not matter.
std::string Formatted(const wchar_t* format, const std::tm& moment) {
  wchar_t buffer[128] = {};
  // wcsftime returns 0 when the text needs more than 127 characters or is empty, and either case
  // gives an empty string.
  if (std::wcsftime(buffer, 128, format, &moment) == 0) return {};
  return WideToUtf8(buffer);
}

}  // namespace

std::tm LocalTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return local;
}

std::string ShortDateText(const std::tm& moment) { return Formatted(L"%x", moment); }
std::string LongTimeText(const std::tm& moment) { return Formatted(L"%X", moment); }

}  // namespace enlazora::platform
