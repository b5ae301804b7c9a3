// The X side of the mouse: a connection of its own to the display, on which it takes the raw
// pointer input from the root window, watches the form window's keyboard focus and grabs the
// pointer for exclusive use. Nothing runs in the background: input is read when asked for.
#pragma once

#include <X11/Xlib.h>

#include <map>
#include <memory>

#include "dinput/x11/mouse_input.h"

namespace dinput::x11 {

class PointerConnection {
 public:
  // Empty when there is no display or it lacks XInput 2.
  static std::unique_ptr<PointerConnection> Open();
  ~PointerConnection();
  PointerConnection(const PointerConnection&) = delete;
  PointerConnection& operator=(const PointerConnection&) = delete;

  // Starts watching this window's focus (None: no window) instead of the previous one's.
  // False, and nothing changed, if the window does not exist.
  bool WatchFocus(Window window);

  // Whether the X input focus is on the window or inside it. What is queued right after is
  // older than the answer; DiscardQueued throws exactly that away.
  bool HoldsFocus(Window window);
  void DiscardQueued();

  // Grabs and confines the pointer to the window with an invisible cursor; false if another client
  // holds it or the window is not viewable.
  bool GrabPointer(Window window);
  void UngrabPointer();

  void SelectRawInput(bool selected);

  // Hands all the server has sent up to now to `input` (nothing is kept when it is null).
  // Returns true if the watched window lost the focus; input after the loss is not handed on.
  bool Drain(MouseInput* input);

 private:
  PointerConnection(Display* display, int extension);
  void Handle(const XGenericEventCookie& cookie, MouseInput* input);
  bool IsAbsolute(int device);

  Display* display_;
  int extension_;  // XInput's major opcode: which generic events are raw input
  Window watched_ = None;
  Cursor blank_ = None;
  std::map<int, bool> absolute_;  // by device id, asked once while the devices stay the same
};

}  // namespace dinput::x11
