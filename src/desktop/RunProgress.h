#pragma once
// Signs of life while a run works: the window repaints at every step the core
// reports, and once the run has taken longer than about a second the bottom
// strip says which step is running (inbound), how many teachers are done
// (outbound) or that the run waits for another one to let go of the tables.
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace enlazora::desktop {

class WindowSide;

using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;

inline constexpr std::chrono::milliseconds kProgressShownAfter{1000};
inline constexpr std::size_t kInboundSteps = 7;

// "Paso 3 de 7: profesores" for the inbound steps numbered from 1.
std::string InboundStepText(std::size_t step);
// "Profesores: 12 de 150".
std::string TeachersDoneText(std::size_t done, std::size_t total);
// While another conversion holds the table folder.
inline constexpr const char* kWaitingForTableFolder =
    "Esperando a que termine otra conversión que trabaja con las tablas de Horalix…";

class RunProgress {
 public:
  RunProgress(WindowSide& window, SteadyClock clock);
  // The strip is emptied when the run ends, however it ends.
  ~RunProgress();
  RunProgress(const RunProgress&) = delete;
  RunProgress& operator=(const RunProgress&) = delete;

  void inboundStep(std::size_t step);
  void teachersDone(std::size_t done, std::size_t total);
  void waitingForTableFolder();

 private:
  void show(const std::string& text);

  WindowSide& window_;
  SteadyClock clock_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace enlazora::desktop
