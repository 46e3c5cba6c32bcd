/*
 * Builds the main window a test works with: the arguments become std::string, and the bench's
 * folders, shared fake dialogs and embedding go into a MainFormSetup given to TMForm.
 */
#include "app/support/AppTestSupport.h"

#include "app/UiText.h"

namespace enlazora::testing {

QString WindowBench::documentName() const { return app::FromPath(document()); }

std::unique_ptr<app::TMForm> WindowBench::window(const QStringList& arguments) const {
  app::MainFormSetup setup;
  for (const QString& argument : arguments) setup.arguments.push_back(argument.toStdString());
  setup.programFolder = programFolder();
  setup.tableFolder = tables();
  setup.dialogs = dialogs;
  setup.embedding = embedding;
  return std::make_unique<app::TMForm>(std::move(setup));
}

}  // namespace enlazora::testing
