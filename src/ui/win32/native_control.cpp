#include "ui/win32/native_control.h"

#include "ui/win32/child_window.h"
#include "ui/win32/control_ids.h"

namespace ui::win32 {
namespace {

// A plain loop, as for every search of a few items here: std::find_if unrolls its search four
// times, with a copy of the test in each.
int IndexOf(const TForm& form, const TControl& control) {
  const auto controls = form.Controls();
  int index = 0;
  while (index < static_cast<int>(controls.size()) && controls[index].get() != &control) ++index;
  return index;
}

}  // namespace

TNativeControl::TNativeControl(TControl& control, TForm& form, const TWindowClass& windowClass)
    : control_(control),
      form_(static_cast<const TFormWindow&>(form.Peer())),
      index_(IndexOf(form, control)) {
  HWND parent = control.Parent() ? Of(*control.Parent()).Window() : form_.Window();
  // Every control is a group of its own for the arrow keys, which move only within a group: a
  // radio group's items form one inside it, and nothing else is reached by an arrow.
  HWND window =
      CreateChildWindow({windowClass.Name, windowClass.Style | WS_GROUP, windowClass.ExStyle,
                         control.CaptionCString(), control.Bounds(), parent, ControlId(index_)},
                        form_);
  if (!window) return;
  Link(window);
  // By hand rather than with SetWindowSubclass, which keeps its data in a window property, where
  // other processes read and write it; and under Wine reading one costs a trip to the server, and
  // that for every message, some twenty for each move of the pointer over the behaviour box.
  classProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc)));
}

TNativeControl::~TNativeControl() {
  HWND window = Window();
  if (!window) return;
  Detach(window);
  DestroyWindow(window);
}

void TNativeControl::Detach(HWND window) {
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(classProc_));
  Unlink();
}

// Every control of a form has a peer of this backend, which is linked alone.
TNativeControl& TNativeControl::Of(const TControl& control) {
  return static_cast<TNativeControl&>(*control.Peer());
}

TNativeControl* TNativeControl::OwnerOf(HWND window) {
  // An item that could not be made is null, as is the window of a notification from no control.
  if (!window) return nullptr;
  return FindIf([window](const TNativeControl& peer) { return peer.Owns(window); });
}

void TNativeControl::Notified(HWND, unsigned) {}

void TNativeControl::CaptionChanged() {
  SetWindowTextA(Window(), control_.CaptionCString());
}

void TNativeControl::EnabledChanged() {
  EnableWindow(Window(), control_.Enabled());
}

void TNativeControl::Focus() {
  if (Window()) SetFocus(Window());
}

LRESULT TNativeControl::Message(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The class's cursor, as the default sets once the form has declined, without asking the form
  // first: it never chooses one. Under Wine, while a foreground device is acquired, every message
  // sent costs a trip to its server, and each move of the pointer over a control sends this one.
  if (msg == WM_SETCURSOR && LOWORD(lParam) == HTCLIENT) {
    SetCursor(reinterpret_cast<HCURSOR>(GetClassLongPtrA(Window(), GCLP_HCURSOR)));
    return TRUE;
  }
  return CallWindowProcW(classProc_, Window(), msg, wParam, lParam);
}

LRESULT CALLBACK TNativeControl::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Only a window with a peer has this procedure, from before its peer's link to after its end.
  TNativeControl* peer = Find(window);
  if (msg == WM_NCDESTROY) {
    const WNDPROC classProc = peer->classProc_;
    peer->Detach(window);
    return CallWindowProcW(classProc, window, msg, wParam, lParam);
  }
  // As for the form's window procedure: nothing that runs here can throw.
  return peer->Message(msg, wParam, lParam);
}

}  // namespace ui::win32
