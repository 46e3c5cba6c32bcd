#pragma once
// The main window MForm: one button per conversion direction, close and help;
// stand-alone, or hosted inside a window of the host program when started
// with an action word and that window's handle. What it decides is
// desktop::WindowLogic's; this window draws it and asks the person.
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/WindowLogic.h"
#include "desktop/WindowSide.h"

class QFileDialog;
class QLabel;
class QPushButton;

namespace enlazora::app {

class GradientPanel;
class HelpKey;
class HostEmbedding;
class UserDialogs;

// Where the window finds its files and whom it asks; the program fills it from
// its command line and location, tests from their own scratch folders.
struct MainFormSetup {
  std::vector<std::string> arguments;  // without the program's own path, UTF-8
  std::filesystem::path programFolder;
  std::filesystem::path tableFolder;
  std::shared_ptr<UserDialogs> dialogs;         // the real dialogs when empty
  std::shared_ptr<HostEmbedding> embedding;     // the window system when empty
};

class TMForm : public QWidget, private desktop::WindowSide {
  Q_OBJECT

 public:
  explicit TMForm(MainFormSetup setup, QWidget* parent = nullptr);
  ~TMForm() override;

  void BExportarClick() { logic_.inboundClicked(); }
  void BImportarClick() { logic_.outboundClicked(); }
  void Button1Click() { logic_.helpClicked(); }

  int outcome() const { return logic_.outcome(); }
  int hostedIndicator() const { return logic_.hostedIndicator(); }
  bool hosted() const { return logic_.hosted(); }
  QString ArchivoXML() const;
  const std::string& PlantillaElegida() const { return logic_.PlantillaElegida(); }
  // Whether the window has been closed (possibly before it was ever shown,
  // by a hosted run that ended inside the show handler).
  bool closed() const { return closed_; }

  void setVisible(bool visible) override;

 signals:
  // The window has closed: the program ends (a window inside a host's window
  // is no top-level window, so the toolkit would not end it by itself).
  void windowClosed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();

  // What the window's logic asks of it.
  bool embedInHost(std::uint32_t hostHandle) override;
  std::optional<std::filesystem::path> askForFile(const std::filesystem::path& offered) override;
  void showMessage(const std::string& text) override;
  void showError(const std::string& text) override;
  void showCompleted(const std::string& text, const std::string& details) override;
  std::string chooseDayPlan(const std::filesystem::path& document) override;
  void setBusy(bool busy) override;
  void enableConversions(bool enabled) override;
  void closeWindow() override;
  void showProgress(const std::string& text) override;
  std::optional<std::string> openHelp(const std::filesystem::path& helpFile, std::optional<int> context) override;

  MainFormSetup setup_;
  desktop::WindowLogic logic_;
  bool showHandled_ = false;
  bool closed_ = false;
  bool busy_ = false;
  std::unique_ptr<HelpKey> helpKey_;

  GradientPanel* Draw3D1 = nullptr;
  GradientPanel* Draw3D2 = nullptr;
  QPushButton* BExportar = nullptr;
  QPushButton* BClose = nullptr;
  QLabel* Label3 = nullptr;
  GradientPanel* Draw3D3 = nullptr;
  QLabel* Label4 = nullptr;
  QPushButton* BImportar = nullptr;
  QFileDialog* OpenDialogXML = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* Button1 = nullptr;
  QLabel* LabelProgreso = nullptr;
};

}  // namespace enlazora::app
