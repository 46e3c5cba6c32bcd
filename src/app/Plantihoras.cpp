/*
 * TPlantillas builds a dialog of labels, an editable combo box of plan codes, a slot list and a
 * Continuar button, placed at its designed place and kept on the screen. Each non-spontaneous show
 * reloads the exchange document into choice_ and refills the combo box. Each change of the combo's
 * text shows that plan's name, dates and slot labels. Closing by any path stores the combo's text,
 * through ChosenPlanCode, as the chosen code.
 */
#include "app/Plantihoras.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QStyle>
#include <exception>

#include "app/ElidingLabel.h"
#include "app/Fonts.h"
#include "app/FramePlacement.h"
#include "app/Glyphs.h"
#include "app/GradientPanel.h"
#include "app/Labels.h"
#include "app/UiText.h"
#include "app/UserDialogs.h"
#include "desktop/ShownText.h"
#include "desktop/WindowTexts.h"

namespace enlazora::app {
namespace {

const QColor kMaroon(0x80, 0x00, 0x00);

// The slot list's rows are 13 pixels high, as designed: eight fit the list.
constexpr int kListItemHeight = 13;

// Forces every row to kListItemHeight whatever the font or style asks for, and keeps the width the
// base delegate computes.
class DesignedRowHeight : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(kListItemHeight);
    return size;
  }
};

// The system's inactive caption text colour of the classic Windows scheme.
QColor InactiveCaptionTextColour() { return QColor(216, 228, 248); }

}  // namespace

TPlantillas::TPlantillas(QWidget* owner, QString archivoXML, UserDialogs& dialogs)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      archivoXML_(std::move(archivoXML)),
      dialogs_(dialogs) {
  setObjectName(QStringLiteral("Plantillas"));
  setWindowTitle(QString::fromUtf8(desktop::kPlansCaption));
  setFont(WindowFont());
  resize(370, 235);
  new FramePlacement(*this, PlaceFrameKeptOnScreen);
  buildControls();
}

void TPlantillas::buildControls() {
  Draw3D4 = new GradientPanel(QColor(166, 202, 240), Qt::white, InactiveCaptionTextColour(), this);
  Draw3D4->setObjectName(QStringLiteral("Draw3D4"));
  Draw3D4->setGeometry(0, 0, 369, 233);

  const QColor windowText = palette().color(QPalette::WindowText);
  LabelPlantillas = MakeLabel(
      Draw3D4, "LabelPlantillas",
      QString::fromUtf8(desktop::kPlansQuestion),
      QRect(16, 2, 321, 33), ArialBold(13), windowText);
  Label2 = MakeLabel(Draw3D4, "Label2", QString::fromUtf8(desktop::kPlansWarning), QRect(16, 34, 321, 33),
                     ArialBold(13), Qt::red);
  Label1 = MakeLabel(Draw3D4, "Label1", QString::fromUtf8(desktop::kSlotsHeading), QRect(215, 68, 67, 18),
                     ArialBold(16), kMaroon);

  ComboBoxPlantilla = new QComboBox(Draw3D4);
  ComboBoxPlantilla->setObjectName(QStringLiteral("ComboBoxPlantilla"));
  // Editable, with no completer and no insertion: the person may type any code, typing never adds
  // items, and the typed text is what FormClose reads.
  ComboBoxPlantilla->setEditable(true);
  ComboBoxPlantilla->setCompleter(nullptr);  // no automatic completion
  ComboBoxPlantilla->setInsertPolicy(QComboBox::NoInsert);
  ComboBoxPlantilla->setGeometry(8, 87, 81, 21);
  ComboBoxPlantilla->setFont(WindowFont(true));
  QPalette yellow = ComboBoxPlantilla->palette();
  yellow.setColor(QPalette::Base, Qt::yellow);
  yellow.setColor(QPalette::Button, Qt::yellow);
  ComboBoxPlantilla->setPalette(yellow);

  ListBox1 = new QListWidget(Draw3D4);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setGeometry(152, 85, 193, 114);
  ListBox1->setItemDelegate(new DesignedRowHeight(ListBox1));

  // The plan's name and dates: whole when they fit, else cut with the whole
  // text as tooltip.
  const struct {
    // A reference to the member pointer, so the loop below assigns the new labels to LabelNombre,
    // LabelPlanFec1 and LabelPlanFec2 themselves.
    ElidingLabel*& label;
    const char* name;
    QRect geometry;
  } details[] = {{LabelNombre, "LabelNombre", QRect(9, 114, 120, 23)},
                 {LabelPlanFec1, "LabelPlanFec1", QRect(9, 144, 120, 23)},
                 {LabelPlanFec2, "LabelPlanFec2", QRect(9, 176, 120, 23)}};
  for (const auto& detail : details) {
    detail.label = new ElidingLabel(Draw3D4);
    SetUpLabel(*detail.label, detail.name, QString::fromUtf8(desktop::kNoPlanDetail), detail.geometry, ArialBold(16),
               kMaroon);
  }

  BitBtnContinuar = new QPushButton(CheckMarkGlyph(), QString::fromUtf8(desktop::kContinueCaption), Draw3D4);
  BitBtnContinuar->setObjectName(QStringLiteral("BitBtnContinuar"));
  BitBtnContinuar->setGeometry(255, 203, 89, 25);
  BitBtnContinuar->setFont(WindowFont(true));
  // Enter in the dialog presses Continuar when the focused widget does not take the key itself.
  BitBtnContinuar->setDefault(true);
  BitBtnContinuar->setAutoDefault(true);

  // Tab order runs from Continuar, which also gets focus on show, to the combo box and then the
  // list.
  setTabOrder(BitBtnContinuar, ComboBoxPlantilla);
  setTabOrder(ComboBoxPlantilla, ListBox1);

  // The handler reads the current text rather than the signal's argument; it also runs on each
  // typed change.
  connect(ComboBoxPlantilla, &QComboBox::currentTextChanged, this, [this] { ComboBoxPlantillaChange(); });
  connect(BitBtnContinuar, &QPushButton::clicked, this, [this] { BitBtnContinuarClick(); });
}

void TPlantillas::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show, coming from the window system, neither moves focus nor reloads the
  // document.
  if (event->spontaneous()) return;
  BitBtnContinuar->setFocus();
  FormActivate();
}

void TPlantillas::FormActivate() {
  // The reset comes first, so a document that fails to load leaves an empty choice, not the
  // previous one, once the error has been shown.
  choice_ = desktop::DayPlanChoice();
  try {
    choice_ = desktop::DayPlanChoice::Load(ToPath(archivoXML_));
  } catch (const std::exception& error) {
    dialogs_.showError(this, QString::fromStdString(desktop::ShownMessage(error.what())));
  }
  {
    // Signals stay blocked while refilling, so clear, addItem and setCurrentIndex do not each run
    // ComboBoxPlantillaChange; it is called once afterwards.
    const QSignalBlocker quiet(ComboBoxPlantilla);
    const std::vector<std::string> codes = choice_.codes();
    // With no codes, the combo box keeps the items it already had.
    if (!codes.empty()) {
      ComboBoxPlantilla->clear();
      for (const std::string& code : codes) ComboBoxPlantilla->addItem(QString::fromStdString(code));
    }
    ComboBoxPlantilla->setCurrentIndex(0);
  }
  ComboBoxPlantillaChange();
}

void TPlantillas::ComboBoxPlantillaChange() {
  const desktop::DayPlanDetails details = choice_.detailsOf(ComboBoxPlantilla->currentText().toStdString());
  LabelNombre->showWhole(QString::fromStdString(details.name));
  LabelPlanFec1->showWhole(QString::fromStdString(details.start));
  LabelPlanFec2->showWhole(QString::fromStdString(details.end));
  ListBox1->clear();
  for (const std::string& label : details.slotLabels) ListBox1->addItem(QString::fromStdString(label));
}

void TPlantillas::BitBtnContinuarClick() {
  // FormClose runs here and again in done(), through accept(); both read the same text, so they
  // give the same result.
  FormClose();
  accept();
}

void TPlantillas::FormClose() {
  // The text is read whether it was typed or picked, so a code that is not in the list can also
  // become the choice.
  PlantillaElegida_ = desktop::ChosenPlanCode(ComboBoxPlantilla->currentText().toStdString());
}

void TPlantillas::done(int result) {
  // However the dialog closes (Continuar, Enter, Escape, the close box), the
  // combo box's text is the choice.
  FormClose();
  QDialog::done(result);
}

}  // namespace enlazora::app
