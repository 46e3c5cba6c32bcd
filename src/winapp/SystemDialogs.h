#pragma once
// The system's own dialogs that a run shows: the file dialog "Archivo XML"
// and the one-button message boxes captioned "Enlazora".
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

namespace enlazora::winapp {

inline constexpr const wchar_t* kApplicationTitle = L"Enlazora";

// The file-open dialog: title "Archivo XML", filter *.xml, default extension
// xml, opening on the file last chosen. A typed name that does not exist is
// accepted. Nothing when cancelled.
std::optional<std::filesystem::path> AskForExchangeFile(HWND owner, const std::filesystem::path& lastFile);

// A message with one acknowledging button.
void ShowMessage(HWND owner, const std::wstring& text);
// An error that stopped something, with the error sign.
void ShowError(HWND owner, const std::wstring& text);

}  // namespace enlazora::winapp
