#include "x11/keyboard_focus.h"

#include <X11/Xlib.h>

namespace x11 {

void TKeyboardFocus::Reset(TFocus focus, bool pointerInside) {
  own_ = focus == TFocus::OnWindow;
  aboveWindow_ = focus == TFocus::AboveWindow;
  pointerInside_ = pointerInside;
}

void TKeyboardFocus::FocusChange(int type, int mode, int detail) {
  if (type != FocusIn && type != FocusOut) return;
  // A keyboard grab (a menu, a window manager's key binding) only seems to take the focus away.
  if (mode == NotifyGrab || mode == NotifyUngrab) return;
  const bool in = type == FocusIn;
  switch (detail) {
    case NotifyInferior:
      // Between the window and a window inside it.
      return;
    case NotifyPointer:
      // The focus comes to PointerRoot or to an ancestor while the pointer is inside the
      // window, or leaves it for another window.
      aboveWindow_ = in;
      if (in) pointerInside_ = true;
      return;
    default:
      own_ = in;
      if (in) aboveWindow_ = false;
  }
}

void TKeyboardFocus::Crossing(int type, int mode, int detail, bool focus) {
  if (type != EnterNotify && type != LeaveNotify) return;
  // A pointer grab starting or ending moves no keyboard.
  if (mode != NotifyNormal) return;
  if (type == LeaveNotify) {
    // Into a window inside it is still inside it.
    if (detail != NotifyInferior) pointerInside_ = false;
    return;
  }
  pointerInside_ = true;
  // The server tells whether the focus is on the window, inside it, or above it: the focus may
  // have become PointerRoot meanwhile without a word to this window.
  if (!own_) aboveWindow_ = focus;
}

bool TKeyboardFocus::Follow(const XEvent& event) {
  // Any client can send a window focus and crossing events (XSendEvent); only the server's own
  // tell where the keyboard is.
  if (event.xany.send_event) return false;
  const bool had = HasKeyboard();
  if (event.type == FocusIn || event.type == FocusOut)
    FocusChange(event.type, event.xfocus.mode, event.xfocus.detail);
  else if (event.type == EnterNotify || event.type == LeaveNotify)
    Crossing(event.type, event.xcrossing.mode, event.xcrossing.detail, event.xcrossing.focus);
  return had != HasKeyboard();
}

}  // namespace x11
