#pragma once
// The main window MForm: one button per conversion direction, close and help;
// stand-alone, or hosted inside a window of the host program when started
// with an action word and that window's handle.
#include <windows.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desktop/HostCommand.h"

namespace enlazora {
class RunStopped;
}

namespace enlazora::winapp {

// Where the window finds its files; the program fills it from its command
// line and location.
struct MainFormSetup {
  std::vector<std::string> arguments;  // without the program's own path, UTF-8
  std::filesystem::path programFolder;
  std::filesystem::path tableFolder;
};

class TMForm {
 public:
  explicit TMForm(MainFormSetup setup);
  TMForm(const TMForm&) = delete;
  TMForm& operator=(const TMForm&) = delete;

  // Creates the window (FormCreate: embedded in the host's window when the
  // command line says so).
  void create(HINSTANCE instance);
  // FormShow, which may run a conversion (and close the window) before the
  // window is displayed; then displays it unless closed.
  void show(int showCommand);
  // The message loop, until the window closes.
  int run();

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

  void buildControls();
  void placeOnScreen();
  void embedInHost(const desktop::HostCommand& command);
  bool hosted() const { return hostedIndicator_ == 2; }

  void FormCreate();
  void FormShow();
  void FormClose();
  void BExportarClick();
  void BImportarClick();
  void Button1Click();

  void onCommand(int id);
  void askForExchangeFile();
  // Runs a conversion and ends it as the window ends every run.
  void runConversion(const std::function<void()>& conversion);
  void finishRun();
  void stopRun(const RunStopped& stop);
  void reportMissingFile(const std::wstring& message);
  void showHelp(std::optional<int> context);
  void close();
  HWND dialogOwner() const;

  MainFormSetup setup_;
  HWND window_ = nullptr;
  std::optional<desktop::HostCommand> command_;
  int hostedIndicator_ = 0;
  int outcome_ = 0;
  bool reported_ = false;
  bool closed_ = false;
  bool running_ = false;
  std::filesystem::path ArchivoXML_;
  std::string PlantillaElegida_;

  HWND BExportar = nullptr;
  HWND BClose = nullptr;
  HWND Label3 = nullptr;
  HWND Label4 = nullptr;
  HWND BImportar = nullptr;
  HWND Label1 = nullptr;
  HWND Button1 = nullptr;
};

}  // namespace enlazora::winapp
