/*
 * Reads the day plans and time slots of an exchange document for the day-template dialog and
 * answers in UTF-8: the list of plan codes, and for one code its name, dates and slot labels. Each
 * value is converted from Windows-1252 when it is read, so codes are compared in their UTF-8 form.
 */
#include "desktop/DayPlanChoice.h"

#include "formats/xml/StreamedDocument.h"
#include "text/Clipper.h"
#include "text/Windows1252.h"

namespace enlazora::desktop {
namespace {

constexpr const char* kPlansBlock = "JORNADAS_ESCOLARES";
constexpr const char* kSlotsBlock = "TRAMOS_HORARIOS";

// Value positions of a day plan and of a time slot.
constexpr std::size_t kPlanCode = 0;
constexpr std::size_t kPlanName = 1;
constexpr std::size_t kPlanStart = 2;
constexpr std::size_t kPlanEnd = 3;
constexpr std::size_t kSlotLabel = 1;
constexpr std::size_t kSlotPlanCode = 4;

std::string Shown(const formats::Record& record, std::size_t position) {
  return text::AnsiToUtf8(record.value(position));
}

}  // namespace

DayPlanChoice DayPlanChoice::Load(const std::filesystem::path& document) {
  // Only the two blocks the dialog shows are kept of its own copy.
  const auto read = formats::StreamedDocument::load(document, {kPlansBlock, kSlotsBlock});
  DayPlanChoice choice;
  choice.plans_ = read.records(kPlansBlock);
  choice.slots_ = read.records(kSlotsBlock);
  return choice;
}

std::vector<std::string> DayPlanChoice::codes() const {
  std::vector<std::string> codes;
  for (const formats::Record& plan : plans_) codes.push_back(Shown(plan, kPlanCode));
  return codes;
}

DayPlanDetails DayPlanChoice::detailsOf(std::string_view code) const {
  DayPlanDetails details;
  for (const formats::Record& plan : plans_) {
    // There is no break, so with repeated codes the last match overwrites the earlier ones; a code
    // with no plan keeps the "-" defaults.
    if (Shown(plan, kPlanCode) != code) continue;
    details.name = Shown(plan, kPlanName);
    details.start = Shown(plan, kPlanStart);
    details.end = Shown(plan, kPlanEnd);
  }
  for (const formats::Record& slot : slots_) {
    // Slots are matched by their plan code alone, so a code's slots are listed even when no plan
    // carries that code.
    if (Shown(slot, kSlotPlanCode) == code) details.slotLabels.push_back(Shown(slot, kSlotLabel));
  }
  return details;
}

std::string ChosenPlanCode(std::string_view comboText) {
  return text::TrimControlAndBlanks(text::Utf8ToAnsi(comboText));
}

}  // namespace enlazora::desktop
