/*
 * Checks that the help file exists before starting the platform's viewer. A missing file yields a
 * Spanish message naming the program folder.
 */
#include "platform/HelpViewer.h"

#include <system_error>

#include "platform/PathText.h"

namespace enlazora::platform {

std::optional<std::string> OpenHelp(const HelpRequest& request) {
  std::error_code error;
  // An error while checking counts as a missing file.
  if (!std::filesystem::is_regular_file(request.helpFile, error)) {
    return "No se encuentra la ayuda de Enlazora: falta el archivo QUIRENDA.chm en la carpeta del programa " +
           ShownPath(request.helpFile.parent_path()) + ". Vuelva a instalar Enlazora para recuperarla.";
  }
  return StartHelpViewer(request);
}

}  // namespace enlazora::platform
