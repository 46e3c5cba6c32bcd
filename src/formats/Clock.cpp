/*
 * Supplies the current local time, or else a fixed moment taken from the ENLAZORA_RELOJ
 * environment variable or set through SetFixedClock. The fixed moment lives in one function-local
 * static, which reads the environment only once, on first use. A later SetFixedClock therefore
 * overrides the variable, and setting it to nullopt sends Now back to the real clock.
 */
#include "formats/Clock.h"

#include <cstdio>
#include <cstdlib>

#include "platform/LocalTime.h"

namespace enlazora::formats {
namespace {
std::optional<std::tm>& fixedMoment() {
  static std::optional<std::tm> moment = [] {
    const char* fromEnvironment = std::getenv("ENLAZORA_RELOJ");
    return fromEnvironment ? ParseMoment(fromEnvironment) : std::nullopt;
  }();
  return moment;
}
}  // namespace

std::tm Now() {
  if (const auto& fixed = fixedMoment()) return *fixed;
  const std::time_t now = std::time(nullptr);
  return platform::LocalTime(now);
}

void SetFixedClock(std::optional<std::tm> moment) { fixedMoment() = moment; }

std::optional<std::tm> ParseMoment(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  // Exactly six conversions are required. A seventh match into tail means text follows the
  // seconds, and the input is rejected; fewer than six fields is rejected too.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail) != 6)
    return std::nullopt;
  // Only ranges are checked, not the length of the month, so day 31 passes for any month. A second
  // of 60 is allowed.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  std::tm moment{};
  moment.tm_year = year - 1900;
  moment.tm_mon = month - 1;
  moment.tm_mday = day;
  moment.tm_hour = hour;
  moment.tm_min = minute;
  moment.tm_sec = second;
  // tm_isdst -1 lets mktime work out daylight saving itself.
  moment.tm_isdst = -1;
  std::tm normalised = moment;
  std::mktime(&normalised);  // fills in the day of the week for formatting
  // Only the weekday and the day of the year are taken from the normalised copy. The returned
  // fields keep the values as written, so 31 April is not moved to 1 May.
  moment.tm_wday = normalised.tm_wday;
  moment.tm_yday = normalised.tm_yday;
  return moment;
}

}  // namespace enlazora::formats
