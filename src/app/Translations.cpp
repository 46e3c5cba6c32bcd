#include "app/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace enlazora::app {

bool InstallSpanishTranslations(QCoreApplication& application, const QString& programFolder) {
  auto* translator = new QTranslator(&application);
  const QString name = QString::fromLatin1(kToolkitTranslation);
  for (const QString& folder : {programFolder, QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
    if (translator->load(QDir(folder).filePath(name))) return QCoreApplication::installTranslator(translator);
  }
  delete translator;
  return false;
}

}  // namespace enlazora::app
