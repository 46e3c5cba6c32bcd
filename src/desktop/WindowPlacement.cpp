#include "desktop/WindowPlacement.h"

#include <algorithm>

namespace enlazora::desktop {
namespace {

// The start of a span of `length` nearest to `start` within the area's span.
int KeptWithin(int start, int length, int areaStart, int areaLength) {
  return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

}  // namespace

ScreenPoint CentredFrame(const ScreenRect& workArea, int frameWidth, int frameHeight) {
  return {workArea.left + (workArea.width - frameWidth) / 2, workArea.top + (workArea.height - frameHeight) / 2};
}

ScreenPoint KeptOnScreen(const ScreenRect& frame, const ScreenRect& workArea) {
  return {KeptWithin(frame.left, frame.width, workArea.left, workArea.width),
          KeptWithin(frame.top, frame.height, workArea.top, workArea.height)};
}

}  // namespace enlazora::desktop
