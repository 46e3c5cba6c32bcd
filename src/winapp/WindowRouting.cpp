/*
 * Registers a form's window class once per instance and class name. A later request finds the
 * class through GetClassInfoExW and returns without registering it again.
 */
#include "winapp/WindowRouting.h"

namespace enlazora::winapp {

void RegisterFormClass(HINSTANCE instance, const wchar_t* className, WNDPROC procedure, HICON icon) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // When the class is already registered, the earlier procedure and icon stay in effect.
  if (GetClassInfoExW(instance, className, &windowClass)) return;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = icon;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A system colour index plus one is how a window class names a system-colour background brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className;
  RegisterClassExW(&windowClass);
}

}  // namespace enlazora::winapp
