/*
 * Runs a nested or main message loop that sends F1 to a callback and Tab, Enter and Escape to
 * dialog navigation, for the given window and its children only.
 */
#include "winapp/MessageLoop.h"

namespace enlazora::winapp {

int RunMessages(HWND window, const std::function<bool()>& finished, const std::function<void()>& onHelpKey) {
  MSG message;
  while (!finished()) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    // GetMessageW returns -1 on failure.
    if (got == -1) return -1;
    if (got == 0) {
      PostQuitMessage(static_cast<int>(message.wParam));  // for the loop outside, when nested
      return static_cast<int>(message.wParam);
    }
    // IsWindow covers a window that was destroyed meanwhile. Messages for other windows, such as
    // unowned dialogs, skip F1 and dialog handling.
    const bool forWindow = IsWindow(window) && (message.hwnd == window || IsChild(window, message.hwnd));
    if (message.message == WM_KEYDOWN && message.wParam == VK_F1 && forWindow) {
      onHelpKey();
      continue;
    }
    if (forWindow && IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

}  // namespace enlazora::winapp
