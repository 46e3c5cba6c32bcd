/*
 * Builds the Spanish error texts about the host's table folder; each goes through TableFolderText,
 * so every message names the folder and its shown path in the same words.
 */
#include "formats/files/TableFolderMessages.h"

#include "platform/PathText.h"

namespace enlazora::formats::messages {

std::string TableFolderText(const std::filesystem::path& folder) {
  return "la carpeta de las tablas de Horalix " + platform::ShownPath(folder);
}

std::string TableFolderMissing(const std::filesystem::path& folder) {
  return "No existe " + TableFolderText(folder) + ".";
}

std::string TableFolderNotReadable(const std::filesystem::path& folder) {
  return "No se puede leer " + TableFolderText(folder) + ".";
}

std::string TableFolderNotWritable(const std::filesystem::path& folder) {
  return "No se puede escribir en " + TableFolderText(folder) + ".";
}

std::string TableNotInFolder(std::string_view table, const std::filesystem::path& folder) {
  // The extension is added here: "SOLUC" gives "la tabla SOLUC.DBF".
  return "No se encuentra la tabla " + std::string(table) + ".DBF en " + TableFolderText(folder) + ".";
}

}  // namespace enlazora::formats::messages
