#include "winapp/MainForm.h"

#include "desktop/WindowPlacement.h"
#include "desktop/WindowTexts.h"
#include "platform/HelpViewer.h"
#include "platform/windows/WideText.h"
#include "winapp/Controls.h"
#include "winapp/Fonts.h"
#include "winapp/Gradient.h"
#include "winapp/MessageLoop.h"
#include "winapp/Plantillas.h"
#include "winapp/SystemDialogs.h"
#include "winapp/WaitCursor.h"

namespace enlazora::winapp {
namespace {

using platform::Narrow;
using platform::Widen;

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

}  // namespace

TMForm::TMForm(desktop::WindowSetup setup) : logic_(std::move(setup), *this) {}

void TMForm::create(HINSTANCE instance) {
  RegisterFormClass(instance, kWindowClass, &RoutedWindowProcedure<TMForm>, LoadIconW(nullptr, IDI_APPLICATION));
  RECT frame = Box(0, 0, kClientWidth, kClientHeight);
  AdjustWindowRectEx(&frame, kFramedStyle, FALSE, kFramedExStyle);
  CreateWindowExW(kFramedExStyle, kWindowClass, Widen(desktop::kMainCaption).c_str(), kFramedStyle, CW_USEDEFAULT,
                  CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                  this);
  buildControls();
  logic_.created();
  if (!logic_.hosted()) placeOnScreen();
}

LRESULT TMForm::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      PaintBackground(window_, reinterpret_cast<HDC>(wParam), kPanels);
      return 1;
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
      closeWindow();
      return 0;
    case WM_DESTROY:
      // A host that destroys its own window takes this one with it.
      if (!closed_) logic_.closing();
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
  const std::wstring ok = Widen(desktop::kOkCaption);
  BExportar = MakeButton(window_, kBExportar, ok, InPanel(kDraw3D2, Box(96, 120, 89, 25)), WindowFont(),
                         Glyph::CheckMark);
  BClose = MakeButton(window_, kBClose, Widen(desktop::kCloseCaption), InPanel(kDraw3D1, Box(256, 32, 89, 25)),
                      WindowFont(), Glyph::Close);
  Label3 = MakeLabel(window_, Widen(desktop::kInboundLabel), InPanel(kDraw3D2, Box(24, 24, 265, 57)), labelFont,
                     RGB(0, 0, 0));
  Label4 = MakeLabel(window_, Widen(desktop::kOutboundLabel), InPanel(kDraw3D3, Box(8, 24, 305, 57)), labelFont,
                     RGB(0, 0, 0));
  BImportar = MakeButton(window_, kBImportar, ok, InPanel(kDraw3D3, Box(96, 120, 89, 25)), WindowFont(),
                         Glyph::CheckMark);
  Label1 = MakeLabel(window_, Widen(desktop::kVersionLabel), InPanel(kDraw3D1, Box(8, 72, 226, 13)),
                     WindowFont(true), RGB(0xFF, 0, 0));
  Button1 = MakeButton(window_, kButton1, Widen(desktop::kHelpCaption), InPanel(kDraw3D1, Box(263, 64, 75, 25)),
                       WindowFont(), Glyph::None);
  // What a long run is doing; empty otherwise.
  LabelProgreso = MakeLabel(window_, L"", InPanel(kDraw3D1, Box(8, 8, 617, 16)), WindowFont(), RGB(0, 0, 0));
}

void TMForm::placeOnScreen() {
  RECT frame;
  GetWindowRect(window_, &frame);
  const desktop::ScreenPoint corner = desktop::CentredFrame(WorkArea(window_), frame.right - frame.left,
                                                            frame.bottom - frame.top);
  SetWindowPos(window_, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TMForm::show(int showCommand) {
  // The show handler runs before the window is displayed: a hosted run that
  // closes the window there keeps it from ever being displayed.
  asRun([this] { logic_.shown(); });
  if (closed_) return;
  ShowWindow(window_, logic_.hosted() ? SW_SHOW : showCommand);
  UpdateWindow(window_);
  SetFocus(IsWindowEnabled(BExportar) ? BExportar : BClose);
}

int TMForm::run() {
  if (closed_) return 0;
  return RunMessages(window_, [this] { return closed_; }, [this] { logic_.helpKeyPressed(); });
}

void TMForm::onCommand(int id) {
  switch (id) {
    case kBExportar:
      // A click that reached the window while a run waits for the person (a
      // hosted window's dialogs have no owner to hold it) starts nothing.
      if (!running_) asRun([this] { logic_.inboundClicked(); });
      break;
    case kBImportar:
      if (!running_) asRun([this] { logic_.outboundClicked(); });
      break;
    case kBClose: closeWindow(); break;
    case kButton1: logic_.helpClicked(); break;
    default: break;
  }
}

template <typename Handler>
void TMForm::asRun(Handler handler) {
  running_ = true;
  handler();
  running_ = false;
  if (closeAsked_) closeNow();
}

void TMForm::closeWindow() {
  if (closed_) return;
  if (running_) {
    closeAsked_ = true;
    return;
  }
  closeNow();
}

void TMForm::closeNow() {
  logic_.closing();
  closed_ = true;
  DestroyWindow(window_);
}

HWND TMForm::dialogOwner() const {
  // Inside the host's window the top-level window above this one belongs to
  // the host's process: the dialogs stand on their own there.
  return logic_.hosted() ? nullptr : window_;
}

bool TMForm::embedInHost(std::uint32_t hostHandle) {
  const HWND host = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(hostHandle));
  if (!IsWindow(host)) return false;
  // A child window has no frame and no caption: it lives in the host's
  // client area, at its corner.
  SetWindowLongPtrW(window_, GWL_STYLE, WS_CHILD | WS_CLIPSIBLINGS);
  SetWindowLongPtrW(window_, GWL_EXSTYLE, WS_EX_CONTROLPARENT);
  SetParent(window_, host);
  SetWindowPos(window_, nullptr, 0, 0, kClientWidth, kClientHeight, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return true;
}

std::optional<std::filesystem::path> TMForm::askForFile(const std::filesystem::path& offered) {
  return AskForExchangeFile(dialogOwner(), offered);
}

void TMForm::showMessage(const std::string& text) { ShowMessage(dialogOwner(), Widen(text)); }

void TMForm::showError(const std::string& text) { ShowError(dialogOwner(), Widen(text)); }

void TMForm::showCompleted(const std::string& text, const std::string& details) {
  // A message box has no room of its own for details: they follow the message.
  ShowMessage(dialogOwner(), details.empty() ? Widen(text) : Widen(text) + L"\n\n" + Widen(details));
}

std::string TMForm::chooseDayPlan(const std::filesystem::path& document) {
  return Narrow(TPlantillas::Choose(dialogOwner(), document, [this] { logic_.helpKeyPressed(); }));
}

void TMForm::setBusy(bool busy) { SetWaiting(busy); }

void TMForm::enableConversions(bool enabled) {
  EnableWindow(BExportar, enabled);
  EnableWindow(BImportar, enabled);
}

void TMForm::showProgress(const std::string& text) {
  SetLabelText(LabelProgreso, Widen(text));
  // Paints what is due (what the closed file dialog covered, the strip) and
  // takes no input: the run goes on at once.
  RedrawWindow(window_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

std::optional<std::string> TMForm::openHelp(const std::filesystem::path& helpFile, std::optional<int> context) {
  return platform::OpenHelp({helpFile, context, reinterpret_cast<std::uintptr_t>(dialogOwner())});
}

}  // namespace enlazora::winapp
