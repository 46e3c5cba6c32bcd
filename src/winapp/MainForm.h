#pragma once
// The main window MForm: one button per conversion direction, close and help;
// stand-alone, or hosted inside a window of the host program when started
// with an action word and that window's handle. What it decides is
// desktop::WindowLogic's; this window draws and asks.
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

#include "desktop/WindowLogic.h"
#include "desktop/WindowSide.h"
#include "winapp/WindowRouting.h"

namespace enlazora::winapp {

class TMForm : public desktop::WindowSide {
 public:
  explicit TMForm(desktop::WindowSetup setup);
  TMForm(const TMForm&) = delete;
  TMForm& operator=(const TMForm&) = delete;

  // Creates the window, embedded in the host's window when the command line
  // says so.
  void create(HINSTANCE instance);
  // The show handler, which may run a conversion (and close the window)
  // before the window is displayed; then displays it unless closed.
  void show(int showCommand);
  // The message loop, until the window closes.
  int run();

  // The window side of the logic.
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

 private:
  template <class Form>
  friend LRESULT CALLBACK RoutedWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

  void buildControls();
  void placeOnScreen();
  void onCommand(int id);
  // Runs a handler of the logic that may run a conversion; a close asked for
  // meanwhile (by the run, the host or Salir) happens when it has ended.
  template <typename Handler>
  void asRun(Handler handler);
  void closeNow();
  HWND dialogOwner() const;

  desktop::WindowLogic logic_;
  HWND window_ = nullptr;
  bool running_ = false;
  bool closeAsked_ = false;
  bool closed_ = false;

  HWND BExportar = nullptr;
  HWND BClose = nullptr;
  HWND Label3 = nullptr;
  HWND Label4 = nullptr;
  HWND BImportar = nullptr;
  HWND Label1 = nullptr;
  HWND Button1 = nullptr;
  HWND LabelProgreso = nullptr;
};

}  // namespace enlazora::winapp
