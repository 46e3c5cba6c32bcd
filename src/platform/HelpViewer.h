#pragma once
// The help viewer: the help file QUIRENDA.chm opened at its table of contents
// or at a help context, in a window of its own that stays open beside the
// program. On Windows the system's HTML Help viewer; elsewhere our own viewer,
// enlazora-ayuda, which ships beside the help file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace enlazora::platform {

struct HelpRequest {
  std::filesystem::path helpFile;  // QUIRENDA.chm beside the program
  std::optional<int> context;      // nothing: the table of contents
  std::uintptr_t ownerWindow = 0;  // the calling window's native handle, where the viewer wants one
};

// Opens the viewer without waiting for it. Nothing when the viewer was
// started; otherwise the Spanish message for the person at the window (UTF-8).
std::optional<std::string> OpenHelp(const HelpRequest& request);

// The side's own start of the viewer, for a help file that exists.
std::optional<std::string> StartHelpViewer(const HelpRequest& request);

}  // namespace enlazora::platform
