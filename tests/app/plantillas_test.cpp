// The day-template dialog: plan codes, the details and time slots of the plan
// in view, and the code handed back however the dialog is closed.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "app/GradientPanel.h"
#include "app/Plantihoras.h"
#include "app/UiText.h"
#include "app/support/AppTestSupport.h"
#include "inbound/support/InboundFixture.h"

using namespace enlazora;
using namespace enlazora::testing;

namespace {

// The dialog over a document, shown (which activates it).
struct OpenDialog {
  // The document has to be in the folder before open(), because the tests read the combo box and
  // labels straight after construction and show().
  explicit OpenDialog(const DocumentBuilder& document) {
    document.write(file());
    open();
  }
  // No document is written here: file() returns the given path, so the dialog is opened on a file
  // that may not exist.
  explicit OpenDialog(const std::filesystem::path& missing) : missing_(missing) { open(); }

  // An empty missing_ selects centro.xml in this object's temporary folder, and any other path is
  // used unchanged.
  std::filesystem::path file() const { return missing_.empty() ? folder.path() / "centro.xml" : missing_; }
  void open() {
    // The dialog receives the path converted by app::FromPath and a reference to dialogs, the
    // FakeDialogs member where any load error it reports is collected.
    dialog = std::make_unique<app::TPlantillas>(nullptr, app::FromPath(file()), dialogs);
    dialog->show();
  }

  // The helpers use each findChild result without checking it, so every object name here must
  // match a widget of the dialog.
  QComboBox* combo() const { return dialog->findChild<QComboBox*>("ComboBoxPlantilla"); }
  QString label(const char* name) const { return dialog->findChild<QLabel*>(name)->text(); }
  // The order is name, start date, end date, matching the second to fourth values of a
  // JORNADAS_ESCOLARES record in TwoPlans.
  QStringList details() const { return {label("LabelNombre"), label("LabelPlanFec1"), label("LabelPlanFec2")}; }
  QStringList codes() const {
    QStringList items;
    for (int i = 0; i < combo()->count(); ++i) items << combo()->itemText(i);
    return items;
  }
  QStringList slotLabels() const {
    QStringList items;
    auto* list = dialog->findChild<QListWidget*>("ListBox1");
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
  }
  // findText matches the whole text exactly, and a code missing from the list gives index -1.
  void choose(const QString& code) const { combo()->setCurrentIndex(combo()->findText(code)); }
  // Selecting all first makes the typed keys replace the current text one keystroke at a time, as
  // a user would, unlike the direct setEditText used when testing how the dialog is closed.
  void type(const QString& text) const {
    combo()->lineEdit()->selectAll();
    QTest::keyClicks(combo()->lineEdit(), text);
  }
  // A real mouse click, so the button's own click handling runs as it does for a user.
  void continuar() const { QTest::mouseClick(dialog->findChild<QPushButton*>("BitBtnContinuar"), Qt::LeftButton); }

  // Each OpenDialog owns its folder, which keeps centro.xml on disk for as long as the dialog is
  // alive.
  TempFolder folder;
  std::filesystem::path missing_;
  // Declared before dialog, so it is destroyed after it, and the dialog's reference stays valid
  // for the dialog's whole life.
  FakeDialogs dialogs;
  // As the last member it is destroyed first, before the dialogs it refers to and the folder
  // holding its file.
  std::unique_ptr<app::TPlantillas> dialog;
};

// Plan A owns T1 and T3 and plan B owns T2, through the fifth value of each slot; T2 lies between
// them in the document, so the tests can check both the filtering per plan and the document order.
DocumentBuilder TwoPlans() {
  DocumentBuilder document;
  document
      .block("JORNADAS_ESCOLARES",
             {{"A", "Jornada de mañana", "15/09/2024", "22/06/2025"}, {"B", "Jornada de tarde", "16/09/2024", "20/06/2025"}})
      .block("TRAMOS_HORARIOS",
             {{"T1", "1ª", "480", "540", "A"}, {"T2", "1ª tarde", "900", "960", "B"}, {"T3", "2ª", "540", "600", "A"}});
  return document;
}

}  // namespace

class PlantillasTest : public QObject {
  Q_OBJECT

 private slots:
  // At its designed place where the screen has room; otherwise moved only as
  // far as it takes to keep it whole on the screen (also run with the
  // window scaled as at 144 dots per inch).
  void placedOnTheScreen() {
    OpenDialog open(TwoPlans());
    app::TPlantillas& dialog = *open.dialog;
    const QRect screen = dialog.screen()->availableGeometry();
    const QRect frame = dialog.frameGeometry();
    QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 off the screen %5x%6")
                                                    .arg(frame.x())
                                                    .arg(frame.y())
                                                    .arg(frame.width())
                                                    .arg(frame.height())
                                                    .arg(screen.width())
                                                    .arg(screen.height())));
    // The designed place counts only if the whole frame fits inside the available area there; for
    // example, on a 640-pixel-wide area a frame wider than 272 pixels cannot start at x 368.
    const bool designedPlaceFits = screen.contains(QRect(QPoint(368, 228), frame.size()));
    if (designedPlaceFits) QCOMPARE(dialog.pos(), QPoint(368, 228));
    // Otherwise the dialog must have been pushed only until it touches the right or the bottom
    // edge of the available area.
    if (!designedPlaceFits) QVERIFY(frame.right() == screen.right() || frame.bottom() == screen.bottom());
  }

  void layoutAsDesigned() {
    OpenDialog open(TwoPlans());
    app::TPlantillas& dialog = *open.dialog;
    QCOMPARE(dialog.windowTitle(), "Plantillas Horarias");
    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));

    struct Placement {
      const char* name;
      QRect geometry;
    };
    // The geometries are in the dialog's coordinates; every other widget lies inside the 369x233
    // rectangle of Draw3D4, for example the button ends at 255+89=344 and 203+25=228.
    const Placement placements[] = {
        {"Draw3D4", {0, 0, 369, 233}},         {"LabelPlantillas", {16, 2, 321, 33}},
        {"Label2", {16, 34, 321, 33}},         {"Label1", {215, 68, 67, 18}},
        {"ComboBoxPlantilla", {8, 87, 81, 21}}, {"ListBox1", {152, 85, 193, 114}},
        {"LabelNombre", {9, 114, 120, 23}},    {"LabelPlanFec1", {9, 144, 120, 23}},
        {"LabelPlanFec2", {9, 176, 120, 23}},  {"BitBtnContinuar", {255, 203, 89, 25}},
    };
    for (const Placement& placement : placements) {
      auto* widget = dialog.findChild<QWidget*>(QString::fromLatin1(placement.name));
      // Fails with the widget's name before the null pointer would be used in the comparison.
      QVERIFY2(widget, placement.name);
      QCOMPARE(widget->geometry(), placement.geometry);
    }
    QCOMPARE(open.label("LabelPlantillas"),
             "Seleccione la Plantilla Horaria que quiere aplicar a su Horario en Horalix.");
    QCOMPARE(open.label("Label2"), QString::fromUtf8("Las Horas de la Plantilla del día seleccionado, se propagarán "
                                                     "sobre todos los días de las Semana."));
    QCOMPARE(open.label("Label1"), "HORAS");
    const QColor maroon(0x80, 0, 0);
    for (const char* name : {"Label1", "LabelNombre", "LabelPlanFec1", "LabelPlanFec2"}) {
      auto* label = dialog.findChild<QLabel*>(name);
      QCOMPARE(label->palette().color(QPalette::WindowText), maroon);
      // pixelSize stays -1 when a font is sized in points, so this requires the font to be set in
      // pixels.
      QCOMPARE(label->font().pixelSize(), 16);
      QVERIFY(label->font().bold());
    }
    QCOMPARE(dialog.findChild<QLabel*>("Label2")->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(dialog.findChild<QLabel*>("LabelPlantillas")->font().pixelSize(), 13);

    auto* panel = dialog.findChild<app::GradientPanel*>("Draw3D4");
    QCOMPARE(panel->startColor(), QColor(166, 202, 240));
    QCOMPARE(panel->middleColor(), QColor(Qt::white));

    QComboBox* combo = open.combo();
    QVERIFY(combo->isEditable());
    // An editable QComboBox gets a completer by default; without it being removed, typing "a"
    // could be completed to "A" and the typed-code cases would fail.
    QVERIFY(!combo->completer());
    QCOMPARE(combo->palette().color(QPalette::Base), QColor(Qt::yellow));
    QVERIFY(combo->font().bold());
    auto* continuar = dialog.findChild<QPushButton*>("BitBtnContinuar");
    QCOMPARE(continuar->text(), "Continuar");
    // As the default button it is what Enter in the combo box presses, which
    // everyWayOfClosingHandsBackTheText relies on.
    QVERIFY(continuar->isDefault());
    QVERIFY(!continuar->icon().isNull());
  }

  void untouchedDialogHandsBackTheFirstPlan() {
    OpenDialog open(TwoPlans());
    QCOMPARE(open.codes(), (QStringList{"A", "B"}));
    QCOMPARE(open.combo()->currentText(), "A");
    QCOMPARE(open.details(), (QStringList{QString::fromUtf8("Jornada de mañana"), "15/09/2024", "22/06/2025"}));
    // Only T1 and T3 belong to A; T2 of plan B is left out.
    QCOMPARE(open.slotLabels(), (QStringList{QString::fromUtf8("1ª"), QString::fromUtf8("2ª")}));
    // Closing without Continuar still hands back the code that is current.
    open.dialog->close();
    QCOMPARE(open.dialog->PlantillaElegida(), std::string("A"));
  }

  void choosingAPlanShowsItsSlotsInDocumentOrder() {
    OpenDialog open(TwoPlans());
    open.choose("B");
    QCOMPARE(open.details(), (QStringList{"Jornada de tarde", "16/09/2024", "20/06/2025"}));
    QCOMPARE(open.slotLabels(), QStringList{QString::fromUtf8("1ª tarde")});
    open.choose("A");
    // After A, B and A again, A still shows exactly two slots, so the list is rebuilt on each
    // change rather than appended to.
    QCOMPARE(open.slotLabels(), (QStringList{QString::fromUtf8("1ª"), QString::fromUtf8("2ª")}));
    open.choose("B");
    open.continuar();
    QCOMPARE(open.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(open.dialog->PlantillaElegida(), std::string("B"));
  }

  // Typing compares whole texts exactly while the dialog is open; what is
  // handed back loses its surrounding blanks and control characters.
  void typedCodes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    QTest::addColumn<QByteArray>("handedBack");
    // The code is unknown while the dialog is open, but it is still handed back, trimmed from " ZZ
    // " to "ZZ".
    QTest::newRow("unknown code") << " ZZ  " << false << QByteArray("ZZ");
    // Matching is case-sensitive, so "a" finds no plan and is handed back exactly as typed.
    QTest::newRow("other letter case") << "a" << false << QByteArray("a");
    QTest::newRow("trailing blank") << "B " << false << QByteArray("B");
    QTest::newRow("leading blank") << " B" << false << QByteArray("B");
    QTest::newRow("exact") << "B" << true << QByteArray("B");
  }
  void typedCodes() {
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    QFETCH(QByteArray, handedBack);
    OpenDialog open(TwoPlans());
    open.type(typed);
    // The edit text stays exactly as typed, with no completion and no trimming while the dialog is
    // open.
    QCOMPARE(open.combo()->currentText(), typed);
    if (matches) {
      QCOMPARE(open.details().value(0), "Jornada de tarde");
      QCOMPARE(open.slotLabels().size(), 1);
    } else {
      // "-" marks that no plan matches, unlike the empty texts of a matched record that lacks
      // values.
      QCOMPARE(open.details(), (QStringList{"-", "-", "-"}));
      QCOMPARE(open.slotLabels(), QStringList{});
    }
    QCOMPARE(open.codes(), (QStringList{"A", "B"}));  // typing adds no entry
    open.continuar();
    // Compared as bytes, because PlantillaElegida returns a std::string.
    QCOMPARE(QByteArray::fromStdString(open.dialog->PlantillaElegida()), handedBack);
  }

  void repeatedCodeShowsTheLaterRecord() {
    DocumentBuilder document;
    document.block("JORNADAS_ESCOLARES",
                   {{"A", "Primera", "01/09/2024", "30/06/2025"}, {"A", "Segunda", "02/09/2024", "29/06/2025"}});
    OpenDialog open(document);
    // The combo box's first entry A shows the second record, so a repeated code resolves to the
    // later record in the document.
    QCOMPARE(open.details(), (QStringList{"Segunda", "02/09/2024", "29/06/2025"}));
  }

  void singleTimeSlotIsListed() {
    DocumentBuilder document;
    document.block("JORNADAS_ESCOLARES", {{"A", "Uno", "x", "y"}, {"B", "Dos", "x", "y"}})
        .block("TRAMOS_HORARIOS", {{"T1", "Única", "480", "540", "A"}});
    OpenDialog open(document);
    QCOMPARE(open.slotLabels(), QStringList{QString::fromUtf8("Única")});
  }

  // Records short of values read the missing positions as empty text.
  void recordsWithTooFewValues() {
    DocumentBuilder document;
    document.block("JORNADAS_ESCOLARES", {{"A"}, {}, {"B", "Dos", "x", "y"}})
        .block("TRAMOS_HORARIOS", {{"T1", "Sin plan"}, {"T2", "De B", "1", "2", "B"}, {}});
    OpenDialog open(document);
    // The empty record still adds an entry, with an empty code, between A and B.
    QCOMPARE(open.codes(), (QStringList{"A", "", "B"}));
    // A is found, so its missing name and dates show as empty texts rather than "-".
    QCOMPARE(open.details(), (QStringList{"", "", ""}));
    // T1 lacks its fifth value, so its plan reads as empty text and it is not listed under A.
    QCOMPARE(open.slotLabels(), QStringList{});
    open.choose("B");
    QCOMPARE(open.slotLabels(), QStringList{"De B"});
  }

  void accentedCodeIsShownAndHandedBackInWindows1252() {
    DocumentBuilder document;
    document.block("JORNADAS_ESCOLARES", {{"Mañana", "Jornada", "x", "y"}, {"Tarde", "Jornada", "x", "y"}})
        .block("TRAMOS_HORARIOS", {{"T1", "1ª", "480", "540", "Mañana"}});
    OpenDialog open(document);
    QCOMPARE(open.combo()->currentText(), QString::fromUtf8("Mañana"));
    QCOMPARE(open.slotLabels(), QStringList{QString::fromUtf8("1ª")});
    open.continuar();
    // ñ becomes the single byte 0xF1; the literal is split because a following "a" would otherwise
    // be read as part of the hex escape.
    QCOMPARE(open.dialog->PlantillaElegida(), std::string("Ma\xF1" "ana"));
  }

  void documentThatFailsToLoad() {
    TempFolder folder;
    // The path is never created inside the temporary folder, so loading fails.
    OpenDialog open(folder / "no-existe.xml");
    // The failure is reported once, through showError of the FakeDialogs.
    QCOMPARE(open.dialogs.errors.size(), 1);
    QVERIFY(!open.dialogs.errors.front().isEmpty());
    QCOMPARE(open.codes(), QStringList{});
    QCOMPARE(open.details(), (QStringList{"-", "-", "-"}));
    QCOMPARE(open.slotLabels(), QStringList{});
    open.dialog->close();
    // With no plans loaded, the code handed back is empty.
    QCOMPARE(open.dialog->PlantillaElegida(), std::string());
  }

  // Enter on the combo box presses the default button; Escape and the close
  // box close too; every way hands back the text.
  void everyWayOfClosingHandsBackTheText_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("enter") << "enter";
    QTest::newRow("escape") << "escape";
    QTest::newRow("close box") << "close";
  }
  void everyWayOfClosingHandsBackTheText() {
    QFETCH(QString, how);
    OpenDialog open(TwoPlans());
    // The text is set directly, with a leading blank and a trailing tab, both of which are trimmed
    // from the code handed back.
    open.combo()->setEditText(" B\t");
    if (how == "enter") QTest::keyClick(open.combo()->lineEdit(), Qt::Key_Return);
    if (how == "escape") QTest::keyClick(open.combo()->lineEdit(), Qt::Key_Escape);
    if (how == "close") open.dialog->close();
    QVERIFY(!open.dialog->isVisible());
    QCOMPARE(open.dialog->PlantillaElegida(), std::string("B"));
    // Only Enter is required to accept the dialog; the result after Escape or the close box is not
    // checked.
    if (how == "enter") QCOMPARE(open.dialog->result(), int(QDialog::Accepted));
  }

  // Shown modally by the real dialogs, as the inbound run shows it.
  void shownModallyByTheRealDialogs() {
    TempFolder folder;
    TwoPlans().write(folder / "centro.xml");
    app::QtUserDialogs dialogs;
    // Scheduled before the call, because chooseDayPlan runs the dialog modally and does not return
    // until it closes; the callback picks index 1, plan B, and presses Continuar.
    AnswerNextModal([](QWidget* modal) {
      auto* dialog = qobject_cast<app::TPlantillas*>(modal);
      QVERIFY(dialog);
      auto* combo = dialog->findChild<QComboBox*>("ComboBoxPlantilla");
      combo->setCurrentIndex(1);
      QTest::mouseClick(dialog->findChild<QPushButton*>("BitBtnContinuar"), Qt::LeftButton);
    });
    QCOMPARE(dialogs.chooseDayPlan(nullptr, app::FromPath(folder / "centro.xml")), QString("B"));
  }
};

QTEST_MAIN(PlantillasTest)
#include "plantillas_test.moc"
