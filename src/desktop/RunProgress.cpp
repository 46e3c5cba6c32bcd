/*
 * Turns the progress the core reports into the bottom strip's text, but holds the text back until
 * the run has lasted kProgressShownAfter since construction. Every report still calls
 * WindowSide::showProgress, with an empty text while the run is young, so the front end repaints
 * at each step. The destructor empties the strip however the run ends.
 */
#include "desktop/RunProgress.h"

#include <array>

#include "desktop/WindowSide.h"

namespace enlazora::desktop {
namespace {

constexpr std::array<const char*, kInboundSteps> kInboundStepNames = {
    "materias",          "actividades",      "profesores",
    "dependencias",      "cursos y unidades", "materias de cada unidad",
    "jornadas, tramos horarios y periodos",
};

}  // namespace

std::string InboundStepText(std::size_t step) {
  // Steps outside 1 to kInboundSteps get an empty name, so step 9 gives "Paso 9 de 7: " instead of
  // indexing past the array. Step 0 is also caught here, before step - 1 could wrap around.
  const std::string name = step >= 1 && step <= kInboundSteps ? kInboundStepNames[step - 1] : "";
  return "Paso " + std::to_string(step) + " de " + std::to_string(kInboundSteps) + ": " + name;
}

std::string TeachersDoneText(std::size_t done, std::size_t total) {
  return "Profesores: " + std::to_string(done) + " de " + std::to_string(total);
}

RunProgress::RunProgress(WindowSide& window, SteadyClock clock)
    : window_(window), clock_(std::move(clock)), start_(clock_()) {}

RunProgress::~RunProgress() { window_.showProgress(std::string()); }

void RunProgress::inboundStep(std::size_t step) { show(InboundStepText(step)); }

void RunProgress::teachersDone(std::size_t done, std::size_t total) { show(TeachersDoneText(done, total)); }

void RunProgress::waitingForTableFolder() { show(kWaitingForTableFolder); }

void RunProgress::show(const std::string& text) {
  // Time is measured from the clock reading taken at construction. With the default 1000 ms, a
  // report at 999 ms shows nothing and a report at 1000 ms shows the text.
  const bool longRun = clock_() - start_ >= kProgressShownAfter;
  window_.showProgress(longRun ? text : std::string());
}

}  // namespace enlazora::desktop
