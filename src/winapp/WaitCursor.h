#pragma once
// The hourglass over the program's windows while a run works. The windows
// answer WM_SETCURSOR with CurrentCursor() while Waiting().
#include <windows.h>

namespace enlazora::winapp {

void SetWaiting(bool waiting);
bool Waiting();
HCURSOR CurrentCursor();

}  // namespace enlazora::winapp
