#include "dinput/x11/pointer_connection.h"

#include <X11/extensions/XInput2.h>

#include <new>

#include "dinput/x11/error_trap.h"
#include "dinput/x11/raw_event.h"

namespace dinput::x11 {
namespace {

// Focus changes that leave the window's own hold on the keyboard: not a grab of the keyboard
// (a menu, a window manager's key binding) and not a move into one of its children.
bool LosesFocus(const XFocusChangeEvent& event) {
  return event.mode != NotifyGrab && event.mode != NotifyUngrab && event.detail != NotifyInferior &&
         event.detail != NotifyPointer;
}

Cursor MakeBlankCursor(Display* display) {
  static const char kNoBits[1] = {0};
  const Pixmap pixmap = XCreateBitmapFromData(display, DefaultRootWindow(display), kNoBits, 1, 1);
  if (pixmap == None) return None;
  XColor black{};
  const Cursor cursor = XCreatePixmapCursor(display, pixmap, pixmap, &black, &black, 0, 0);
  XFreePixmap(display, pixmap);
  return cursor;
}

}  // namespace

std::unique_ptr<PointerConnection> PointerConnection::Open() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return nullptr;
  int extension = 0, firstEvent = 0, firstError = 0;
  // 2.2 is asked for because from 2.1 on raw input reaches us while another client holds a
  // grab; a 2.0 server still serves.
  int major = 2, minor = 2;
  if (!XQueryExtension(display, "XInputExtension", &extension, &firstEvent, &firstError) ||
      XIQueryVersion(display, &major, &minor) != Success || major < 2) {
    XCloseDisplay(display);
    return nullptr;
  }
  std::unique_ptr<PointerConnection> connection(new (std::nothrow)
                                                    PointerConnection(display, extension));
  if (!connection) XCloseDisplay(display);
  return connection;
}

PointerConnection::PointerConnection(Display* display, int extension)
    : display_(display), extension_(extension) {}

PointerConnection::~PointerConnection() {
  // Closing ends the grab, the selections and the cursor with the connection.
  XCloseDisplay(display_);
}

bool PointerConnection::WatchFocus(Window window) {
  // The new window first: when it does not exist, the one watched so far stays watched.
  if (window != None) {
    ErrorTrap trap(display_);
    XSelectInput(display_, window, FocusChangeMask);
    if (trap.Failed()) return false;
  }
  if (watched_ != None && watched_ != window) {
    // It may be gone already, and its selection with it.
    ErrorTrap trap(display_);
    XSelectInput(display_, watched_, NoEventMask);
  }
  watched_ = window;
  return true;
}

bool PointerConnection::HoldsFocus(Window window) {
  Window focus = None;
  int revertTo = 0;
  XGetInputFocus(display_, &focus, &revertTo);
  ErrorTrap trap(display_);
  for (Window inside = focus; inside != None && inside != PointerRoot;) {
    if (inside == window) return true;
    Window root = None, parent = None, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, inside, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    if (inside == root) return false;
    inside = parent;
  }
  return false;
}

void PointerConnection::DiscardQueued() {
  // Only what is already queued: reading on could take in what came after the focus answer.
  for (int queued = XEventsQueued(display_, QueuedAlready); queued > 0; --queued) {
    XEvent event;
    XNextEvent(display_, &event);
  }
}

bool PointerConnection::GrabPointer(Window window) {
  if (blank_ == None) blank_ = MakeBlankCursor(display_);
  ErrorTrap trap(display_);
  // No pointer events are asked for: the raw input is all the device reads, and the form
  // does not see clicks while the mouse is held. Confined to the window, because that is what
  // makes Xwayland ask its compositor to lock the pointer and send relative motion: without
  // it the pointer walks off onto other programs' surfaces, where nothing reaches us.
  const int status = XGrabPointer(display_, window, False, 0, GrabModeAsync, GrabModeAsync, window,
                                  blank_, CurrentTime);
  // A failed request also reads as GrabSuccess: the trap tells.
  return !trap.Failed() && status == GrabSuccess;
}

void PointerConnection::UngrabPointer() {
  XUngrabPointer(display_, CurrentTime);
  XFlush(display_);
}

void PointerConnection::SelectRawInput(bool selected) {
  unsigned char raw[XIMaskLen(XI_LASTEVENT)] = {};
  unsigned char devices[XIMaskLen(XI_LASTEVENT)] = {};
  if (selected) {
    XISetMask(raw, XI_RawMotion);
    XISetMask(raw, XI_RawButtonPress);
    XISetMask(raw, XI_RawButtonRelease);
    XISetMask(devices, XI_HierarchyChanged);
    XISetMask(devices, XI_DeviceChanged);
  }
  // From the master pointers only: every raw event also comes from its slave device.
  XIEventMask masks[] = {{XIAllMasterDevices, sizeof raw, raw},
                         {XIAllDevices, sizeof devices, devices}};
  XISelectEvents(display_, DefaultRootWindow(display_), masks, 2);
  absolute_.clear();
  XSync(display_, False);
}

bool PointerConnection::Drain(MouseInput* input) {
  // One round trip, so that a read counts everything the server has handled before it,
  // including input another client has just injected.
  XSync(display_, False);
  bool lost = false;
  for (int queued = XEventsQueued(display_, QueuedAlready); queued > 0; --queued) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type == FocusOut && watched_ != None && event.xfocus.window == watched_ &&
        LosesFocus(event.xfocus)) {
      lost = true;
      input = nullptr;
    } else if (event.type == GenericEvent && event.xcookie.extension == extension_ &&
               XGetEventData(display_, &event.xcookie)) {
      Handle(event.xcookie, input);
      XFreeEventData(display_, &event.xcookie);
    }
  }
  return lost;
}

void PointerConnection::Handle(const XGenericEventCookie& cookie, MouseInput* input) {
  if (cookie.evtype == XI_HierarchyChanged || cookie.evtype == XI_DeviceChanged) {
    absolute_.clear();
    return;
  }
  if (!input) return;
  const auto& raw = *static_cast<const XIRawEvent*>(cookie.data);
  const auto time = static_cast<DWORD>(raw.time);
  switch (cookie.evtype) {
    case XI_RawMotion: {
      Motion motion;
      if (RawMotion(raw, motion) && !IsAbsolute(raw.sourceid))
        input->Motion(motion.dx, motion.dy, time);
      break;
    }
    case XI_RawButtonPress:
    case XI_RawButtonRelease:
      input->Button(static_cast<unsigned>(raw.detail), cookie.evtype == XI_RawButtonPress, time);
      break;
  }
}

bool PointerConnection::IsAbsolute(int device) {
  auto known = absolute_.find(device);
  if (known != absolute_.end()) return known->second;
  // A device that has gone before it could be asked about does not count either.
  bool absolute = true;
  {
    // For the BadDevice of a device that has gone; it leaves no answer.
    ErrorTrap trap(display_);
    int count = 0;
    if (XIDeviceInfo* info = XIQueryDevice(display_, device, &count)) {
      if (count == 1) absolute = MovesAbsolutely(info[0]);
      XIFreeDeviceInfo(info);
    }
  }
  absolute_[device] = absolute;
  return absolute;
}

}  // namespace dinput::x11
