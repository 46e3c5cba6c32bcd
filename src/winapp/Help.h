#pragma once
// Help: the compiled help file "QUIRENDA.chm" beside the program, opened in
// the HTML Help viewer at its table of contents (help button) or at help
// context 3 (F1).
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

namespace enlazora::winapp {

inline constexpr int kHelpContext = 3;

// A Spanish message when the help cannot be shown, nothing when the viewer
// opened. Without a context: the table of contents.
std::optional<std::wstring> ShowHelp(HWND owner, const std::filesystem::path& programFolder,
                                     std::optional<int> context);

}  // namespace enlazora::winapp
