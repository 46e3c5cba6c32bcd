/*
 * Builds a help request for the help file in the program folder at the topic's context, owned by
 * the owner's top-level window when an owner is given, and turns any error text from the viewer
 * into a QString.
 */
#include "app/Help.h"

#include <QWidget>
#include <cstdint>

#include "app/ProgramFiles.h"
#include "platform/HelpViewer.h"

namespace enlazora::app {

std::optional<QString> ShowHelp(QWidget* owner, const std::filesystem::path& programFolder, HelpTopic topic) {
  platform::HelpRequest request;
  request.helpFile = FileInFolder(programFolder, kHelpFileName);
  request.context = topic.context;
  if (owner) request.ownerWindow = static_cast<std::uintptr_t>(owner->window()->winId());
  if (const std::optional<std::string> problem = platform::OpenHelp(request)) return QString::fromStdString(*problem);
  return std::nullopt;
}

}  // namespace enlazora::app
