/*
 * Shows the real dialogs behind UserDialogs. Every message goes through one helper, which builds a
 * modal box with the program's title and a Spanish caption on its single button. The file and
 * day-plan choices run their dialogs modally and hand back the chosen path or the combo box's
 * text.
 */
#include "app/UserDialogs.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

#include "app/Plantihoras.h"
#include "app/UiText.h"
#include "desktop/WindowTexts.h"

namespace enlazora::app {
namespace {

constexpr int kMinimumBoxWidth = 260;

void ShowBox(QWidget* owner, QMessageBox::Icon icon, const QString& text, const QString& details = QString()) {
  QMessageBox box(icon, QString::fromUtf8(desktop::kApplicationTitle), text, QMessageBox::Ok, owner);
  box.button(QMessageBox::Ok)->setText(QString::fromUtf8(desktop::kOkCaption));
  if (!details.isEmpty()) box.setDetailedText(details);
  // Wide enough for its caption beside the window manager's buttons, however
  // short its text.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    // The spacer goes in a new row that spans every column, and the layout takes ownership of it.
    // A layout that is not a grid leaves the box at its natural width.
    grid->addItem(new QSpacerItem(kMinimumBoxWidth, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0,
                  1, grid->columnCount());
  }
  box.exec();
}

}  // namespace

std::optional<QString> QtUserDialogs::askForFile(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  // An accepted dialog with no selection counts as cancelled; with several selected files, only
  // the first is returned.
  if (files.isEmpty()) return std::nullopt;
  return files.front();
}

void QtUserDialogs::showMessage(QWidget* owner, const QString& text) { ShowBox(owner, QMessageBox::NoIcon, text); }

void QtUserDialogs::showError(QWidget* owner, const QString& text) { ShowBox(owner, QMessageBox::Critical, text); }

void QtUserDialogs::showCompleted(QWidget* owner, const QString& text, const QString& details) {
  ShowBox(owner, QMessageBox::NoIcon, text, details);
}

QString QtUserDialogs::chooseDayPlan(QWidget* owner, const QString& document) {
  TPlantillas Plantillas(owner, document, *this);
  Plantillas.exec();
  return FromAnsi(Plantillas.PlantillaElegida());
}

}  // namespace enlazora::app
