#pragma once
// What the day-template dialog shows and hands back: the plan codes of the
// document, the name, dates and time-slot labels of the plan whose code the
// combo box holds, and the chosen code. Texts in and out are UTF-8; codes
// match exactly, without trimming or regard to anything but their text.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/WindowTexts.h"
#include "formats/xml/ExchangeDocument.h"

namespace enlazora::desktop {

struct DayPlanDetails {
  std::string name = kNoPlanDetail;
  std::string start = kNoPlanDetail;
  std::string end = kNoPlanDetail;
  std::vector<std::string> slotLabels;  // in document order
};

class DayPlanChoice {
 public:
  // No plans: every code shows "-" and no slots.
  DayPlanChoice() = default;
  // The day plans and time slots of the document; raises an exception with a
  // Spanish message when the document cannot be read.
  static DayPlanChoice Load(const std::filesystem::path& document);

  // The plan codes in document order, repeated codes included.
  std::vector<std::string> codes() const;
  // Of several plans with the code, the last one's name and dates.
  DayPlanDetails detailsOf(std::string_view code) const;

 private:
  std::vector<formats::Record> plans_;
  std::vector<formats::Record> slots_;
};

// The combo box's text as the run takes it: Windows-1252, without the
// characters of code 32 or below around it.
std::string ChosenPlanCode(std::string_view comboText);

}  // namespace enlazora::desktop
