// A stand-in for the host timetabling program: it opens a window and starts
// the converter as the host does, "enlazora.exe ACTION HANDLE", with the
// handle of its own window in hexadecimal (or the handle text given). While
// the converter runs it writes to its log, one line each time it changes:
//   window: where the converter's main window is (parent, frame, place, size)
//   box: the title and texts of each dialog or message box the converter shows
// and at the end the converter's exit code and what Horalix.ini beside it
// holds under Transformadores / Transformado. Closing the host's window first
// closes the converter's, as a host does. ACTION "-" starts the converter
// without arguments.
// Usage: stand_in_host.exe LOG ENLAZORA ACTION [HANDLE_TEXT]
#include <windows.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

FILE* logFile = nullptr;
HWND hostWindow = nullptr;
PROCESS_INFORMATION converter{};
std::wstring iniFile;
std::wstring lastWindowState;
std::map<HWND, std::wstring> boxesSeen;  // the last line written for each box

void Log(const std::wstring& line) {
  const std::wstring text = line + L"\n";
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), length, nullptr, nullptr);
  std::fwrite(utf8.data(), 1, utf8.size(), logFile);
  std::fflush(logFile);
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

std::wstring TextOf(HWND window) {
  wchar_t text[1024] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 1000, &copied);
  return text;
}

DWORD ProcessOf(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

// The converter's main window, wherever it is: inside the host or on its own.
HWND FindConverterWindow() {
  HWND found = nullptr;
  EnumChildWindows(
      hostWindow,
      [](HWND window, LPARAM result) -> BOOL {
        if (ClassOf(window) != L"TMForm") return TRUE;
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  if (!found) {
    HWND top = nullptr;
    while ((top = FindWindowExW(nullptr, top, L"TMForm", nullptr)) != nullptr) {
      if (ProcessOf(top) == converter.dwProcessId) return top;
    }
  }
  return found;
}

// How many of the window's two conversion buttons ("Aceptar") are enabled.
int EnabledConversionButtons(HWND window) {
  int enabled = 0;
  EnumChildWindows(
      window,
      [](HWND control, LPARAM count) -> BOOL {
        if (TextOf(control) == L"Aceptar" && IsWindowEnabled(control)) ++*reinterpret_cast<int*>(count);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&enabled));
  return enabled;
}

void ReportWindow() {
  HWND window = FindConverterWindow();
  std::wstring state = L"window: none";
  if (window) {
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    RECT area;
    GetWindowRect(window, &area);
    MapWindowPoints(nullptr, GetParent(window) ? GetParent(window) : nullptr, reinterpret_cast<POINT*>(&area), 2);
    state = L"window: parent=" + std::wstring(GetParent(window) == hostWindow ? L"host" : L"other") +
            L" root=" + std::wstring(GetAncestor(window, GA_ROOT) == hostWindow ? L"host" : L"own") +
            L" child=" + std::to_wstring((style & WS_CHILD) != 0) +
            L" caption=" + std::to_wstring((style & WS_CAPTION) == WS_CAPTION) +
            L" frame=" + std::to_wstring((style & (WS_THICKFRAME | WS_DLGFRAME | WS_BORDER)) != 0) +
            L" visible=" + std::to_wstring(IsWindowVisible(window) != FALSE) +
            L" other_process=" + std::to_wstring(ProcessOf(window) != GetCurrentProcessId()) +
            L" conversions=" + std::to_wstring(EnabledConversionButtons(window)) +
            L" x=" + std::to_wstring(area.left) + L" y=" + std::to_wstring(area.top) +
            L" w=" + std::to_wstring(area.right - area.left) + L" h=" + std::to_wstring(area.bottom - area.top);
  }
  if (state != lastWindowState) Log(state);
  lastWindowState = state;
}

// Each visible top-level window of the converter other than its main window,
// with the texts of its controls, each time they change.
void ReportBoxes() {
  EnumWindows(
      [](HWND window, LPARAM) -> BOOL {
        if (ProcessOf(window) != converter.dwProcessId || !IsWindowVisible(window)) return TRUE;
        if (ClassOf(window) == L"TMForm") return TRUE;
        std::wstring line = L"box: " + TextOf(window);
        EnumChildWindows(
            window,
            [](HWND control, LPARAM texts) -> BOOL {
              const std::wstring cls = ClassOf(control);
              if (cls == L"Static" || cls == L"STATIC") {
                const std::wstring text = TextOf(control);
                if (!text.empty()) *reinterpret_cast<std::wstring*>(texts) += L" | " + text;
              }
              return TRUE;
            },
            reinterpret_cast<LPARAM>(&line));
        std::wstring& seen = boxesSeen[window];
        if (seen != line) Log(line);
        seen = line;
        return TRUE;
      },
      0);
}

void Finish() {
  DWORD code = 0;
  GetExitCodeProcess(converter.hProcess, &code);
  Log(L"exit: " + std::to_wstring(code));
  wchar_t value[64] = {};
  GetPrivateProfileStringW(L"Transformadores", L"Transformado", L"(none)", value, 64, iniFile.c_str());
  Log(L"ini: " + std::wstring(value));
  PostQuitMessage(0);
}

LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) {
    ReportWindow();
    ReportBoxes();
    if (WaitForSingleObject(converter.hProcess, 0) == WAIT_OBJECT_0) {
      KillTimer(window, 1);
      Finish();
    }
    return 0;
  }
  if (message == WM_CLOSE) {
    // The host's window goes: the converter's window inside it is closed
    // first, and the host ends when the converter has.
    Log(L"host closing");
    if (HWND converterWindow = FindConverterWindow()) PostMessageW(converterWindow, WM_CLOSE, 0, 0);
    return 0;
  }
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) {
    std::fputs("usage: stand_in_host LOG ENLAZORA ACTION [HANDLE_TEXT]\n", stderr);
    return 2;
  }
  logFile = _wfopen(argv[1], L"wb");
  if (!logFile) return 2;
  const std::wstring program = argv[2];
  iniFile = program.substr(0, program.find_last_of(L"\\/") + 1) + L"Horalix.ini";

  WNDCLASSW hostClass{};
  hostClass.lpfnWndProc = HostProcedure;
  hostClass.hInstance = GetModuleHandleW(nullptr);
  hostClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  hostClass.lpszClassName = L"HoralixStandIn";
  RegisterClassW(&hostClass);
  hostWindow = CreateWindowExW(0, L"HoralixStandIn", L"Horalix (anfitri\u00f3n de pruebas)",
                               WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 700, 340, nullptr, nullptr,
                               hostClass.hInstance, nullptr);

  wchar_t handle[32];
  swprintf(handle, 32, L"%llX", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hostWindow)));
  const std::wstring handleText = argc > 4 ? argv[4] : handle;
  const std::wstring action = argv[3];
  std::wstring command = L"\"" + program + L"\"";
  if (action != L"-") command += L" " + action + L" " + handleText;
  Log(L"host: " + std::wstring(handle));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &converter)) {
    Log(L"start failed: " + std::to_wstring(GetLastError()));
    return 1;
  }
  SetTimer(hostWindow, 1, 100, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  std::fclose(logFile);
  return 0;
}
