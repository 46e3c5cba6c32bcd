// Where the windows go on the screen.
#include <gtest/gtest.h>

#include "desktop/WindowPlacement.h"

namespace enlazora::desktop {
namespace {

TEST(WindowPlacement, TheFrameIsCentred) {
  // The client area 632 x 266 in a frame with a 23-pixel caption and 3-pixel
  // borders: the frame, not the client area, is centred.
  EXPECT_EQ(CentredFrame({0, 0, 1024, 768}, 638, 292), (ScreenPoint{193, 238}));
  // A work area that does not start at the screen's corner (a panel above).
  EXPECT_EQ(CentredFrame({0, 30, 1024, 738}, 638, 292), (ScreenPoint{193, 253}));
}

TEST(WindowPlacement, TheDialogIsKeptOnTheScreen) {
  const struct {
    const char* name;
    ScreenRect frame;
    ScreenRect workArea;
    ScreenPoint kept;
  } cases[] = {
      {"designed place fits", {368, 228, 378, 269}, {0, 0, 1024, 768}, {368, 228}},
      // At 144 dpi a 1024 x 768 screen is 683 x 512 in the window's units.
      {"past the right and bottom edges", {368, 228, 378, 269}, {0, 0, 683, 512}, {305, 228}},
      {"past the bottom only", {368, 228, 378, 269}, {0, 0, 800, 480}, {368, 211}},
      {"work area below a panel", {368, 0, 378, 269}, {0, 30, 1024, 738}, {368, 30}},
      {"larger than the screen keeps its corner on it", {368, 228, 378, 269}, {0, 0, 300, 200}, {0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(KeptOnScreen(c.frame, c.workArea), c.kept) << c.name;
}

}  // namespace
}  // namespace enlazora::desktop
