#pragma once
// Routes a window's messages to the object that created it: the object comes
// with WM_NCCREATE (the last argument of CreateWindowExW), learns its window
// and is kept in the window's user data; its handle() answers every message
// from then on.
#include <windows.h>

namespace enlazora::winapp {

// Form has a member `HWND window_` and `LRESULT handle(UINT, WPARAM, LPARAM)`,
// and befriends this procedure.
template <class Form>
LRESULT CALLBACK RoutedWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  return self->handle(message, wParam, lParam);
}

// Registers the window class of a form, once however often it is asked: its
// messages go to the form through RoutedWindowProcedure<Form>, its background
// is the button face colour.
void RegisterFormClass(HINSTANCE instance, const wchar_t* className, WNDPROC procedure, HICON icon = nullptr);

}  // namespace enlazora::winapp
