#pragma once
// The local calendar and the user's regional formats for dates and times.
#include <ctime>
#include <string>

namespace enlazora::platform {

// The moment in the local time zone.
std::tm LocalTime(std::time_t moment);

// The user's short date format and long time format applied to a moment, as
// UTF-8: on Windows the regional settings; elsewhere %x and %X of the
// program's LC_TIME locale.
std::string ShortDateText(const std::tm& moment);
std::string LongTimeText(const std::tm& moment);

}  // namespace enlazora::platform
