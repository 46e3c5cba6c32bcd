/*
 * Shows the modal day-template dialog. Choose registers the class, builds the window around a
 * TPlantillas on its own stack, disables the owner and runs a nested loop until done_ is set; then
 * it re-enables the owner, destroys the window and returns the combo box's text. FormActivate
 * loads the choice from the XML file and fills the combo box. Each selection or edit refreshes the
 * name, the dates and the slot list through ComboBoxPlantillaChange. Every way of closing stores
 * the combo text in PlantillaElegida_ through FormClose.
 */
#include "winapp/Plantillas.h"

#include <exception>

#include "desktop/ShownText.h"
#include "desktop/WindowPlacement.h"
#include "desktop/WindowTexts.h"
#include "platform/windows/WideText.h"
#include "winapp/Controls.h"
#include "winapp/Fonts.h"
#include "winapp/Gradient.h"
#include "winapp/MessageLoop.h"
#include "winapp/SystemDialogs.h"
#include "winapp/WaitCursor.h"

namespace enlazora::winapp {
namespace {

using platform::Narrow;
using platform::Widen;

constexpr const wchar_t* kWindowClass = L"TPlantillas";
constexpr int kComboId = 201;
constexpr int kListId = 202;

// Designed place and client size of the dialog.
constexpr RECT kDesigned = Box(desktop::kPlansDesignedPlace.x, desktop::kPlansDesignedPlace.y, 370, 235);
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr RECT kPanel = Box(0, 0, 369, 233);

constexpr COLORREF kMaroon = RGB(0x80, 0x00, 0x00);
constexpr COLORREF kRed = RGB(0xFF, 0x00, 0x00);
constexpr COLORREF kYellow = RGB(0xFF, 0xFF, 0x00);

std::wstring ComboText(HWND combo) { return WindowText(combo); }

// With no selection the index is CB_ERR, and the length query then gives CB_ERR too, so the result
// is empty. Otherwise the buffer holds the terminator and is then cut to the length.
std::wstring ComboItemText(HWND combo, LRESULT index) {
  const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace

TPlantillas::TPlantillas(std::filesystem::path archivoXML) : archivoXML_(std::move(archivoXML)) {}

std::wstring TPlantillas::Choose(HWND owner, const std::filesystem::path& archivoXML,
                                const std::function<void()>& onHelpKey) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterFormClass(instance, kWindowClass, &RoutedWindowProcedure<TPlantillas>);
  TPlantillas Plantillas(archivoXML);
  // The brush lives as long as the dialog and is deleted only after DestroyWindow, so no control
  // paints with it afterwards.
  Plantillas.yellow_ = CreateSolidBrush(kYellow);
  RECT frame = kDesigned;
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  // Starts at the designed place; AdjustWindowRectEx turned the 370x235 client into the frame's
  // size.
  HWND window = CreateWindowExW(kExStyle, kWindowClass, Widen(desktop::kPlansCaption).c_str(), kStyle, kDesigned.left,
                                kDesigned.top, frame.right - frame.left, frame.bottom - frame.top, owner, nullptr,
                                instance, &Plantillas);
  Plantillas.buildControls();
  Plantillas.placeOnScreen(owner);

  // Modal: the owner takes no input while the dialog is open.
  const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  // Only an owner that was enabled here is re-enabled later; a null owner is left alone.
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  SetFocus(Plantillas.BitBtnContinuar);
  // Loading happens with the dialog already on screen, so a load error's message box is owned by a
  // visible dialog.
  Plantillas.FormActivate();
  RunMessages(window, [&Plantillas] { return Plantillas.done_; }, onHelpKey);
  // The owner is enabled before the dialog is destroyed, so activation can go back to it.
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  DestroyWindow(window);
  DeleteObject(Plantillas.yellow_);
  return Plantillas.PlantillaElegida_;
}

LRESULT TPlantillas::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      // A single panel: light blue, white, then the system's inactive caption text colour.
      const GradientPanel panel{kPanel, RGB(166, 202, 240), RGB(0xFF, 0xFF, 0xFF),
                                GetSysColor(COLOR_INACTIVECAPTIONTEXT)};
      PaintBackground(window_, reinterpret_cast<HDC>(wParam), {&panel, 1});
      return 1;
    }
    case WM_CTLCOLORSTATIC:
      return LabelColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return onColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DRAWITEM:
      DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND:
      onCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    // IsDialogMessageW asks for the default button when Enter is pressed. Answering IDOK makes
    // Enter arrive as IDOK, which closes the dialog in onCommand.
    case DM_GETDEFID:
      return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_SETCURSOR:
      if (Waiting() && LOWORD(lParam) == HTCLIENT) {
        SetCursor(CurrentCursor());
        return TRUE;
      }
      break;
    case WM_CLOSE:
      // The choice is taken before done_ ends the loop and the window is destroyed.
      FormClose();
      done_ = true;
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void TPlantillas::buildControls() {
  // Creation order is tab order: Continuar, the combo box, the list.
  BitBtnContinuar = MakeButton(window_, IDOK, Widen(desktop::kContinueCaption), Box(255, 203, 89, 25), WindowFont(true), Glyph::CheckMark);

  // The height is the 21-pixel field plus room for eight 13-pixel entries in the drop-down list.
  ComboBoxPlantilla = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL |
                                      CBS_DROPDOWN | CBS_AUTOHSCROLL,
                                      8, 87, 81, 21 + 13 * 8, window_,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboId)), nullptr, nullptr);
  SendMessageW(ComboBoxPlantilla, WM_SETFONT, reinterpret_cast<WPARAM>(WindowFont(true)), FALSE);
  // wParam 0 sets the height of the list entries, not of the edit field.
  SendMessageW(ComboBoxPlantilla, CB_SETITEMHEIGHT, 0, 13);

  // LBS_NOINTEGRALHEIGHT keeps the list exactly 114 pixels high instead of rounding to whole
  // entries.
  ListBox1 = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL |
                             LBS_NOINTEGRALHEIGHT | LBS_NOTIFY,
                             152, 85, 193, 114, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)),
                             nullptr, nullptr);
  SendMessageW(ListBox1, WM_SETFONT, reinterpret_cast<WPARAM>(WindowFont()), FALSE);
  SendMessageW(ListBox1, LB_SETITEMHEIGHT, 0, 13);

  LabelPlantillas =
      MakeLabel(window_, Widen(desktop::kPlansQuestion),
                Box(16, 2, 321, 33), ArialBold(13), GetSysColor(COLOR_WINDOWTEXT));
  Label2 = MakeLabel(window_, Widen(desktop::kPlansWarning), Box(16, 34, 321, 33), ArialBold(13), kRed);
  Label1 = MakeLabel(window_, Widen(desktop::kSlotsHeading), Box(215, 68, 67, 18), ArialBold(16), kMaroon);
  // A plan's name or date longer than its box ends in "..." and shows whole
  // under the pointer.
  const std::wstring none = Widen(desktop::kNoPlanDetail);
  LabelNombre = MakeDetailLabel(window_, none, Box(9, 114, 120, 23), ArialBold(16), kMaroon);
  LabelPlanFec1 = MakeDetailLabel(window_, none, Box(9, 144, 120, 23), ArialBold(16), kMaroon);
  LabelPlanFec2 = MakeDetailLabel(window_, none, Box(9, 176, 120, 23), ArialBold(16), kMaroon);
}

void TPlantillas::placeOnScreen(HWND owner) {
  // Where designed, moved only as far as it takes to keep it on the screen.
  RECT frame;
  GetWindowRect(window_, &frame);
  const desktop::ScreenRect designed{kDesigned.left, kDesigned.top, frame.right - frame.left, frame.bottom - frame.top};
  // The work area is taken from the owner's monitor, or from the dialog's own when there is no
  // owner.
  const desktop::ScreenPoint corner = desktop::KeptOnScreen(designed, WorkArea(owner ? owner : window_));
  SetWindowPos(window_, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TPlantillas::FormActivate() {
  // Reset first, so a failed Load leaves an empty choice and not a previous one.
  choice_ = desktop::DayPlanChoice();
  try {
    choice_ = desktop::DayPlanChoice::Load(archivoXML_);
  } catch (const std::exception& error) {
    ShowError(window_, Widen(desktop::ShownMessage(error.what())));
  }
  const std::vector<std::string> codes = choice_.codes();
  // With no codes the combo box keeps its contents. CB_SETCURSEL then picks nothing, and the edit
  // text is what gets looked up.
  if (!codes.empty()) {
    SendMessageW(ComboBoxPlantilla, CB_RESETCONTENT, 0, 0);
    for (const std::string& code : codes) {
      SendMessageW(ComboBoxPlantilla, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(code).c_str()));
    }
  }
  SendMessageW(ComboBoxPlantilla, CB_SETCURSEL, 0, 0);
  ComboBoxPlantillaChange(ComboText(ComboBoxPlantilla));
}

void TPlantillas::ComboBoxPlantillaChange(const std::wstring& code) {
  const desktop::DayPlanDetails details = choice_.detailsOf(Narrow(code));
  SetLabelText(LabelNombre, Widen(details.name));
  SetLabelText(LabelPlanFec1, Widen(details.start));
  SetLabelText(LabelPlanFec2, Widen(details.end));
  // The slot list is rebuilt from scratch for each code.
  SendMessageW(ListBox1, LB_RESETCONTENT, 0, 0);
  for (const std::string& label : details.slotLabels) {
    SendMessageW(ListBox1, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(label).c_str()));
  }
}

void TPlantillas::FormClose() { PlantillaElegida_ = ComboText(ComboBoxPlantilla); }

void TPlantillas::onCommand(int id, int notification) {
  if (id == kComboId && notification == CBN_SELCHANGE) {
    // The edit field takes the chosen entry's text only after this message.
    ComboBoxPlantillaChange(ComboItemText(ComboBoxPlantilla, SendMessageW(ComboBoxPlantilla, CB_GETCURSEL, 0, 0)));
  } else if (id == kComboId && notification == CBN_EDITCHANGE) {
    // Typing refreshes the details on every keystroke, using the code as typed so far.
    ComboBoxPlantillaChange(ComboText(ComboBoxPlantilla));
  } else if (id == IDOK || id == IDCANCEL) {
    // Continuar, Enter or Escape: however the dialog closes, the combo box's
    // text is the choice.
    FormClose();
    done_ = true;
  }
}

// The list box keeps the default colours. The combo box's edit field gets a yellow background and
// the dialog's yellow brush, which Choose owns.
LRESULT TPlantillas::onColour(HDC dc, HWND control) {
  if (control == ListBox1) return DefWindowProcW(window_, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                                                 reinterpret_cast<LPARAM>(control));
  SetBkColor(dc, kYellow);
  return reinterpret_cast<LRESULT>(yellow_);
}

}  // namespace enlazora::winapp
