/*
 * Wraps the system file-open dialog and two message boxes captioned with kApplicationTitle. The
 * file dialog is given a wide buffer already holding the last chosen path, so it opens on that
 * file. It returns the chosen path, or nothing when the person cancels.
 */
#include "winapp/SystemDialogs.h"

#include <commdlg.h>

#include <vector>

namespace enlazora::winapp {

std::optional<std::filesystem::path> AskForExchangeFile(HWND owner, const std::filesystem::path& lastFile) {
  // 32768 wide characters leave room for long paths, and the zero fill means the copied last path
  // is always followed by a terminator.
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring last = lastFile.wstring();
  // The path is copied only when it is strictly shorter than the buffer. A longer path is dropped
  // and the dialog opens with an empty name.
  if (last.size() < file.size()) last.copy(file.data(), last.size());

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  // The filter is a display text and a pattern, each null-terminated. The literal's own terminator
  // supplies the second null that ends the list.
  dialog.lpstrFilter = L"*.xml\0*.xml\0";
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrTitle = L"Archivo XML";
  dialog.lpstrDefExt = L"xml";
  // Without OFN_FILEMUSTEXIST a typed name that does not exist is returned. OFN_NOCHANGEDIR leaves
  // the process's current folder as it was.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
  // Cancelling and a failure of the dialog both give nothing.
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  return std::filesystem::path(file.data());
}

void ShowMessage(HWND owner, const std::wstring& text) {
  MessageBoxW(owner, text.c_str(), kApplicationTitle, MB_OK | MB_SETFOREGROUND);
}

void ShowError(HWND owner, const std::wstring& text) {
  MessageBoxW(owner, text.c_str(), kApplicationTitle, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace enlazora::winapp
