/*
 * US English form with a 12-hour clock: 2024, 3, 5, 0, 7, 9 gives "3/5/2024 12:07:09 AM".
 */
#include <cstdio>

#include "support/TestSupport.h"

namespace enlazora::testing {

std::string FechaWhereTestsRun(int year, int month, int day, int hour, int minute, int second) {
  char text[64];
  // Hours 0 and 12 both show as 12.
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d %s", month, day, year, hour12, minute, second,
                hour < 12 ? "AM" : "PM");
  return text;
}

}  // namespace enlazora::testing
