#pragma once
// Everything a run asks of the person at the window: the file dialog, the
// one-button message boxes and the day-plan choice. The window talks to this
// interface; QtUserDialogs shows the real dialogs, tests answer in their
// place.
#include <QString>
#include <optional>

class QFileDialog;
class QWidget;

namespace enlazora::app {

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;
  // Shows the file dialog; the confirmed file (full path), nothing when
  // cancelled.
  virtual std::optional<QString> askForFile(QFileDialog& dialog) = 0;
  // A modal message with one acknowledging button.
  virtual void showMessage(QWidget* owner, const QString& text) = 0;
  // An error that stopped something, as the toolkit's error box shows it.
  virtual void showError(QWidget* owner, const QString& text) = 0;
  // A completed run: the message, with the details as the box's detailed
  // text.
  virtual void showCompleted(QWidget* owner, const QString& text, const QString& details) {
    (void)details;
    showMessage(owner, text);
  }
  // The day-template dialog over the document; the text of its combo box
  // when it closed.
  virtual QString chooseDayPlan(QWidget* owner, const QString& document) = 0;
};

class QtUserDialogs : public UserDialogs {
 public:
  std::optional<QString> askForFile(QFileDialog& dialog) override;
  void showMessage(QWidget* owner, const QString& text) override;
  void showError(QWidget* owner, const QString& text) override;
  void showCompleted(QWidget* owner, const QString& text, const QString& details) override;
  QString chooseDayPlan(QWidget* owner, const QString& document) override;
};

}  // namespace enlazora::app
