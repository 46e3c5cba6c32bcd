/*
 * Opens QUIRENDA.chm from the program folder in the HTML Help viewer, at a context id or at its
 * contents, and gives a Spanish message when it can't.
 */
#include "winapp/Help.h"

#include <htmlhelp.h>

#include <system_error>

namespace enlazora::winapp {

std::optional<std::wstring> ShowHelp(HWND owner, const std::filesystem::path& programFolder,
                                     std::optional<int> context) {
  const std::filesystem::path file = programFolder / L"QUIRENDA.chm";
  std::error_code error;
  // The error_code overload never throws, so an unreadable path counts the same as a missing file.
  if (!std::filesystem::is_regular_file(file, error)) {
    return L"No se encuentra el archivo de ayuda " + file.wstring() + L".";
  }
  const HWND viewer = context ? HtmlHelpW(owner, file.c_str(), HH_HELP_CONTEXT, static_cast<DWORD_PTR>(*context))
                              : HtmlHelpW(owner, file.c_str(), HH_DISPLAY_TOC, 0);
  if (!viewer) return L"No se pudo abrir la ayuda " + file.wstring() + L".";
  return std::nullopt;
}

}  // namespace enlazora::winapp
