/*
 * C-locale form with a two-digit year: 2024, 3, 5, 14, 7, 9 gives "03/05/24 14:07:09".
 */
#include <cstdio>

#include "support/TestSupport.h"

namespace enlazora::testing {

std::string FechaWhereTestsRun(int year, int month, int day, int hour, int minute, int second) {
  char text[64];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d:%02d", month, day, year % 100, hour, minute, second);
  return text;
}

}  // namespace enlazora::testing
