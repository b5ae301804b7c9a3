#include "ui/win32/form_window.h"

#include "ui/placement.h"
#include "ui/text.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/native_control.h"
#include "ui/win32/pointer_tracking.h"
#include "ui/win32/program_icon.h"
#include "ui/win32/stacking.h"
#include "win32/wide_text.h"

namespace ui::win32 {
namespace {

// A dialog frame: fixed size, caption, system menu and close box, no icon in the caption.
constexpr DWORD FormStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD FormExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT;

// The design position where the window fits there, and otherwise the nearest place inside the work
// area of the monitor it would have been on: on a small screen at a high density the design
// position puts the lower part of the window, buttons and all, off the screen.
POINT OnScreen(const TFormSpec& spec, const RECT& frame) {
  const TRect window{spec.Left, spec.Top, frame.right - frame.left, frame.bottom - frame.top};
  const RECT designed{window.Left, window.Top, window.Left + window.Width,
                      window.Top + window.Height};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoA(MonitorFromRect(&designed, MONITOR_DEFAULTTONEAREST), &monitor))
    return {window.Left, window.Top};
  const RECT& work = monitor.rcWork;
  const TRect placed =
      PlaceInside(window, {work.left, work.top, work.right - work.left, work.bottom - work.top});
  return {placed.Left, placed.Top};
}

}  // namespace

HBRUSH TFormWindow::PrepareControlColors(HDC dc) {
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return Background();
}

void TFormWindow::RegisterWindowClass() {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = &WindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = FormClassName;
  RegisterClassExA(&windowClass);
}

TFormWindow::TFormWindow(TForm& form)
    : form_(form),
      scale_(TScale::OfScreen()),
      font_(form.Spec().FontName, form.Spec().FontHeight, scale_) {
  const TFormSpec& spec = form.Spec();
  RECT frame{0, 0, scale_(spec.ClientWidth), scale_(spec.ClientHeight)};
  AdjustWindowRectEx(&frame, FormStyle, FALSE, FormExStyle);
  const POINT at = OnScreen(spec, frame);
  HWND window =
      CreateWindowExA(FormExStyle, FormClassName, TText(spec.Caption).CString(), FormStyle, at.x,
                      at.y, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                      GetModuleHandleA(nullptr), nullptr);
  // Linked only now: the form is still being constructed while the window is created.
  if (window) Link(window);
}

TFormWindow::~TFormWindow() {
  HWND window = Window();
  if (!window) return;
  // The form is half gone: what the system still sends while the window goes is not its business.
  Unlink();
  DestroyWindow(window);
}

void TFormWindow::ControlsCreated() {
  StackControls(form_);
}

void TFormWindow::Show() {
  ShowWindow(Window(), SW_SHOW);
  UpdateWindow(Window());
}

void TFormWindow::Close() {
  if (Window()) PostMessageA(Window(), WM_CLOSE, 0, 0);
}

// Without a window these would start thread timers instead.
void TFormWindow::SetTimer(unsigned id, unsigned milliseconds) {
  if (Window() && ::SetTimer(Window(), id, milliseconds, nullptr)) TimerSet(id);
}

void TFormWindow::KillTimer(unsigned id) {
  if (!Window()) return;
  ::KillTimer(Window(), id);
  TimerKilled(id);
}

void TFormWindow::ShowMessageBox(std::string_view text, std::string_view caption,
                                 TMessageIcon icon) {
  MessageBoxW(Window(), ::win32::TWideText(text).CString(), ::win32::TWideText(caption).CString(),
              MB_OK | (icon == TMessageIcon::Error ? MB_ICONERROR : 0));
}

LRESULT CALLBACK TFormWindow::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  TFormWindow* self = Find(window);
  if (!self) return DefWindowProcA(window, msg, wParam, lParam);
  // No exception can reach user32 from here: the program is built without them, and its own
  // operator new ends the program instead of throwing (tests/binary checks the link for any
  // exception machinery).
  return self->Message(msg, wParam, lParam);
}

LRESULT TFormWindow::Message(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND: {
      // Only from a window of the program's own: any process can send the form this.
      HWND from = reinterpret_cast<HWND>(lParam);
      if (TNativeControl* owner = TNativeControl::OwnerOf(from))
        owner->Notified(from, HIWORD(wParam));
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return reinterpret_cast<LRESULT>(PrepareControlColors(reinterpret_cast<HDC>(wParam)));
    case WM_NEXTDLGCTL:
      MoveFocus(wParam, lParam);
      return 0;
    case DM_GETDEFID:
      return DefaultButtonId();
    case WM_GETICON:
      // The task switcher and the taskbar ask the window for its icon; the caption is drawn from
      // icons set on the window or its class, so with neither a dialog frame's stays plain.
      return reinterpret_cast<LRESULT>(
          ProgramIcon(wParam == ICON_BIG ? TIconSize::Large : TIconSize::Small));
    case WM_ACTIVATE:
      // Handled instead of the default, which would put the focus on the form itself.
      if (LOWORD(wParam) == WA_INACTIVE) {
        focusBeforeDeactivation_ = FocusedControl();
      } else {
        RestoreFocus();
        form_.Activated();
      }
      return 0;
    case WM_TIMER:
      TimerTicked();
      break;
    case WM_CLOSE:
      DestroyWindow(Window());
      return 0;
    case WM_DESTROY:
      form_.WindowDestroyed();
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY: {
      HWND window = Window();
      Unlink();
      return DefWindowProcA(window, msg, wParam, lParam);
    }
  }
  if (form_.Deliver(TMessage{msg, wParam, lParam})) return 0;
  return DefWindowProcA(Window(), msg, wParam, lParam);
}

HWND TFormWindow::FocusedControl() const {
  HWND focus = GetFocus();
  return IsChild(Window(), focus) ? focus : nullptr;
}

void TFormWindow::RestoreFocus() {
  HWND target = focusBeforeDeactivation_;
  if (!IsChild(Window(), target) || !IsWindowEnabled(target))
    target = GetNextDlgTabItem(Window(), nullptr, FALSE);
  if (target) SetFocus(target);
}

// Enter presses the focused push button, as in a dialog whose default button follows the focus;
// IsDialogMessage asks for the default button's ID to send it the click.
LRESULT TFormWindow::DefaultButtonId() const {
  HWND focus = FocusedControl();
  if (!(SendMessageA(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
    return 0;
  return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
}

// IsDialogMessage asks a window to move the focus this way, for arrow keys and for the
// accelerator of a label, as a dialog's own procedure would.
void TFormWindow::MoveFocus(WPARAM wParam, LPARAM lParam) {
  HWND target = lParam ? reinterpret_cast<HWND>(wParam)
                       : GetNextDlgTabItem(Window(), FocusedControl(), wParam != 0);
  if (target) SetFocus(target);
}

}  // namespace ui::win32
