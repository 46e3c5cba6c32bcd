/*
 * Reads the encoding that an XML declaration names and steers libxml2 to a converter that is not
 * ICU's. DeclaredEncoding takes the name from the document's first bytes. PreferSystemConverter
 * makes the declared name an alias of an iconv-style spelling that libxml2 resolves without ICU.
 * RequireSystemConverter applies this to a parsed document and raises DocumentError when no such
 * converter is found. The aliases are global to libxml2, so they hold for every later document.
 */
#include "formats/xml/EncodingNames.h"

#include <libxml/encoding.h>
#include <libxml/tree.h>

#include <cctype>
#include <string>
#include <vector>

#include "formats/xml/DocumentMessages.h"
#include "formats/xml/ExchangeDocument.h"

namespace enlazora::formats {
namespace {

// Whether libxml2 reaches the name through its own converters or iconv.
bool KnownWithoutIcu(const std::string& name) {
  xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(name.c_str());
  if (handler == nullptr) return false;
#ifdef LIBXML_ICU_ENABLED
  // A handler that converts either way through ICU counts as not known.
  const bool throughIcu = handler->uconv_in != nullptr || handler->uconv_out != nullptr;
#else
  const bool throughIcu = false;
#endif
  xmlCharEncCloseFunc(handler);
  return !throughIcu;
}

// Spellings of an encoding name as iconv lists them: upper case, with "-"
// for "_", without separators ("ISO88591", "LATIN1"), and with one "-"
// between the leading letters and the digits ("WINDOWS-1252").
std::vector<std::string> IconvSpellingsOf(const std::string& name) {
  // For example, "iso_8859-1" gives "ISO_8859-1", "ISO-8859-1", "ISO88591" and "ISO-88591".
  std::string upper, dashed, bare;
  for (const char c : name) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    upper += letter;
    dashed += letter == '_' ? '-' : letter;
    if (std::isalnum(static_cast<unsigned char>(letter))) bare += letter;
  }
  std::string split = bare;
  const auto digit = split.find_first_of("0123456789");
  // A name that starts with a digit gets no leading dash.
  if (digit != std::string::npos && digit > 0) split.insert(digit, "-");
  return {upper, dashed, bare, split};
}

}  // namespace

std::optional<std::string> DeclaredEncoding(std::string_view head) {
  // A UTF-8 byte-order mark is skipped; otherwise the declaration must start the head exactly, or
  // no name is found.
  if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);
  if (!head.starts_with("<?xml")) return std::nullopt;
  const auto end = head.find("?>");
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view declaration = head.substr(0, end);
  // The first "encoding" in the declaration is taken, spaces are allowed around "=", and the
  // quoted text comes back as it is, even empty: "encoding = 'latin1'" gives "latin1".
  auto at = declaration.find("encoding");
  if (at == std::string_view::npos) return std::nullopt;
  at = declaration.find_first_not_of(" \t\r\n", at + 8);
  if (at == std::string_view::npos || declaration[at] != '=') return std::nullopt;
  at = declaration.find_first_not_of(" \t\r\n", at + 1);
  if (at == std::string_view::npos || (declaration[at] != '"' && declaration[at] != '\'')) return std::nullopt;
  const auto close = declaration.find(declaration[at], at + 1);
  if (close == std::string_view::npos) return std::nullopt;
  return std::string(declaration.substr(at + 1, close - at - 1));
}

void PreferSystemConverter(const std::string& encoding) {
  // An empty name, or one already resolved without ICU, is left as it is.
  if (encoding.empty() || KnownWithoutIcu(encoding)) return;
  for (const auto& spelling : IconvSpellingsOf(encoding)) {
    // The spelling equal to the name itself was already found unusable.
    if (spelling == encoding || !KnownWithoutIcu(spelling)) continue;
    // libxml2 follows one alias only: point at what the spelling stands for.
    const char* target = xmlGetEncodingAlias(spelling.c_str());
    // The first usable spelling wins, in the order upper, dashed, bare, split; when that spelling
    // is itself an alias, the declared name is pointed at the alias's target.
    xmlAddEncodingAlias(target != nullptr ? target : spelling.c_str(), encoding.c_str());
    return;
  }
}

void RequireSystemConverter(const std::filesystem::path& file, const xmlDoc* doc) {
  // A document that declares no encoding passes.
  if (doc->encoding == nullptr) return;
  const std::string declared = reinterpret_cast<const char*>(doc->encoding);
  PreferSystemConverter(declared);
  // The name is checked again after the alias, so a name that found no spelling raises here.
  if (KnownWithoutIcu(declared)) return;
  throw DocumentError(messages::UnknownEncoding(file, declared));
}

}  // namespace enlazora::formats
