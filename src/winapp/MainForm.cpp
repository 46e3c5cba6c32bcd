#include "winapp/MainForm.h"

#include <exception>
#include <system_error>

#include "desktop/OutcomeReport.h"
#include "desktop/ProgramFiles.h"
#include "formats/Messages.h"
#include "formats/RunStopped.h"
#include "inbound/InboundRun.h"
#include "outbound/OutboundRun.h"
#include "winapp/Controls.h"
#include "winapp/Fonts.h"
#include "winapp/Gradient.h"
#include "winapp/Help.h"
#include "winapp/MessageLoop.h"
#include "winapp/Plantillas.h"
#include "winapp/SystemDialogs.h"
#include "winapp/WaitCursor.h"
#include "winapp/WideText.h"

namespace enlazora::winapp {
namespace {

constexpr const wchar_t* kWindowClass = L"TMForm";
constexpr int kClientWidth = 632;
constexpr int kClientHeight = 266;
constexpr DWORD kFramedStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS;
constexpr DWORD kFramedExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

constexpr int kBExportar = 101;
constexpr int kBImportar = 102;
constexpr int kBClose = 103;
constexpr int kButton1 = 104;

// The panels: bottom strip, left (inbound) and right (outbound).
constexpr RECT kDraw3D1 = Box(0, 168, 633, 97);
constexpr RECT kDraw3D2 = Box(1, 0, 315, 169);
constexpr RECT kDraw3D3 = Box(316, 0, 317, 169);
constexpr COLORREF kGold = RGB(0xF9, 0xD3, 0x7D);
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kPeach = RGB(0xFF, 0xEE, 0xDD);
const GradientPanel kPanels[] = {
    {kDraw3D1, RGB(0xC2, 0xCD, 0xFE), RGB(0xCF, 0xF2, 0xFE), RGB(0xCC, 0xD8, 0xE6)},
    {kDraw3D2, kGold, kWhite, kPeach},
    {kDraw3D3, kGold, kWhite, kPeach},
};

// The day-plan choice of the inbound run goes to the day-template dialog.
class DayPlanChooser : public inbound::InboundInteraction {
 public:
  DayPlanChooser(HWND owner, std::function<void()> onHelpKey) : owner_(owner), onHelpKey_(std::move(onHelpKey)) {}
  std::string chooseDayPlan(const std::filesystem::path& document) override {
    return TPlantillas::Choose(owner_, document, onHelpKey_);
  }

 private:
  HWND owner_;
  std::function<void()> onHelpKey_;
};

// Set while a run, from its file dialog to its last message, is under way.
class RunningFlag {
 public:
  explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~RunningFlag() { flag_ = false; }
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;

 private:
  bool& flag_;
};

bool IsExistingFile(const std::filesystem::path& file) {
  if (file.empty()) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(file, error);
}

void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  RegisterClassExW(&windowClass);
}

}  // namespace

TMForm::TMForm(MainFormSetup setup) : setup_(std::move(setup)) {}

void TMForm::create(HINSTANCE instance) {
  RegisterWindowClass(instance, &TMForm::WindowProcedure);
  RECT frame = Box(0, 0, kClientWidth, kClientHeight);
  AdjustWindowRectEx(&frame, kFramedStyle, FALSE, kFramedExStyle);
  CreateWindowExW(kFramedExStyle, kWindowClass, L"Exportar e importar datos entre Horalix y Quirenda", kFramedStyle,
                  CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                  instance, this);
  buildControls();
  FormCreate();
}

LRESULT CALLBACK TMForm::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TMForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TMForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  return self->handle(message, wParam, lParam);
}

LRESULT TMForm::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      RECT client;
      GetClientRect(window_, &client);
      FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
      for (const GradientPanel& panel : kPanels) PaintGradient(dc, panel);
      return 1;
    }
    case WM_CTLCOLORSTATIC:
      return LabelColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DRAWITEM:
      DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) onCommand(LOWORD(wParam));
      return 0;
    case WM_SETCURSOR:
      if (Waiting() && LOWORD(lParam) == HTCLIENT) {
        SetCursor(CurrentCursor());
        return TRUE;
      }
      break;
    case WM_CLOSE:
      FormClose();
      DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      // A host that destroys its own window takes this one with it.
      FormClose();
      closed_ = true;
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void TMForm::buildControls() {
  const HFONT labelFont = ArialBold(16);
  BExportar = MakeButton(window_, kBExportar, L"Aceptar", InPanel(kDraw3D2, Box(96, 120, 89, 25)), WindowFont(),
                         Glyph::CheckMark);
  BClose = MakeButton(window_, kBClose, L"&Salir", InPanel(kDraw3D1, Box(256, 32, 89, 25)), WindowFont(),
                      Glyph::Close);
  Label3 = MakeLabel(window_, L"Transformar datos desde Quirenda hacia Horalix ", InPanel(kDraw3D2, Box(24, 24, 265, 57)),
                     labelFont, RGB(0, 0, 0));
  Label4 = MakeLabel(window_, L"Transformar datos desde Horalix hacia Quirenda", InPanel(kDraw3D3, Box(8, 24, 305, 57)),
                     labelFont, RGB(0, 0, 0));
  BImportar = MakeButton(window_, kBImportar, L"Aceptar", InPanel(kDraw3D3, Box(96, 120, 89, 25)), WindowFont(),
                         Glyph::CheckMark);
  Label1 = MakeLabel(window_, L"Enlazora para HX30 V-1.0", InPanel(kDraw3D1, Box(8, 72, 226, 13)), WindowFont(true),
                     RGB(0xFF, 0, 0));
  Button1 = CreateWindowExW(0, L"BUTTON", L"F1 Ayuda", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                            kDraw3D1.left + 263, kDraw3D1.top + 64, 75, 25, window_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButton1)), nullptr, nullptr);
  SendMessageW(Button1, WM_SETFONT, reinterpret_cast<WPARAM>(WindowFont()), FALSE);
}

void TMForm::FormCreate() {
  outcome_ = 0;
  command_ = desktop::HostCommandFrom(setup_.arguments);
  if (command_) embedInHost(*command_);
  if (!hosted()) placeOnScreen();
}

void TMForm::embedInHost(const desktop::HostCommand& command) {
  std::uint32_t handle = 0;
  try {
    handle = desktop::ParseHostHandle(command.handleText);
  } catch (const desktop::HandleError& error) {
    ShowError(nullptr, FromMessage(error.what()));
    return;
  }
  const HWND host = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle));
  if (!IsWindow(host)) {
    ShowError(nullptr, L"No se encuentra la ventana " + Widen(command.handleText) +
                           L" de Horalix: Enlazora trabaja como ventana independiente.");
    return;
  }
  // A child window has no frame and no caption: it lives in the host's
  // client area, at its corner.
  SetWindowLongPtrW(window_, GWL_STYLE, WS_CHILD | WS_CLIPSIBLINGS);
  SetWindowLongPtrW(window_, GWL_EXSTYLE, WS_EX_CONTROLPARENT);
  SetParent(window_, host);
  SetWindowPos(window_, nullptr, 0, 0, kClientWidth, kClientHeight, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  hostedIndicator_ = 2;
}

void TMForm::placeOnScreen() {
  // The whole frame centred in the work area of the screen.
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &info);
  RECT frame;
  GetWindowRect(window_, &frame);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const RECT& work = info.rcWork;
  SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TMForm::show(int showCommand) {
  // The show handler runs before the window is displayed: a hosted run that
  // closes the window there keeps it from ever being displayed.
  FormShow();
  if (closed_) return;
  ShowWindow(window_, hosted() ? SW_SHOW : showCommand);
  UpdateWindow(window_);
  SetFocus(BExportar);
}

int TMForm::run() {
  if (closed_) return 0;
  return RunMessages(window_, [this] { return closed_; }, [this] { showHelp(kHelpContext); });
}

void TMForm::FormShow() {
  if (!command_) return;
  if (command_->action() == desktop::HostAction::Importar) BImportarClick();
  if (closed_) return;
  if (command_->action() == desktop::HostAction::Exportar) BExportarClick();
}

void TMForm::FormClose() {
  if (!hosted() || reported_) return;
  reported_ = true;
  try {
    desktop::WriteOutcomeReport(setup_.programFolder, outcome_);
  } catch (const std::exception& error) {
    ShowError(dialogOwner(), FromMessage(error.what()));
  }
}

HWND TMForm::dialogOwner() const {
  // Inside the host's window the top-level window above this one belongs to
  // the host's process: the dialogs stand on their own there.
  return hosted() ? nullptr : window_;
}

void TMForm::close() { SendMessageW(window_, WM_CLOSE, 0, 0); }

void TMForm::onCommand(int id) {
  // A click that reached the window while a run waits for the person (a
  // hosted window's dialogs have no owner to hold it) starts nothing.
  if (running_ && (id == kBExportar || id == kBImportar)) return;
  switch (id) {
    case kBExportar: BExportarClick(); break;
    case kBImportar: BImportarClick(); break;
    case kBClose: close(); break;
    case kButton1: Button1Click(); break;
    default: break;
  }
}

void TMForm::askForExchangeFile() {
  if (const auto file = AskForExchangeFile(dialogOwner(), ArchivoXML_)) ArchivoXML_ = *file;
}

void TMForm::BExportarClick() {
  const RunningFlag running(running_);
  askForExchangeFile();
  runConversion([this] {
    DayPlanChooser chooser(dialogOwner(), [this] { showHelp(kHelpContext); });
    const inbound::InboundRequest request{ArchivoXML_, setup_.tableFolder,
                                          desktop::FileInFolder(setup_.programFolder, desktop::kLevelTableName)};
    const WaitCursor wait;
    PlantillaElegida_ = inbound::RunInbound(request, chooser).chosenPlan;
  });
}

void TMForm::BImportarClick() {
  const RunningFlag running(running_);
  askForExchangeFile();
  runConversion([this] {
    const outbound::OutboundRequest request{ArchivoXML_, setup_.tableFolder, std::nullopt};
    const WaitCursor wait;
    outbound::RunOutbound(request);
  });
}

void TMForm::runConversion(const std::function<void()>& conversion) {
  if (!IsExistingFile(ArchivoXML_)) {
    reportMissingFile(Widen(messages::kNoExisteArchivo));
    return;
  }
  try {
    conversion();
  } catch (const RunStopped& stop) {
    stopRun(stop);
    return;
  } catch (const std::exception& error) {
    ShowError(dialogOwner(), FromMessage(error.what()));
    return;
  } catch (...) {
    ShowError(dialogOwner(), L"Error inesperado: la conversi\u00f3n se ha detenido.");
    return;
  }
  finishRun();
}

void TMForm::finishRun() {
  outcome_ = 1;
  ShowMessage(dialogOwner(), Widen(messages::kProcesoFinalizado));
  EnableWindow(BExportar, FALSE);
  EnableWindow(BImportar, FALSE);
  if (hosted()) close();
}

void TMForm::stopRun(const RunStopped& stop) {
  if (stop.reason() == StopReason::MissingDocument) {
    reportMissingFile(FromMessage(stop.what()));
    return;
  }
  ShowMessage(dialogOwner(), FromMessage(stop.what()));
}

void TMForm::reportMissingFile(const std::wstring& message) {
  ShowMessage(dialogOwner(), message);
  if (!hosted()) return;
  outcome_ = -1;
  close();
}

void TMForm::Button1Click() { showHelp(std::nullopt); }

void TMForm::showHelp(std::optional<int> context) {
  if (const auto problem = ShowHelp(dialogOwner(), setup_.programFolder, context)) ShowError(dialogOwner(), *problem);
}

}  // namespace enlazora::winapp
