#pragma once
// The program's message loops: the main window's, and the modal one of the
// day-template dialog. Both give F1 to help and the keyboard to the window's
// controls (Tab, Enter, mnemonics).
#include <windows.h>

#include <functional>

namespace enlazora::winapp {

// Runs until finished() holds after a message, or until WM_QUIT (which is
// posted again for the loop outside, when nested). Gives the exit code of
// WM_QUIT, 0 otherwise.
int RunMessages(HWND window, const std::function<bool()>& finished, const std::function<void()>& onHelpKey);

}  // namespace enlazora::winapp
