#pragma once
// Help: the compiled help file "QUIRENDA.chm" beside the program, opened at
// its table of contents (help button) or at help context 3 (F1).
#include <QString>
#include <filesystem>
#include <optional>

class QWidget;

namespace enlazora::app {

inline constexpr int kHelpContext = 3;

struct HelpTopic {
  std::optional<int> context;  // nothing: the table of contents
};

// Opens the help file of the folder at the topic in the help viewer, which
// stays open on its own. Gives a Spanish message when there is no help file
// or it cannot be shown, nothing when the viewer was started.
std::optional<QString> ShowHelp(QWidget* owner, const std::filesystem::path& programFolder, HelpTopic topic);

}  // namespace enlazora::app
