#pragma once
// The school year that the written document carries in C_ANNO.
#include <filesystem>
#include <string>

#include "formats/xml/StreamedDocument.h"

namespace enlazora::outbound {

// The first four characters of the text of the first child of
// /SERVICIO/BLOQUE_DATOS (the whole text when shorter). A document without
// that container, or whose container is empty, is no exchange document of
// Quirenda: DocumentError naming the file.
std::string SchoolYearOf(const formats::StreamedDocument& document, const std::filesystem::path& file);

}  // namespace enlazora::outbound
