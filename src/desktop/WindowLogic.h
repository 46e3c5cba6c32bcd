#pragma once
// What the main window decides, for every front end: the host's command line
// and the hosted indicator, the outcome flag and its report in Horalix.ini,
// which run starts, what each stop of a run shows, which buttons are enabled,
// the day-plan choice and help. The front end calls the handlers below from
// its events and answers through WindowSide.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "desktop/HostCommand.h"
#include "desktop/OutcomeReport.h"
#include "desktop/RunDetails.h"
#include "desktop/RunProgress.h"

namespace enlazora::desktop {

class WindowSide;

// Where the window finds its files: the program fills it from its command
// line and location, tests from their own scratch folders.
struct WindowSetup {
  std::vector<std::string> arguments;  // without the program's own path, UTF-8
  std::filesystem::path programFolder;
  std::filesystem::path tableFolder;
  SteadyClock clock = [] { return std::chrono::steady_clock::now(); };
};

class WindowLogic {
 public:
  WindowLogic(WindowSetup setup, WindowSide& window);

  // The window is created: outcome 0; embedded and hosted when the command
  // line says so. A hosted window has no frame; any other is centred.
  void created();
  // The window is about to be shown: the run the host asked for.
  void shown();
  // The window closes, whoever closes it: a hosted window reports the outcome.
  void closing();

  void inboundClicked();   // "Transformar datos desde Quirenda hacia Horalix"
  void outboundClicked();  // "Transformar datos desde Horalix hacia Quirenda"
  void helpClicked();      // the table of contents
  // F1: help context 3. Inside a message box a help that cannot be shown is
  // not reported by yet another box over it.
  void helpKeyPressed(bool insideMessageBox = false);

  int outcome() const { return outcome_; }
  int hostedIndicator() const { return hostedIndicator_; }
  bool hosted() const { return hostedIndicator_ == 2; }
  bool conversionsEnabled() const { return conversionsEnabled_; }
  // The exchange file last confirmed in the file dialog (empty: none).
  const std::filesystem::path& ArchivoXML() const { return ArchivoXML_; }
  // The day-plan code the last completed inbound run applied (Windows-1252).
  const std::string& PlantillaElegida() const { return PlantillaElegida_; }

 private:
  // The file the person confirms; nothing when the dialog is cancelled or the
  // file does not exist, after the run was ended as "No existe archivo" asks.
  std::optional<std::filesystem::path> exchangeFileToConvert();
  void reportMissingFile(const std::string& message);
  // Runs the conversion and ends it as every run ends.
  template <typename Conversion>
  void runConversion(Conversion conversion);
  void finishRun(const RunDetails& details);
  void openHelp(std::optional<int> context, bool problemShown);

  WindowSetup setup_;
  WindowSide& window_;
  std::optional<HostCommand> command_;
  int hostedIndicator_ = 0;
  int outcome_ = kOutcomeNone;
  bool conversionsEnabled_ = true;
  std::filesystem::path ArchivoXML_;
  std::string PlantillaElegida_;
};

}  // namespace enlazora::desktop
