// The main window driven as a person would: its layout, the host's command
// line, both runs to their end, the runs' stops and errors, the outcome
// report and help.
#include <QCursor>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "app/GradientPanel.h"
#include "app/support/AppTestSupport.h"
#include "formats/Messages.h"

using namespace enlazora;
using namespace enlazora::testing;

namespace {

// Builds expected texts from accented literals and message constants, read as UTF-8.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Looks a button up by object name. A missing button aborts the whole test run instead of failing
// one test, because the click that follows would otherwise dereference null.
QPushButton* Button(QWidget& window, const char* name) {
  auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
  if (!button) qFatal("no button %s", name);
  return button;
}

void Click(QWidget& window, const char* name) { QTest::mouseClick(Button(window, name), Qt::LeftButton); }

// True only when both conversion buttons are enabled, which is the state a stopped or cancelled
// run must leave behind.
bool ConversionButtonsEnabled(QWidget& window) {
  return Button(window, "BExportar")->isEnabled() && Button(window, "BImportar")->isEnabled();
}

// Returns the raw bytes of the outcome file, so the CRLF line ends are compared exactly.
std::string IniText(const WindowBench& bench) { return ReadBytes(bench.ini()); }

// Returns empty while the file does not exist yet, so QTRY_COMPARE can keep polling until the
// helper process writes it.
std::string ReadIfThere(const std::filesystem::path& file) {
  return std::filesystem::exists(file) ? ReadBytes(file) : std::string();
}

// Counts the paint events that reach the watched object without consuming them. The base filter
// returns false, so painting still happens.
class PaintCounter : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

class MainFormTest : public QObject {
  Q_OBJECT

 private slots:
  // Equal minimum and maximum sizes at 632x266 make the window fixed-size. A stand-alone window
  // keeps its frame.
  void layoutAsDesigned() {
    WindowBench bench;
    auto window = bench.window();
    QCOMPARE(window->objectName(), "MForm");
    QCOMPARE(window->windowTitle(), "Exportar e importar datos entre Horalix y Quirenda");
    QCOMPARE(window->size(), QSize(632, 266));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & Qt::FramelessWindowHint));
    // The 2-pixel tolerance absorbs rounding when an odd size difference is halved to centre the
    // window.
    const QPoint offCentre = window->geometry().center() - window->screen()->availableGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 2, "not centred on the screen");

    struct Placement {
      const char* name;
      const char* parent;
      QRect geometry;
    };
    // Each child's parent and its geometry relative to that parent. The two upper panels split the
    // width at x 316. The bottom strip starts at y 168, so it overlaps the last row of the
    // 169-high panels by one pixel.
    const Placement placements[] = {
        {"Draw3D1", "MForm", {0, 168, 633, 97}},   {"Draw3D2", "MForm", {1, 0, 315, 169}},
        {"BExportar", "Draw3D2", {96, 120, 89, 25}}, {"BClose", "Draw3D1", {256, 32, 89, 25}},
        {"Label3", "Draw3D2", {24, 24, 265, 57}},  {"Draw3D3", "MForm", {316, 0, 317, 169}},
        {"Label4", "Draw3D3", {8, 24, 305, 57}},   {"BImportar", "Draw3D3", {96, 120, 89, 25}},
        {"Label1", "Draw3D1", {8, 72, 226, 13}},   {"Button1", "Draw3D1", {263, 64, 75, 25}},
    };
    for (const Placement& placement : placements) {
      auto* widget = window->findChild<QWidget*>(QString::fromLatin1(placement.name));
      QVERIFY2(widget, placement.name);
      QCOMPARE(widget->parentWidget()->objectName(), QString::fromLatin1(placement.parent));
      QCOMPARE(widget->geometry(), placement.geometry);
    }

    // Both conversion buttons read "Aceptar", but only BExportar is checked for an icon.
    QCOMPARE(Button(*window, "BExportar")->text(), "Aceptar");
    QVERIFY(!Button(*window, "BExportar")->icon().isNull());
    QCOMPARE(Button(*window, "BImportar")->text(), "Aceptar");
    QCOMPARE(Button(*window, "BClose")->text(), "&Salir");
    QCOMPARE(Button(*window, "Button1")->text(), "F1 Ayuda");

    auto* label3 = window->findChild<QLabel*>("Label3");
    // The trailing space is part of Label3's expected caption.
    QCOMPARE(label3->text(), "Transformar datos desde Quirenda hacia Horalix ");
    QCOMPARE(window->findChild<QLabel*>("Label4")->text(), "Transformar datos desde Horalix hacia Quirenda");
    for (const char* name : {"Label3", "Label4"}) {
      auto* label = window->findChild<QLabel*>(name);
      QCOMPARE(label->font().pixelSize(), 16);
      QVERIFY(label->font().bold());
      QVERIFY(label->wordWrap());
      QCOMPARE(label->font().families().value(0), "Arial");
    }
    auto* version = window->findChild<QLabel*>("Label1");
    QCOMPARE(version->text(), "Enlazora para HX30 V-1.0");
    QVERIFY(version->font().bold());
    QCOMPARE(version->palette().color(QPalette::WindowText), QColor(Qt::red));

    // Each gradient panel exposes its three colours. The two upper panels share one scheme and the
    // bottom strip uses another.
    auto* bottom = window->findChild<app::GradientPanel*>("Draw3D1");
    QCOMPARE(bottom->startColor(), QColor("#C2CDFE"));
    QCOMPARE(bottom->middleColor(), QColor("#CFF2FE"));
    QCOMPARE(bottom->endColor(), QColor("#CCD8E6"));
    for (const char* name : {"Draw3D2", "Draw3D3"}) {
      auto* panel = window->findChild<app::GradientPanel*>(name);
      QCOMPARE(panel->startColor(), QColor("#F9D37D"));
      QCOMPARE(panel->middleColor(), QColor(Qt::white));
      QCOMPARE(panel->endColor(), QColor("#FFEEDD"));
    }

    // AnyFile mode lets a typed name that does not exist be returned, as the Windows dialog
    // without OFN_FILEMUSTEXIST also allows.
    auto* dialog = window->findChild<QFileDialog*>("OpenDialogXML");
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), "Archivo XML");
    QCOMPARE(dialog->nameFilters(), QStringList{"*.xml"});
    QCOMPARE(dialog->defaultSuffix(), "xml");
    QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile);
  }

  // BClose must both mark the window as closed and hide it.
  void closeButtonClosesTheWindow() {
    WindowBench bench;
    auto window = bench.window();
    window->show();
    Click(*window, "BClose");
    QVERIFY(window->closed());
    QVERIFY(!window->isVisible());
  }

  // The command line decides whether the window is hosted and what runs when
  // it is shown. Every run here meets a cancelled file dialog.
  void commandLine_data() {
    // hosted means the window becomes frameless and writes the outcome file. handle is the host
    // handle embedding tried. runs means showing the window opens the file dialog. error is the
    // single error shown, if any.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("hostExists");
    QTest::addColumn<bool>("hosted");
    QTest::addColumn<qlonglong>("handle");  // -1: no embedding tried
    QTest::addColumn<bool>("runs");
    QTest::addColumn<QString>("error");
    // Only exactly two arguments are considered. One or three arguments leave the window
    // stand-alone, and nothing runs.
    QTest::newRow("no arguments") << QStringList{} << true << false << -1LL << false << "";
    QTest::newRow("one argument") << QStringList{"exportar"} << true << false << -1LL << false << "";
    QTest::newRow("three arguments") << QStringList{"exportar", "1A2B", "x"} << true << false << -1LL << false << "";
    // The word matches without regard to case, and the handle is read as hexadecimal: 1A2B is
    // 6699.
    QTest::newRow("EXPORTAR 1A2B") << QStringList{"EXPORTAR", "1A2B"} << true << true << 0x1A2BLL << true << "";
    // Digits alone are still read as hexadecimal: 12345 gives 0x12345, which is 74565.
    QTest::newRow("12345 is hexadecimal") << QStringList{"importar", "12345"} << true << true << 0x12345LL << true
                                          << "";
    // A blank beside the word makes it unrecognised. The window is still hosted, but nothing runs.
    QTest::newRow("blank before the word") << QStringList{" exportar", "1A2B"} << true << true << 0x1A2BLL << false
                                           << "";
    QTest::newRow("blank after the word") << QStringList{"importar ", "1A2B"} << true << true << 0x1A2BLL << false
                                          << "";
    // An unknown word behaves like a padded one: the window is hosted and no run starts.
    QTest::newRow("other word") << QStringList{"convertir", "1A2B"} << true << true << 0x1A2BLL << false << "";
    // An unreadable handle is reported and embedding is not tried, yet the run still starts in a
    // stand-alone window.
    QTest::newRow("bad handle") << QStringList{"exportar", "XYZ"} << true << false << -1LL << true
                                << Utf8("'$XYZ' no es un valor entero válido");
    // Embedding is tried with the parsed handle and fails because no such host window exists. The
    // error is shown and the run goes on stand-alone.
    QTest::newRow("no such host window")
        << QStringList{"exportar", "1A2B"} << false << false << 0x1A2BLL << true
        << Utf8("No se encuentra la ventana 1A2B de Horalix: Enlazora trabaja como ventana independiente.");
  }
  void commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, hostExists);
    QFETCH(bool, hosted);
    QFETCH(qlonglong, handle);
    QFETCH(bool, runs);
    QFETCH(QString, error);
    WindowBench bench;
    bench.embedding->hostExists = hostExists;
    // The command line is read when the window is built, before it is shown.
    auto window = bench.window(arguments);

    QCOMPARE(window->hosted(), hosted);
    QCOMPARE(window->hostedIndicator(), hosted ? 2 : 0);
    QCOMPARE(bool(window->windowFlags() & Qt::FramelessWindowHint), hosted);
    QCOMPARE(bench.embedding->handle ? qlonglong(*bench.embedding->handle) : -1LL, handle);
    QCOMPARE(bench.dialogs->errors, error.isEmpty() ? QStringList{} : QStringList{error});
    // Nothing has run yet, so the outcome is still zero.
    QCOMPARE(window->outcome(), 0);

    bool visibleDuringRun = true;
    // Records whether the window was visible while the file dialog was open.
    bench.dialogs->whileFileDialog = [&](QFileDialog&) { visibleDuringRun = window->isVisible(); };
    window->show();
    QCOMPARE(bench.dialogs->fileQuestions, runs ? 1 : 0);
    if (runs) {
      QVERIFY(!visibleDuringRun);  // the run takes place before the window is displayed
      // The cancelled file dialog yields no file, and the run reports that with kNoExisteArchivo.
      QCOMPARE(bench.dialogs->messages, QStringList{Utf8(messages::kNoExisteArchivo)});
    }
    // A hosted run that finds no file reports -1 and closes the window, which
    // is then never displayed.
    const bool closedByRun = runs && hosted;
    QCOMPARE(window->closed(), closedByRun);
    QCOMPARE(window->isVisible(), !closedByRun);
    // Closing makes a hosted window write its outcome, so each hosted row can check the file
    // below.
    if (!closedByRun) window->close();
    QCOMPARE(std::filesystem::exists(bench.ini()), hosted);
    if (hosted) {
      // The outcome file is an INI with a Transformadores section. Transformado is -1 after a run
      // found no file and 0 when nothing ran.
      QCOMPARE(IniText(bench), std::string("[Transformadores]\r\nTransformado=") + (runs ? "-1" : "0") + "\r\n");
    }
  }

  // An inbound run through BExportar in a stand-alone window. It asks once for the day plan while
  // the hourglass shows, writes the timetable tables, and keeps the window open with both
  // conversion buttons disabled.
  void standaloneInboundRunCompletes() {
    WindowBench bench;
    bench.writeSchoolWithTwoPlans();
    bench.dialogs->files = {bench.documentName()};
    bench.dialogs->dayPlan = "J2";
    bool hourglassWhileAsked = false;
    bench.dialogs->whileDayPlan = [&] {
      // Checks that the wait cursor is on while the day-plan question is being answered.
      hourglassWhileAsked = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    auto window = bench.window();
    window->show();
    Click(*window, "BExportar");

    QCOMPARE(bench.dialogs->errors, QStringList{});
    QCOMPARE(bench.dialogs->messages, QStringList{"Proceso finalizado"});
    QCOMPARE(bench.dialogs->dayPlanQuestions, 1);
    QCOMPARE(bench.dialogs->dayPlanDocument, bench.documentName());
    QVERIFY(hourglassWhileAsked);
    // The override cursor must be gone once the run has ended.
    QVERIFY(!QApplication::overrideCursor());
    // An outcome of 1 marks a completed run.
    QCOMPARE(window->outcome(), 1);
    QCOMPARE(window->PlantillaElegida(), std::string("J2"));
    QCOMPARE(window->ArchivoXML(), bench.documentName());
    // After a completed run both conversion buttons stay disabled; only closing and help remain
    // enabled.
    QVERIFY(!Button(*window, "BExportar")->isEnabled());
    QVERIFY(!Button(*window, "BImportar")->isEnabled());
    QVERIFY(Button(*window, "BClose")->isEnabled());
    QVERIFY(Button(*window, "Button1")->isEnabled());
    // Every table the inbound run writes into the table folder, including the second variants of
    // ASIGNOMT and DIASHORAST.
    for (const char* table : {"ASIGNOMT.DBF", "ASIGNOMT2.DBF", "PROFT.DBF", "AULAT.DBF", "CURSOST.DBF", "GRUPOST.DBF",
                              "ASIGT.DBF", "DIASHORAST.DBF", "DIASHORAST2.DBF", "PERIODOS.DBF"}) {
      QVERIFY2(std::filesystem::exists(bench.tables() / table), table);
    }
    QVERIFY(window->isVisible());  // stand-alone: the window stays
    window->close();
    // The window is not hosted, so no outcome file is written even on close.
    QVERIFY(!std::filesystem::exists(bench.ini()));
  }

  // Hosted with "exportar": the run starts when the window is shown, and on success it writes
  // Transformado=1 and closes the window.
  void hostedInboundRunReportsOneAndCloses() {
    WindowBench bench;
    bench.writeSchoolWithTwoPlans();
    bench.dialogs->files = {bench.documentName()};
    bench.dialogs->dayPlan = "J1";
    auto window = bench.window({"exportar", "1A2B"});
    window->show();
    QCOMPARE(bench.dialogs->messages, QStringList{"Proceso finalizado"});
    QVERIFY(window->closed());
    QCOMPARE(IniText(bench), "[Transformadores]\r\nTransformado=1\r\n");
  }

  // "importar" runs the outbound conversion. It writes ResultadoHoralixcentro.xml beside the
  // chosen document, and the completion message counts the warnings raised.
  void outboundRunCompletes() {
    WindowBench bench;
    bench.writeOutboundInputs();
    bench.dialogs->files = {bench.documentName()};
    // The handle 5 is read as hexadecimal 5. The window closes after success, which shows it was
    // hosted.
    auto window = bench.window({"importar", "5"});
    window->show();
    QCOMPARE(bench.dialogs->errors, QStringList{});
    QCOMPARE(bench.dialogs->messages, QStringList{QString::fromUtf8("Proceso finalizado\n5 avisos: véanse los detalles.")});
    QVERIFY(std::filesystem::exists(bench.document().parent_path() / "ResultadoHoralixcentro.xml"));
    QVERIFY(window->closed());
    QCOMPARE(IniText(bench), "[Transformadores]\r\nTransformado=1\r\n");
  }

  // The window repaints while a run works (what the closed file dialog
  // covered), and its bottom strip is empty again when the run has ended.
  void windowRepaintsDuringARun() {
    WindowBench bench;
    bench.writeOutboundInputs();
    bench.dialogs->files = {bench.documentName()};
    auto window = bench.window();
    window->show();
    // Waits for the first exposure so that the paints counted later are repaints, not the initial
    // paint.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    PaintCounter paints;
    window->installEventFilter(&paints);
    // While the file dialog is open, the test requests a repaint and resets the counter. Any paint
    // counted before the completion message therefore happened during the run.
    bench.dialogs->whileFileDialog = [&](QFileDialog&) {
      window->update();
      paints.count = 0;
    };
    int paintsBeforeTheMessage = -1;
    bench.dialogs->whileMessage = [&] { paintsBeforeTheMessage = paints.count; };
    Click(*window, "BImportar");
    QCOMPARE(bench.dialogs->messages, QStringList{QString::fromUtf8("Proceso finalizado\n5 avisos: véanse los detalles.")});
    // At least one paint reached the window between the file dialog closing and the final message.
    QVERIFY(paintsBeforeTheMessage > 0);
    // The progress label is empty again at the end of the run.
    QCOMPARE(window->findChild<QLabel*>("LabelProgreso")->text(), QString());
  }

  // Tried with both buttons, stand-alone. A cancelled dialog reports the missing file, keeps
  // outcome 0, leaves the window usable and stores no file name.
  void cancelledFirstDialogStandalone() {
    WindowBench bench;
    auto window = bench.window();
    window->show();
    for (const char* button : {"BExportar", "BImportar"}) {
      bench.dialogs->messages.clear();
      Click(*window, button);
      QCOMPARE(bench.dialogs->messages, QStringList{Utf8(messages::kNoExisteArchivo)});
      QCOMPARE(window->outcome(), 0);
      QVERIFY(window->isVisible());
      QVERIFY(ConversionButtonsEnabled(*window));
      QVERIFY(window->ArchivoXML().isEmpty());
    }
  }

  // A typed name that does not exist is still remembered as ArchivoXML, but the run stops with the
  // missing-file message.
  void typedNameThatDoesNotExist() {
    WindowBench bench;
    bench.dialogs->files = {bench.documentName()};  // never written
    auto window = bench.window();
    window->show();
    Click(*window, "BExportar");
    QCOMPARE(bench.dialogs->messages, QStringList{Utf8(messages::kNoExisteArchivo)});
    QCOMPARE(window->ArchivoXML(), bench.documentName());
  }

  // Without NIVELLARI.DBF in the program folder, the inbound run stops before touching the table
  // folder. The snapshot stays the same, and the hosted window stays open and writes outcome 0
  // when closed.
  void missingLevelTableLeavesHostedWindowOpen() {
    WindowBench bench;
    bench.writeSchoolWithTwoPlans();
    std::filesystem::remove(bench.programFolder() / "NIVELLARI.DBF");
    const auto tablesBefore = SnapshotFolder(bench.tables());
    bench.dialogs->files = {bench.documentName()};
    auto window = bench.window({"exportar", "1A2B"});
    window->show();
    QCOMPARE(bench.dialogs->messages, QStringList{Utf8(messages::kNivellariNoEncontrado)});
    QCOMPARE(SnapshotFolder(bench.tables()), tablesBefore);
    QVERIFY(!window->closed());
    QVERIFY(window->isVisible());
    QVERIFY(ConversionButtonsEnabled(*window));
    window->close();
    QCOMPARE(IniText(bench), "[Transformadores]\r\nTransformado=0\r\n");
  }

  // The outbound run needs PERIODOS.DBF in the table folder. Without it the run stops with its own
  // message and leaves outcome 0.
  void missingPeriodsTableStopsOutbound() {
    WindowBench bench;
    bench.writeOutboundInputs();
    std::filesystem::remove(bench.tables() / "PERIODOS.DBF");
    bench.dialogs->files = {bench.documentName()};
    auto window = bench.window();
    window->show();
    Click(*window, "BImportar");
    QCOMPARE(bench.dialogs->messages, QStringList{Utf8(messages::kPeriodosNoEncontrado)});
    QVERIFY(ConversionButtonsEnabled(*window));
    QCOMPARE(window->outcome(), 0);
  }

  // An error stops the run and is shown; the window stays as it was, and a
  // later run with the file chosen again completes.
  void stoppingErrorThenLaterRunStartsAfresh() {
    WindowBench bench;
    // A truncated document makes the run stop. The failure is recorded as an error rather than a
    // message, and the hourglass is removed.
    WriteBytes(bench.document(), "<SERVICIO><BLOQUE_DATOS>");  // not well-formed
    bench.dialogs->files = {bench.documentName()};
    auto window = bench.window({"exportar", "1A2B"});
    window->show();
    QCOMPARE(bench.dialogs->errors.size(), 1);
    QVERIFY(!bench.dialogs->errors.front().isEmpty());
    QCOMPARE(bench.dialogs->messages, QStringList{});
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(window->outcome(), 0);
    QVERIFY(!window->closed());
    QVERIFY(ConversionButtonsEnabled(*window));

    // A second attempt in the same window, with a valid document, asks for the file again and
    // completes. The window then closes because it is hosted.
    bench.writeSchoolWithTwoPlans();
    bench.dialogs->dayPlan = "J1";
    bench.dialogs->files = {bench.documentName()};
    Click(*window, "BExportar");
    // The file is asked for afresh rather than reused from the failed run.
    QCOMPARE(bench.dialogs->fileQuestions, 2);
    // No new error appears; the count stays at the first run's one.
    QCOMPARE(bench.dialogs->errors.size(), 1);
    QCOMPARE(bench.dialogs->messages, QStringList{"Proceso finalizado"});
    QVERIFY(window->closed());
    QCOMPARE(IniText(bench), "[Transformadores]\r\nTransformado=1\r\n");
  }

  // The second run's file dialog opens with the first run's file already selected.
  void fileDialogOffersTheLastFile() {
    WindowBench bench;
    bench.dialogs->files = {bench.documentName()};
    auto window = bench.window();
    window->show();
    Click(*window, "BExportar");
    QStringList offered;
    bench.dialogs->whileFileDialog = [&](QFileDialog& dialog) { offered = dialog.selectedFiles(); };
    Click(*window, "BImportar");
    QCOMPARE(offered, QStringList{bench.documentName()});
  }

  // Writing the outcome changes only Transformado in its section. The comment line, the other
  // sections, the other keys and the CRLF endings are kept.
  void existingIniKeepsItsOtherSections() {
    WindowBench bench;
    WriteBytes(bench.ini(), "; Horalix\r\n[Horalix]\r\nRuta=C:\\HTEMP\r\n[Transformadores]\r\nTransformado=1\r\nOtro=x\r\n");
    auto window = bench.window({"exportar", "1A2B"});
    // A cancelled hosted run gives -1, replacing the earlier 1.
    window->show();  // dialog cancelled
    QCOMPARE(IniText(bench),
             "; Horalix\r\n[Horalix]\r\nRuta=C:\\HTEMP\r\n[Transformadores]\r\nTransformado=-1\r\nOtro=x\r\n");
  }

  // With the program folder removed, the outcome file cannot be written. The unknown word means
  // nothing runs, but the hosted window still tries to write on close. The failure is shown as one
  // error and the window still closes.
  void unwritableReportIsShownNotFatal() {
    WindowBench bench;
    std::filesystem::remove_all(bench.programFolder());
    auto window = bench.window({"convertir", "1A2B"});
    window->show();
    window->close();
    QCOMPARE(bench.dialogs->errors.size(), 1);
    QVERIFY(bench.dialogs->errors.front().startsWith("No se pudo escribir el archivo "));
    QVERIFY(window->closed());
  }

  // No help file, then no viewer: each told in words a secretary can act on.
  void helpThatCannotBeShown() {
    WindowBench bench;
    auto window = bench.window();
    window->show();
    // The help file is missing first. Once QUIRENDA.chm exists, F1 gets past that check and fails
    // on the missing viewer instead.
    Click(*window, "Button1");
    QCOMPARE(bench.dialogs->errors.size(), 1);
    QVERIFY(bench.dialogs->errors.front().startsWith("No se encuentra la ayuda de Enlazora: falta el archivo "
                                                     "QUIRENDA.chm en la carpeta del programa \""));
    QVERIFY(bench.dialogs->errors.front().endsWith("Vuelva a instalar Enlazora para recuperarla."));

    WriteBytes(bench.programFolder() / "QUIRENDA.chm", "ITSF");
    QTest::keyClick(window.get(), Qt::Key_F1);
    QCOMPARE(bench.dialogs->errors.size(), 2);
    QVERIFY(bench.dialogs->errors.back().startsWith("No se puede mostrar la ayuda: falta el visor de ayuda"));
    QVERIFY(bench.dialogs->errors.back().endsWith("Vuelva a instalar Enlazora para recuperarlo."));
  }

  // The viewer beside the program opens the help file at its contents
  // (button) or at context 3 (F1, wherever the focus is).
  void helpOpensTheViewer() {
    WindowBench bench;
    WriteBytes(bench.programFolder() / "QUIRENDA.chm", "ITSF");
    const auto record = bench.programFolder() / "arguments.txt";
    const auto viewer = bench.programFolder() / "enlazora-ayuda";
    // The viewer is a shell script that appends its arguments as one line per call to
    // arguments.txt, so each help request can be checked.
    WriteBytes(viewer, "#!/bin/sh\necho \"$@\" >> '" + record.string() + "'\n");
    // owner_all makes the script executable.
    std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
    auto window = bench.window();
    window->show();
    const std::string helpFile = (bench.programFolder() / "QUIRENDA.chm").string();
    Click(*window, "Button1");
    // The button passes only the help file. QTRY_COMPARE polls because the viewer runs as a
    // separate process.
    QTRY_COMPARE(ReadIfThere(record), helpFile + "\n");
    // F1 pressed on a button rather than on the window still reaches help, and it passes
    // --contexto 3 before the file.
    QTest::keyClick(Button(*window, "BImportar"), Qt::Key_F1);
    QTRY_COMPARE(ReadIfThere(record), helpFile + "\n--contexto 3 " + helpFile + "\n");
    QCOMPARE(bench.dialogs->errors, QStringList{});
  }

  // The real dialogs: the file dialog as set up, the message box with the
  // program's title and one button.
  void realDialogsOfACancelledRun() {
    // Uses the real Qt dialogs instead of the bench's recording ones, answering each modal as it
    // appears.
    WindowBench bench;
    app::MainFormSetup setup;
    setup.programFolder = bench.programFolder();
    setup.tableFolder = bench.tables();
    app::TMForm window(std::move(setup));
    window.show();
    QString title;
    QStringList filters;
    QString boxTitle;
    QString boxText;
    int boxButtons = 0;
    QString buttonText;
    int boxWidth = 0;
    // The first modal must be the file dialog. The answer for the message box is registered before
    // the rejection, because the box opens as a result of rejecting.
    AnswerNextModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      QVERIFY(dialog);
      title = dialog->windowTitle();
      filters = dialog->nameFilters();
      AnswerNextModal(
          [&](QWidget* next) {
            auto* box = qobject_cast<QMessageBox*>(next);
            QVERIFY(box);
            boxTitle = box->windowTitle();
            boxText = box->text();
            boxButtons = int(box->buttons().size());
            buttonText = box->buttons().value(0)->text();
            boxWidth = box->width();
            // Clicking the only button closes the box and lets the run end.
            box->buttons().value(0)->click();
          },
          dialog);
      dialog->reject();
    });
    Click(window, "BExportar");
    QCOMPARE(title, "Archivo XML");
    QCOMPARE(filters, QStringList{"*.xml"});
    QCOMPARE(boxTitle, "Enlazora");
    QCOMPARE(boxText, "No existe archivo");
    QCOMPARE(boxButtons, 1);
    QCOMPARE(buttonText, "Aceptar");
    QVERIFY2(boxWidth >= 260, qPrintable(QString::number(boxWidth)));  // room for its caption
  }

  // "Proceso finalizado" keeps its one button and carries the run's details.
  void realBoxOfACompletedRun() {
    // QtUserDialogs is used on its own, with no window, so the completion box gets nullptr as its
    // parent.
    app::QtUserDialogs dialogs;
    QString text;
    QString details;
    QStringList buttons;
    AnswerNextModal([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box);
      text = box->text();
      details = box->detailedText();
      for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) != QMessageBox::ActionRole) buttons << button->text();  // not the details one
      }
      // The OK button is the one showing "Aceptar"; clicking it closes the box.
      box->button(QMessageBox::Ok)->click();
    });
    dialogs.showCompleted(nullptr, "Proceso finalizado", "Resultado: \"/datos/r.xml\"");
    QCOMPARE(text, "Proceso finalizado");
    QCOMPARE(details, "Resultado: \"/datos/r.xml\"");
    QCOMPARE(buttons, QStringList{"Aceptar"});
  }

  // The bundled sample school through both runs, when the build has made it.
  void sampleSchoolBothWays() {
    // The paths come from build-time macros. The test skips unless the sample document and both
    // built tables exist.
    const std::filesystem::path sample = std::filesystem::path(ENLAZORA_SOURCE_DIR) / "ejemplos" / "instituto.xml";
    const std::filesystem::path built = std::filesystem::path(ENLAZORA_BUILD_DIR) / "ejemplos";
    if (!std::filesystem::exists(sample) || !std::filesystem::exists(built / "NIVELLARI.DBF") ||
        !std::filesystem::exists(built / "SOLUC.DBF")) {
      QSKIP("the sample school is not built");
    }
    WindowBench bench;
    std::filesystem::copy_file(built / "NIVELLARI.DBF", bench.programFolder() / "NIVELLARI.DBF",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(sample, bench.document());
    bench.dialogs->files = {bench.documentName()};
    // JORN2 is answered as the day plan, and the run must record it as PlantillaElegida.
    bench.dialogs->dayPlan = "JORN2";
    auto importing = bench.window();
    importing->show();
    Click(*importing, "BExportar");
    QCOMPARE(bench.dialogs->errors, QStringList{});
    QCOMPARE(bench.dialogs->messages, QStringList{"Proceso finalizado"});
    QCOMPARE(bench.dialogs->dayPlanQuestions, 1);
    QCOMPARE(importing->PlantillaElegida(), std::string("JORN2"));

    // A fresh window for the outbound run reuses the table folder the inbound run filled, with
    // SOLUC.DBF copied over whatever is there.
    std::filesystem::copy_file(built / "SOLUC.DBF", bench.tables() / "SOLUC.DBF",
                               std::filesystem::copy_options::overwrite_existing);
    bench.dialogs->messages.clear();
    bench.dialogs->files = {bench.documentName()};
    auto exporting = bench.window();
    exporting->show();
    Click(*exporting, "BImportar");
    QCOMPARE(bench.dialogs->errors, QStringList{});
    // The completion message gives the sample's warning count.
    QCOMPARE(bench.dialogs->messages, QStringList{QString::fromUtf8("Proceso finalizado\n151 avisos: véanse los detalles.")});
    QVERIFY(std::filesystem::exists(bench.document().parent_path() / "ResultadoHoralixcentro.xml"));
  }
};

// QTEST_MAIN creates the application object that the widgets need and runs each private slot as a
// test.
QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
