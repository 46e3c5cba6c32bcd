// The toolkit's own texts in Spanish, from the translation shipped beside the
// program: the file dialog and the standard buttons.
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "app/Translations.h"

class TranslationsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    const QString programFolder = QStringLiteral(ENLAZORA_BUILD_DIR "/src/app");
    QVERIFY2(QFile::exists(programFolder + "/qtbase_es.qm"), "the translation does not ship beside the program");
    QVERIFY(enlazora::app::InstallSpanishTranslations(*qApp, programFolder));
  }

  void fileDialogIsSpanish() {
    QFileDialog dialog(nullptr, QStringLiteral("Archivo XML"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    QVERIFY(lookIn);
    QCOMPARE(lookIn->text(), QString::fromUtf8("Ver en:"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    QStringList texts;
    for (QAbstractButton* button : buttons->buttons()) texts << button->text();
    texts.sort();
    QCOMPARE(texts, (QStringList{"&Abrir", "Cancelar"}));
  }

  void standardButtonsAreSpanish() {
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
