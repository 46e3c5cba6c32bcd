#pragma once
// Where the windows go on the screen: the main window's frame (caption and
// borders included) centred in the screen's work area, and the day-template
// dialog at its designed place, moved only as far as it takes to keep its
// whole frame on the screen (at high dots per inch the designed place is near
// the edge).
namespace enlazora::desktop {

struct ScreenRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ScreenRect&) const = default;
};

struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// The designed place of the day-template dialog's frame.
inline constexpr ScreenPoint kPlansDesignedPlace{368, 228};

// The frame's top-left corner that centres a frame of that size.
ScreenPoint CentredFrame(const ScreenRect& workArea, int frameWidth, int frameHeight);

// The frame's top-left corner nearest to `frame`'s that keeps it inside the
// work area (its top-left corner first, when it is larger than the area).
ScreenPoint KeptOnScreen(const ScreenRect& frame, const ScreenRect& workArea);

}  // namespace enlazora::desktop
