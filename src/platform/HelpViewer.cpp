#include "platform/HelpViewer.h"

#include <system_error>

namespace enlazora::platform {

std::optional<std::string> OpenHelp(const HelpRequest& request) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(request.helpFile, error)) {
    const std::u8string folder = request.helpFile.parent_path().u8string();
    return "No se encuentra la ayuda de Enlazora: falta el archivo QUIRENDA.chm en la carpeta del programa (" +
           std::string(folder.begin(), folder.end()) + "). Vuelva a instalar Enlazora para recuperarla.";
  }
  return StartHelpViewer(request);
}

}  // namespace enlazora::platform
