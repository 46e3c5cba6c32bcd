#pragma once
// The toolkit's own texts (file dialog, standard buttons, the details button
// of a message box) in Spanish.
#include <QString>

class QCoreApplication;

namespace enlazora::app {

// The Spanish translation of the toolkit shipped beside the program.
inline constexpr const char* kToolkitTranslation = "qtbase_es.qm";

// Makes Spanish the toolkit's language: its dates and numbers, the few texts
// of the file dialog that its translation lacks, and the translation found in
// the program's folder, else the system's one; false when there is neither.
bool InstallSpanishTranslations(QCoreApplication& application, const QString& programFolder);

}  // namespace enlazora::app
