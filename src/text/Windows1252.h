#pragma once
// Conversion between the exchange document's Unicode (UTF-8 in memory) and the
// 8-bit Windows-1252 text that the tables and the text helpers work on.
#include <optional>
#include <string>
#include <string_view>

namespace enlazora::text {

// A character that Windows-1252 lacks becomes "?". Malformed UTF-8 bytes too.
std::string Utf8ToAnsi(std::string_view utf8);
// The same; `lost` becomes true when some character turned into "?".
std::string Utf8ToAnsi(std::string_view utf8, bool& lost);
std::string AnsiToUtf8(std::string_view ansi);

// The strict code page, as converters of XML text apply it: the five bytes
// that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) have no
// code point, and only the code points of its defined bytes have a byte.
std::optional<char32_t> DefinedCodePoint(unsigned char byte);
std::optional<unsigned char> DefinedByte(char32_t codePoint);

// Upper-cases as the Windows locale does for Windows-1252 text: A-Z and the
// accented Latin letters with their lower-case forms (á/Á, ñ/Ñ, ...).
std::string UpperAnsi(std::string_view ansi);

}  // namespace enlazora::text
