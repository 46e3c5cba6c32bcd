// The system's HTML Help viewer.
#include <windows.h>
// The HTML Help API (htmlhelp.h, htmlhelp.lib).
#include <htmlhelp.h>

#include "platform/HelpViewer.h"

namespace enlazora::platform {

std::optional<std::string> StartHelpViewer(const HelpRequest& request) {
  const HWND owner = reinterpret_cast<HWND>(request.ownerWindow);
  const std::wstring file = request.helpFile.wstring();
  // With a context number the viewer opens that topic, otherwise the table of contents. HtmlHelpW
  // returns the viewer's window, or null on failure.
  const HWND viewer =
      request.context ? HtmlHelpW(owner, file.c_str(), HH_HELP_CONTEXT, static_cast<DWORD_PTR>(*request.context))
                      : HtmlHelpW(owner, file.c_str(), HH_DISPLAY_TOC, 0);
  if (viewer) return std::nullopt;
  // Every failure gets the same message, whatever the cause.
  return "No se pudo abrir la ayuda de Enlazora (QUIRENDA.chm). Si el programa está en una carpeta de red, "
         "cópielo a una carpeta de este equipo y vuelva a intentarlo.";
}

}  // namespace enlazora::platform
