// Whether a top-level window has the keyboard, followed through the events X sends that window.
// The one rule for "the form has the focus", for the window's activation and the mouse's
// foreground mode alike.
//
// The keyboard goes to the focus window, or to the window under the pointer when that one is
// inside the focus window. So a window has it when the focus is on it or inside it, and also
// when the focus is PointerRoot (no window manager, or one that lets the focus follow the
// mouse that way) or on one of its ancestors, while the pointer is inside it: X then tells of
// the pointer crossing, not of the focus.
#pragma once

// Xlib's event, declared without Xlib's header and its macros, which would break the tests' own
// names.
typedef union _XEvent XEvent;

namespace x11 {

class TKeyboardFocus {
 public:
  enum class TFocus {
    OnWindow,     // on the window or inside it
    AboveWindow,  // PointerRoot, or an ancestor of the window: it follows the pointer
    Elsewhere,
  };

  // What a query found.
  void Reset(TFocus focus, bool pointerInside);

  // A FocusIn or FocusOut event on the window: its type, mode and detail as X gives them.
  void FocusChange(int type, int mode, int detail);
  // An EnterNotify or LeaveNotify on the window, with its `focus` member.
  void Crossing(int type, int mode, int detail, bool focus);
  // Either of the above, as the event on the window is; other events, and those another client
  // sent, change nothing. True when the event changed whether the window has the keyboard.
  bool Follow(const XEvent& event);

  bool HasKeyboard() const { return own_ || (aboveWindow_ && pointerInside_); }

 private:
  bool own_ = false;
  bool aboveWindow_ = false;
  bool pointerInside_ = false;
};

}  // namespace x11
