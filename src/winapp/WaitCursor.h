#pragma once
// The hourglass over the program's windows while this object lives; the
// arrow again however the scope is left. The windows answer WM_SETCURSOR
// with CurrentCursor().
#include <windows.h>

namespace enlazora::winapp {

// Whether a run holds the hourglass now.
bool Waiting();
HCURSOR CurrentCursor();

class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace enlazora::winapp
