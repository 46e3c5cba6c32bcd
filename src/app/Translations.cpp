#include "app/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace enlazora::app {
namespace {

// The kinds of entry that the file dialog's type column names, which the
// toolkit's Spanish translation leaves in English.
class FileKindTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (QLatin1StringView(context) != QLatin1StringView("QAbstractFileIconProvider")) return {};
    const QLatin1StringView source(sourceText);
    if (source == QLatin1StringView("Folder")) return QStringLiteral("Carpeta");
    if (source == QLatin1StringView("%1 File")) return QStringLiteral("Archivo %1");
    if (source == QLatin1StringView("File")) return QStringLiteral("Archivo");
    if (source == QLatin1StringView("Drive")) return QStringLiteral("Unidad");
    if (source == QLatin1StringView("Shortcut")) return QStringLiteral("Acceso directo");
    if (source == QLatin1StringView("Unknown")) return QStringLiteral("Desconocido");
    return {};
  }

  bool isEmpty() const override { return false; }
};

}  // namespace

bool InstallSpanishTranslations(QCoreApplication& application, const QString& programFolder) {
  // Dates and numbers of the toolkit's dialogs in Spanish too, whatever the
  // system's language: the program speaks only Spanish.
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  QCoreApplication::installTranslator(new FileKindTexts(&application));
  auto* translator = new QTranslator(&application);
  const QString name = QString::fromLatin1(kToolkitTranslation);
  for (const QString& folder : {programFolder, QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
    if (translator->load(QDir(folder).filePath(name))) return QCoreApplication::installTranslator(translator);
  }
  delete translator;
  return false;
}

}  // namespace enlazora::app
