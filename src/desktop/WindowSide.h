#pragma once
// What the window's logic asks of a front end: each front end (the Qt window,
// the native Windows window) draws the window and its dialogs and answers
// these; everything it decides is in WindowLogic. Texts are UTF-8.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace enlazora::desktop {

class WindowSide {
 public:
  virtual ~WindowSide() = default;

  // Makes the window a frameless child of the host's window with that handle;
  // false, leaving the window framed, when no such window exists.
  virtual bool embedInHost(std::uint32_t hostHandle) = 0;

  // The file dialog (title "Archivo XML", filter "*.xml", default extension
  // "xml") offering the file last confirmed (empty: none). The confirmed file
  // as a full path, nothing when cancelled.
  virtual std::optional<std::filesystem::path> askForFile(const std::filesystem::path& offered) = 0;

  // A modal message box with one acknowledging button, captioned "Enlazora".
  virtual void showMessage(const std::string& text) = 0;
  // The same for an error that stopped something (with the error icon).
  virtual void showError(const std::string& text) = 0;
  // A completed run: the message with its details as the box's detailed text.
  virtual void showCompleted(const std::string& text, const std::string& details) = 0;

  // The day-template dialog over the document, shown modally; the text of
  // its combo box when it closed, however it closed.
  virtual std::string chooseDayPlan(const std::filesystem::path& document) = 0;

  // The hourglass for the whole program while busy.
  virtual void setBusy(bool busy) = 0;
  virtual void enableConversions(bool enabled) = 0;
  // Closes the window (the front end then calls WindowLogic::closing).
  virtual void closeWindow() = 0;

  // Called while a run works: shows the text in the bottom strip (empty:
  // none) and repaints what is due, taking no input.
  virtual void showProgress(const std::string& text) = 0;

  // Opens the help file at the context (nothing: its table of contents); a
  // Spanish message when it could not be opened.
  virtual std::optional<std::string> openHelp(const std::filesystem::path& helpFile, std::optional<int> context) = 0;
};

}  // namespace enlazora::desktop
