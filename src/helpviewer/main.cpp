// enlazora-ayuda: shows Enlazora's help file, at its table of contents or at
// a help context.   enlazora-ayuda [--contexto N] QUIRENDA.chm
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <filesystem>
#include <optional>

#include "helpviewer/ChmArchive.h"
#include "helpviewer/HelpWindow.h"
#include "helpviewer/SingleViewer.h"

namespace {

// The help file argument and the optional context number.
struct ViewerRequest {
  QString file;
  std::optional<int> context;
};

// arguments[0] is the program and is skipped. A later --contexto overrides an earlier one. A
// --contexto given last, with nothing after it, is taken as the file name.
std::optional<ViewerRequest> ReadArguments(const QStringList& arguments) {
  ViewerRequest request;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == QLatin1String("--contexto") && i + 1 < arguments.size()) {
      bool number = false;
      request.context = arguments[++i].toInt(&number);
      // A context that is not an integer refuses the whole command line.
      if (!number) return std::nullopt;
    } else if (request.file.isEmpty()) {
      request.file = arguments[i];
    } else {
      // A second file name refuses the command line.
      return std::nullopt;
    }
  }
  if (request.file.isEmpty()) return std::nullopt;
  return request;
}

// Shows a modal error with its button relabelled and returns 1, the exit status.
int Refuse(const QString& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Ayuda de Enlazora"), text, QMessageBox::Ok);
  box.button(QMessageBox::Ok)->setText(QStringLiteral("Aceptar"));
  box.exec();
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Ayuda de Enlazora"));
  const std::optional<ViewerRequest> request = ReadArguments(QApplication::arguments());
  if (!request) return Refuse(QStringLiteral("Uso: enlazora-ayuda [--contexto N] QUIRENDA.chm"));

  enlazora::helpviewer::SingleViewer single(request->file);
  // When a viewer already open for this file takes the request, this process exits without opening
  // the archive.
  if (single.handOver(request->context)) return 0;

  // Going through UTF-16 keeps non-ASCII characters of the path.
  const std::filesystem::path file(request->file.toStdU16String());
  const auto archive = enlazora::helpviewer::ChmArchive::Open(file);
  if (!archive) {
    return Refuse(QStringLiteral("No se puede abrir la ayuda %1: el archivo está dañado o no es un archivo de ayuda. "
                                 "Vuelva a instalar Enlazora para recuperarla.")
                      .arg(request->file));
  }
  enlazora::helpviewer::HelpWindow window(*archive);
  // A context without an entry in the map, or no context at all, falls back to the home topic.
  const auto showContext = [&window, &archive](std::optional<int> context) {
    std::optional<QString> topic;
    if (context) topic = archive->topicOfContext(*context);
    window.showTopic(topic ? *topic : window.homeTopic());
  };
  showContext(request->context);
  window.show();
  // Later starts for the same file show their topic here and bring the window to the front. The
  // captured references stay valid until exec returns.
  single.listen([&window, showContext](std::optional<int> context) {
    showContext(context);
    window.showNormal();
    window.raise();
    window.activateWindow();
  });
  return QApplication::exec();
}
