/*
 * Formats a moment as its short date, a space and its long time, then passes that through
 * Utf8ToAnsi.
 */
#include "outbound/HeaderDate.h"

#include "platform/LocalTime.h"
#include "text/Windows1252.h"

namespace enlazora::outbound {

std::string FechaText(const std::tm& moment) {
  return text::Utf8ToAnsi(platform::ShortDateText(moment) + " " + platform::LongTimeText(moment));
}

}  // namespace enlazora::outbound
