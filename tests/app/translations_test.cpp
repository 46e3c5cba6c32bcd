// The toolkit's own texts in Spanish, from the translation shipped beside the
// program: the file dialog with its file list and the standard buttons.
#include <QDialogButtonBox>
#include <QFile>
#include <QDate>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "app/FileList.h"
#include "app/Translations.h"

class TranslationsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The folder is joined at compile time from the build-directory macro, so it points to where
    // the built program sits.
    const QString programFolder = QStringLiteral(ENLAZORA_BUILD_DIR "/src/app");
    // Checked first, so that a missing translation gives this one message instead of failures in
    // every test.
    QVERIFY2(QFile::exists(programFolder + "/qtbase_es.qm"), "the translation does not ship beside the program");
    // Installed once for all tests; the later checks rely on it staying in place on qApp.
    QVERIFY(enlazora::app::InstallSpanishTranslations(*qApp, programFolder));
  }

  void fileDialogIsSpanish() {
    QFileDialog dialog(nullptr, QStringLiteral("Archivo XML"));
    // Qt's own dialog is required so that its widgets, such as lookInLabel and the button box,
    // exist and can be found.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    QVERIFY(lookIn);
    QCOMPARE(lookIn->text(), QString::fromUtf8("Ver en:"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    QStringList texts;
    for (QAbstractButton* button : buttons->buttons()) texts << button->text();
    // Sorted because the order of the buttons depends on the platform style.
    texts.sort();
    QCOMPARE(texts, (QStringList{"&Abrir", "Cancelar"}));
  }

  // The type and date columns of the dialog's file list.
  void fileListIsSpanish() {
    QFileIconProvider icons;
    QCOMPARE(icons.type(QFileInfo(QStringLiteral(ENLAZORA_BUILD_DIR))), QStringLiteral("Carpeta"));
    QCOMPARE(QLocale().monthName(12, QLocale::LongFormat), QStringLiteral("diciembre"));
    // The default QLocale has to be Spanish after initTestCase; 12 December 2026 in short format
    // reads as day, month and two-digit year.
    QCOMPARE(QLocale().toString(QDate(2026, 12, 12), QLocale::ShortFormat), QStringLiteral("12/12/26"));
  }

  // The dialog's file model writes sizes and dates as the system would; the
  // list shows them as the program's Spanish does.
  void fileListSizesAndDatesAreSpanish() {
    const QString file = QStringLiteral(ENLAZORA_BUILD_DIR "/src/app/qtbase_es.qm");
    QFileSystemModel files;
    files.setRootPath(QFileInfo(file).path());
    enlazora::app::SpanishFileList list;
    list.setSourceModel(&files);
    // In QFileSystemModel column 1 is the size and column 3 the modification date; mapFromSource
    // turns the model's index into the list's index.
    const auto shown = [&](int column) {
      return list.data(list.mapFromSource(files.index(file).siblingAtColumn(column)), Qt::DisplayRole).toString();
    };
    const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    // QFileSystemModel fills itself in asynchronously, so the comparison is retried until the data
    // arrives or the wait times out.
    QTRY_COMPARE(shown(3), spanish.toString(QFileInfo(file).lastModified(), QLocale::ShortFormat));
    QCOMPARE(shown(1), spanish.formattedDataSize(QFileInfo(file).size()));
    // The comma checks the Spanish decimal separator directly, not just agreement with the
    // expected text computed above.
    QVERIFY2(shown(1).contains(QLatin1Char(',')), qPrintable(shown(1)));
  }

  void standardButtonsAreSpanish() {
    // The detailed text adds the show-details button, so its translation is checked too.
    QMessageBox box(QMessageBox::NoIcon, "Enlazora", "Proceso finalizado", QMessageBox::Ok | QMessageBox::Cancel);
    box.setDetailedText(QStringLiteral("detalles"));
    QStringList texts;
    for (QAbstractButton* button : box.buttons()) texts << button->text();
    texts.sort();
    QCOMPARE(texts, (QStringList{"Aceptar", "Cancelar", "Mostrar los detalles..."}));
  }
};

QTEST_MAIN(TranslationsTest)
#include "translations_test.moc"
