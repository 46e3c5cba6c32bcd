/*
 * Carries out the main window's decisions for any front end and talks to it only through
 * WindowSide. created reads the host command and embeds the window, setting the hosted indicator
 * to 2. shown then starts the run the command names, and closing writes the outcome when the
 * window is hosted. Both conversion buttons go through exchangeFileToConvert and runConversion,
 * which turn every way a run stops into a message. On success, finishRun sets the outcome,
 * disables conversions and closes a hosted window.
 */
#include "desktop/WindowLogic.h"

#include <exception>
#include <system_error>

#include "desktop/DayPlanChoice.h"
#include "desktop/ProgramFiles.h"
#include "desktop/ShownText.h"
#include "desktop/WindowSide.h"
#include "desktop/WindowTexts.h"
#include "formats/Messages.h"
#include "formats/RunStopped.h"
#include "inbound/InboundRun.h"
#include "outbound/OutboundRun.h"
#include "platform/ProfileFile.h"

namespace enlazora::desktop {
namespace fs = std::filesystem;
namespace {

constexpr const char* kUnexpectedError = "Error inesperado: la conversión se ha detenido.";

std::string NoHostWindow(const std::string& handleText) {
  return "No se encuentra la ventana " + handleText + " de Horalix: Enlazora trabaja como ventana independiente.";
}

bool IsExistingFile(const fs::path& file) {
  std::error_code error;
  // An empty path, or a status query that fails, counts as no file; the error_code overload keeps
  // the check from throwing.
  return !file.empty() && fs::is_regular_file(file, error);
}

// The hourglass while a run works, however the run ends.
class BusyWindow {
 public:
  // setBusy(true) here is paired with setBusy(false) in the destructor, so an exception thrown out
  // of the run still clears the hourglass.
  explicit BusyWindow(WindowSide& window) : window_(window) { window_.setBusy(true); }
  ~BusyWindow() { window_.setBusy(false); }
  BusyWindow(const BusyWindow&) = delete;
  BusyWindow& operator=(const BusyWindow&) = delete;

 private:
  WindowSide& window_;
};

// The inbound run's questions go to the window: the day plan to the
// day-template dialog; each step that starts to the bottom strip.
class InboundAsker : public inbound::InboundInteraction {
 public:
  InboundAsker(WindowSide& window, RunProgress& progress) : window_(window), progress_(progress) {}
  std::string chooseDayPlan(const fs::path& document) override {
    // The dialog's combo text is turned into a plan code by ChosenPlanCode before the core sees
    // it.
    return ChosenPlanCode(window_.chooseDayPlan(document));
  }
  void stepStarting(std::size_t step) override { progress_.inboundStep(step); }
  void waitingForTableFolder() override { progress_.waitingForTableFolder(); }

 private:
  WindowSide& window_;
  RunProgress& progress_;
};

}  // namespace

WindowLogic::WindowLogic(WindowSetup setup, WindowSide& window) : setup_(std::move(setup)), window_(window) {}

void WindowLogic::created() {
  // The outcome is reset before the command line is read, so an embedding that fails below still
  // leaves the outcome at kOutcomeNone.
  outcome_ = kOutcomeNone;
  command_ = HostCommandFrom(setup_.arguments);
  // Without a host command the window stays unhosted, and shown() starts nothing.
  if (!command_) return;
  std::uint32_t handle = 0;
  try {
    handle = ParseHostHandle(command_->handleText);
  } catch (const HandleError& error) {
    window_.showError(error.what());
    return;
  }
  if (!window_.embedInHost(handle)) {
    window_.showError(NoHostWindow(command_->handleText));
    return;
  }
  // 2 is the value hosted() tests for.
  hostedIndicator_ = 2;
}

void WindowLogic::shown() {
  if (!command_) return;
  // The host's Importar starts the outbound run and Exportar starts the inbound run; any other
  // action starts nothing.
  if (command_->action() == HostAction::Importar) outboundClicked();
  if (command_->action() == HostAction::Exportar) inboundClicked();
}

void WindowLogic::closing() {
  if (!hosted()) return;
  try {
    // A failure to write the report is shown, but it does not keep the window from closing.
    WriteOutcomeReport(setup_.programFolder, outcome_);
  } catch (const std::exception& error) {
    window_.showError(ShownMessage(error.what()));
  }
}

std::optional<fs::path> WindowLogic::exchangeFileToConvert() {
  const std::optional<fs::path> confirmed = window_.askForFile(ArchivoXML_);
  // A cancelled dialog converts nothing, not even a file confirmed before.
  if (!confirmed) {
    reportMissingFile(messages::kNoExisteArchivo);
    return std::nullopt;
  }
  // The confirmed path is kept even when the file turns out not to exist, so the next dialog
  // offers it again.
  ArchivoXML_ = *confirmed;
  if (!IsExistingFile(ArchivoXML_)) {
    reportMissingFile(messages::kNoExisteArchivo);
    return std::nullopt;
  }
  return ArchivoXML_;
}

void WindowLogic::reportMissingFile(const std::string& message) {
  window_.showMessage(message);
  // When hosted, a missing file ends the session: the outcome becomes kOutcomeNoFile and the
  // window closes, after which closing() writes that outcome.
  if (!hosted()) return;
  outcome_ = kOutcomeNoFile;
  window_.closeWindow();
}

void WindowLogic::inboundClicked() {
  const std::optional<fs::path> document = exchangeFileToConvert();
  if (!document) return;
  // runConversion calls the lambda before inboundClicked returns, so the captured reference to
  // document stays valid throughout.
  runConversion([this, &document] {
    const inbound::InboundRequest request{*document, setup_.tableFolder,
                                          FileInFolder(setup_.programFolder, kLevelTableName)};
    inbound::InboundResult result;
    {
      const BusyWindow busy(window_);
      RunProgress progress(window_, setup_.clock);
      InboundAsker asker(window_, progress);
      result = inbound::RunInbound(request, asker);
    }
    // This is stored only when RunInbound returns. A run that throws leaves the previous plan code
    // in place.
    PlantillaElegida_ = result.chosenPlan;
    return InboundDetails(result, setup_.tableFolder);
  });
}

void WindowLogic::outboundClicked() {
  const std::optional<fs::path> document = exchangeFileToConvert();
  if (!document) return;
  runConversion([this, &document] {
    const outbound::OutboundRequest request{*document, setup_.tableFolder, std::nullopt};
    const BusyWindow busy(window_);
    RunProgress progress(window_, setup_.clock);
    // The core reports finished teachers and waiting through plain callables, which forward to the
    // same RunProgress that drives the strip.
    const auto teacherDone = [&progress](std::size_t done, std::size_t total) { progress.teachersDone(done, total); };
    const auto waiting = [&progress] { progress.waitingForTableFolder(); };
    return OutboundDetails(outbound::RunOutbound(request, teacherDone, waiting));
  });
}

template <typename Conversion>
void WindowLogic::runConversion(Conversion conversion) {
  RunDetails details;
  try {
    details = conversion();
  } catch (const RunStopped& stop) {
    // A stop for a missing document ends like a cancelled file dialog, closing a hosted window.
    // Any other stop is shown as a plain message and leaves the outcome unchanged.
    if (stop.reason() == StopReason::MissingDocument) {
      reportMissingFile(ShownMessage(stop.what()));
    } else {
      window_.showMessage(ShownMessage(stop.what()));
    }
    return;
  } catch (const std::exception& error) {
    window_.showError(ShownMessage(error.what()));
    return;
  } catch (...) {
    window_.showError(kUnexpectedError);
    return;
  }
  // This is reached only when the conversion returned, so outcome_ becomes kOutcomeCompleted only
  // for a completed run.
  finishRun(details);
}

void WindowLogic::finishRun(const RunDetails& details) {
  outcome_ = kOutcomeCompleted;
  window_.showCompleted(CompletedText(details), DetailsText(details));
  // After one completed run both conversion buttons stay disabled; nothing in this class enables
  // them again.
  conversionsEnabled_ = false;
  window_.enableConversions(false);
  if (hosted()) window_.closeWindow();
}

void WindowLogic::helpClicked() { openHelp(std::nullopt, true); }

// F1 opens context kHelpContext. When pressed inside a message box, a failure to open help is not
// reported.
void WindowLogic::helpKeyPressed(bool insideMessageBox) { openHelp(kHelpContext, !insideMessageBox); }

void WindowLogic::openHelp(std::optional<int> context, bool problemShown) {
  const fs::path helpFile = FileInFolder(setup_.programFolder, kHelpFileName);
  const std::optional<std::string> problem = window_.openHelp(helpFile, context);
  if (problem && problemShown) window_.showError(*problem);
}

}  // namespace enlazora::desktop
