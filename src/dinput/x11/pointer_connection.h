// The X side of the mouse: a connection of its own to the display, on which it takes the raw
// pointer input from the root window, watches the form window's keyboard focus and grabs the
// pointer for exclusive use. Nothing runs in the background: input is read when asked for.
#pragma once

#include <X11/Xlib.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "dinput/x11/mouse_input.h"
#include "dinput/x11/pointer_motion.h"
#include "dinput/x11/raw_event.h"
#include "x11/keyboard_focus.h"

namespace dinput::x11 {

class PointerConnection {
 public:
  // Empty when there is no display or it lacks XInput 2.
  static std::unique_ptr<PointerConnection> Open();
  ~PointerConnection();
  PointerConnection(const PointerConnection&) = delete;
  PointerConnection& operator=(const PointerConnection&) = delete;

  // Starts watching this window's keyboard focus and the pointer crossing it (None: no window)
  // instead of the previous one's. False, and nothing changed, if the window does not exist.
  bool WatchFocus(Window window);

  // Asks whether the watched window has the keyboard, and follows it from that answer on: what
  // was queued before the answer is thrown away, what comes after it is left for Drain.
  bool AskFocus();

  struct PointerState {
    bool inside;       // over the window or a window inside it, on top
    unsigned buttons;  // bit n set while X button n is down, numbered before the user's mapping
    double x, y;       // on the screen
  };
  PointerState Pointer(Window window);

  // Grabs and confines the pointer to the window with an invisible cursor; false if another client
  // holds it or the window is not viewable.
  bool GrabPointer(Window window);
  void UngrabPointer();

  void SelectRawInput(bool selected);

  // Hands all the server has sent up to now to `input` (nothing is kept when it is null).
  // Returns true if the watched window lost the keyboard; input after the loss is not handed on.
  bool Drain(MouseInput* input);

 private:
  PointerConnection(Display* display, int extension);
  void Handle(const XGenericEventCookie& cookie, MouseInput* input);
  // What the server says of a device that sends raw motion.
  struct Source {
    Axes axes;
    MotionKind kind;
  };
  const Source& SourceOf(int device);
  bool IsXTestDevice(int device);
  // The device events of every pointer device, which tell where it has put the pointer; and
  // where each master pointer not known yet is.
  void SelectDeviceMotion(bool selected);
  unsigned PhysicalButtons(int pointer);
  bool PointerAt(int pointer, double& x, double& y);
  struct PointerPlace {
    double x = 0, y = 0;              // on the screen
    double windowX = 0, windowY = 0;  // from the window asked about
  };
  // `before`, when given, counts the events queued ahead of the answer.
  bool PointerAt(int pointer, Window window, PointerPlace& place, int* before);
  // Where our grab confines the pointer, while we hold one, the window's corner being `origin`.
  std::optional<PointerMotion::Box> Confinement(const PointerMotion::Point& origin);
  void KeepConfined(const std::optional<PointerMotion::Box>& box,
                    const PointerMotion::Point& pointer);
  // Whether `outer` is `inner` or one of its ancestors.
  bool Contains(Window outer, Window inner);

  Display* display_;
  int extension_;  // XInput's major opcode: which generic events are raw input
  Window watched_ = None;
  ::x11::TKeyboardFocus focus_;
  Cursor blank_ = None;
  Window confinedTo_ = None;
  int clientPointer_ = 0;
  std::map<int, Source> sources_;  // by device id, asked once while the devices stay the same
  std::vector<int> motionSelected_;
  std::map<int, int> masterOf_;  // of each pointer device whose motion is selected
  bool rawSelected_ = false;
  bool devicesChanged_ = false;
  PointerMotion motion_;
};

}  // namespace dinput::x11
