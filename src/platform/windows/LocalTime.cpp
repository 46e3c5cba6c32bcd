/*
 * Converts a time_t to local broken-down time and formats its date and time through the user's
 * Windows locale settings, returning UTF-8.
 */
#include "platform/LocalTime.h"

#include <windows.h>

#include "platform/windows/WideText.h"

namespace enlazora::platform {
namespace {

SYSTEMTIME SystemTimeOf(const std::tm& moment) {
  SYSTEMTIME time{};
  // tm counts years from 1900 and months from 0, while SYSTEMTIME counts both as written;
  // milliseconds stay 0.
  time.wYear = static_cast<WORD>(moment.tm_year + 1900);
  time.wMonth = static_cast<WORD>(moment.tm_mon + 1);
  time.wDayOfWeek = static_cast<WORD>(moment.tm_wday);
  time.wDay = static_cast<WORD>(moment.tm_mday);
  time.wHour = static_cast<WORD>(moment.tm_hour);
  time.wMinute = static_cast<WORD>(moment.tm_min);
  time.wSecond = static_cast<WORD>(moment.tm_sec);
  return time;
}

}  // namespace

std::tm LocalTime(std::time_t moment) {
  std::tm local{};
  localtime_s(&local, &moment);
  return local;
}

std::string ShortDateText(const std::tm& moment) {
  const SYSTEMTIME time = SystemTimeOf(moment);
  wchar_t buffer[128] = {};
  // A failure, such as text longer than 127 characters, returns an empty string.
  if (GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, buffer, 128) == 0) return {};
  return Narrow(buffer);
}

std::string LongTimeText(const std::tm& moment) {
  const SYSTEMTIME time = SystemTimeOf(moment);
  wchar_t buffer[128] = {};
  if (GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &time, nullptr, buffer, 128) == 0) return {};
  return Narrow(buffer);
}

}  // namespace enlazora::platform
