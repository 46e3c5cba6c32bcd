/*
 * Reads the school year: at most the first four characters of BLOQUE_DATOS's first child text,
 * after the exchange-content check.
 */
#include "outbound/SchoolYear.h"

#include "text/Clipper.h"

namespace enlazora::outbound {

std::string SchoolYearOf(const formats::StreamedDocument& document, const std::filesystem::path& file) {
  document.requireExchangeContent(file);
  return text::Izquierda(*document.firstDataChildText(), 4);
}

}  // namespace enlazora::outbound
