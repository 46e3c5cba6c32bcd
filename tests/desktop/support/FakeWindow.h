#pragma once
// A front end that the test answers for: it records what the window's logic
// shows and asks, and closing it runs the logic's close handler as a real
// window does.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "desktop/WindowLogic.h"
#include "desktop/WindowSide.h"
#include "desktop/support/WindowFolders.h"

namespace enlazora::testing {

class FakeWindow : public desktop::WindowSide {
 public:
  // Answers of the file dialog in order; none left means "cancelled".
  std::deque<std::optional<std::filesystem::path>> files;
  bool hostExists = true;
  std::string dayPlan;  // the combo box's text when the dialog closes
  std::function<void()> whileDayPlan;
  std::optional<std::string> helpProblem;

  std::optional<std::uint32_t> embeddedIn;
  std::vector<std::filesystem::path> offered;  // by each file dialog
  std::vector<std::string> messages;           // messages and completed runs
  std::vector<std::string> errors;
  std::vector<std::string> details;            // of each completed run
  std::vector<std::filesystem::path> dayPlanDocuments;
  std::vector<std::string> progress;
  std::vector<std::pair<std::filesystem::path, std::optional<int>>> helpOpened;
  bool busy = false;
  bool conversionsEnabled = true;
  bool closed = false;
  std::function<void()> onClose;

  bool embedInHost(std::uint32_t hostHandle) override {
    embeddedIn = hostHandle;
    return hostExists;
  }
  std::optional<std::filesystem::path> askForFile(const std::filesystem::path& offeredFile) override {
    offered.push_back(offeredFile);
    if (files.empty()) return std::nullopt;
    auto answer = std::move(files.front());
    files.pop_front();
    return answer;
  }
  void showMessage(const std::string& text) override { messages.push_back(text); }
  void showError(const std::string& text) override { errors.push_back(text); }
  void showCompleted(const std::string& text, const std::string& runDetails) override {
    messages.push_back(text);
    details.push_back(runDetails);
  }
  std::string chooseDayPlan(const std::filesystem::path& document) override {
    dayPlanDocuments.push_back(document);
    if (whileDayPlan) whileDayPlan();
    return dayPlan;
  }
  void setBusy(bool isBusy) override { busy = isBusy; }
  void enableConversions(bool enabled) override { conversionsEnabled = enabled; }
  void closeWindow() override {
    closed = true;
    if (onClose) onClose();
  }
  void showProgress(const std::string& text) override { progress.push_back(text); }
  std::optional<std::string> openHelp(const std::filesystem::path& helpFile, std::optional<int> context) override {
    helpOpened.emplace_back(helpFile, context);
    return helpProblem;
  }
};

// A window's logic with its fake front end, working in its own folders.
struct LogicBench : WindowFolders {
  FakeWindow window;
  std::unique_ptr<desktop::WindowLogic> logic;
  desktop::SteadyClock clock = [] { return std::chrono::steady_clock::now(); };

  // A clock that moves on by `step` each time it is read.
  void clockStepping(std::chrono::milliseconds step) {
    clock = [step, now = std::chrono::steady_clock::time_point()]() mutable { return now += step; };
  }

  // Creates the window's logic for these arguments, as a front end does when
  // its window is created.
  desktop::WindowLogic& create(std::vector<std::string> arguments = {}) {
    logic = std::make_unique<desktop::WindowLogic>(
        desktop::WindowSetup{std::move(arguments), programFolder(), tables(), clock}, window);
    window.onClose = [this] { logic->closing(); };
    logic->created();
    return *logic;
  }
  std::string iniText() const { return std::filesystem::exists(ini()) ? ReadBytes(ini()) : std::string(); }
};

}  // namespace enlazora::testing
