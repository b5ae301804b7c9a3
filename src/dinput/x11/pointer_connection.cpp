#include "dinput/x11/pointer_connection.h"

#include <X11/Xatom.h>
#include <X11/extensions/XInput2.h>

#include <new>

#include "dinput/x11/error_trap.h"
#include "dinput/x11/raw_event.h"

namespace dinput::x11 {
namespace {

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
    XSelectInput(display_, window, FocusChangeMask | EnterWindowMask | LeaveWindowMask);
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

bool PointerConnection::AskFocus() {
  Window focus = None;
  int revertTo = 0;
  XGetInputFocus(display_, &focus, &revertTo);
  // Only what is already queued: reading on could take in what came after the answer.
  for (int older = XEventsQueued(display_, QueuedAlready); older > 0; --older) {
    XEvent event;
    XNextEvent(display_, &event);
  }
  using TFocus = ::x11::TKeyboardFocus::TFocus;
  TFocus where = TFocus::Elsewhere;
  if (watched_ != None && focus != None) {
    if (focus != PointerRoot && Contains(watched_, focus))
      where = TFocus::OnWindow;
    else if (focus == PointerRoot || Contains(focus, watched_))
      where = TFocus::AboveWindow;
  }
  focus_.Reset(where, where == TFocus::AboveWindow && Pointer(watched_).inside);
  return focus_.HasKeyboard();
}

bool PointerConnection::Contains(Window outer, Window inner) {
  ErrorTrap trap(display_);
  for (Window at = inner; at != None;) {
    if (at == outer) return true;
    Window root = None, parent = None, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, at, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    if (at == root) return false;
    at = parent;
  }
  return false;
}

PointerConnection::PointerState PointerConnection::Pointer(Window window) {
  PointerState state{false, 0, 0, 0};
  int pointer = 0;
  if (!XIGetClientPointer(display_, None, &pointer)) return state;
  state.buttons = PhysicalButtons(pointer);
  ErrorTrap trap(display_);
  // Down from the root through the windows under the pointer, the topmost at each level.
  for (Window at = DefaultRootWindow(display_), child = None; at != None; at = child) {
    Window root = None;
    double rootX, rootY, x, y;
    XIButtonState buttons{};
    XIModifierState modifiers{};
    XIGroupState group{};
    child = None;
    const bool onScreen = XIQueryPointer(display_, pointer, at, &root, &child, &rootX, &rootY, &x,
                                         &y, &buttons, &modifiers, &group);
    if (at == DefaultRootWindow(display_)) {
      state.x = rootX;
      state.y = rootY;
    }
    if (buttons.mask) XFree(buttons.mask);
    // The root answers for the position; the way down is only for `inside`.
    if (!onScreen || trap.Failed() || window == None) break;
    if (at == window) state.inside = true;
  }
  return state;
}

// The pointer's buttons as the raw events number them. XIQueryPointer's are the user's mapping
// of them (a left-handed mapping swaps 1 and 3); the device's own record is not.
unsigned PointerConnection::PhysicalButtons(int pointer) {
  unsigned down = 0;
  ErrorTrap trap(display_);
  int count = 0;
  XIDeviceInfo* info = XIQueryDevice(display_, pointer, &count);
  for (int i = 0; i < count; ++i) {
    for (int c = 0; c < info[i].num_classes; ++c) {
      if (info[i].classes[c]->type != XIButtonClass) continue;
      const auto& buttons = *reinterpret_cast<const XIButtonClassInfo*>(info[i].classes[c]);
      for (int button = 1; button < 32 && button < buttons.state.mask_len * 8; ++button)
        if (XIMaskIsSet(buttons.state.mask, button)) down |= 1u << button;
    }
  }
  if (info) XIFreeDeviceInfo(info);
  return down;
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
  const bool grabbed = !trap.Failed() && status == GrabSuccess;
  if (grabbed) confinedTo_ = window;
  return grabbed;
}

void PointerConnection::UngrabPointer() {
  XUngrabPointer(display_, CurrentTime);
  XFlush(display_);
  confinedTo_ = None;
}

std::optional<PointerMotion::Box> PointerConnection::Confinement(
    const PointerMotion::Point& origin) {
  if (confinedTo_ == None) return std::nullopt;
  // For a window that has just gone.
  ErrorTrap trap(display_);
  Window root = None;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  if (!XGetGeometry(display_, confinedTo_, &root, &x, &y, &width, &height, &border, &depth) ||
      trap.Failed())
    return std::nullopt;
  return PointerMotion::Box{origin.x, origin.y, origin.x + width - 1, origin.y + height - 1};
}

// Another client's attempt to grab the pointer, although it fails, lifts the confinement of our
// grab (the X server does so), and nothing tells us: a pointer found outside the window is
// confined again, which brings it back inside.
void PointerConnection::KeepConfined(const std::optional<PointerMotion::Box>& box,
                                     const PointerMotion::Point& pointer) {
  if (box && box->Clamp(pointer) != pointer) GrabPointer(confinedTo_);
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
  sources_.clear();
  rawSelected_ = selected;
  motion_.Start();
  SelectDeviceMotion(selected);
  XSync(display_, False);
}

// Selected device by device rather than for all of them: the master pointers' motion would
// otherwise stop at the root window for us and no longer reach another client's selection there.
void PointerConnection::SelectDeviceMotion(bool selected) {
  std::vector<XIEventMask> masks;
  unsigned char none[XIMaskLen(XI_Motion)] = {};
  for (const int device : motionSelected_) masks.push_back({device, sizeof none, none});
  motionSelected_.clear();
  masterOf_.clear();
  // The pointer our grab takes, and whose place each read asks; only another client's
  // XISetClientPointer changes it.
  if (!selected || !XIGetClientPointer(display_, None, &clientPointer_)) clientPointer_ = 0;
  unsigned char motion[XIMaskLen(XI_Motion)] = {};
  XISetMask(motion, XI_Motion);
  std::vector<int> masters;
  int count = 0;
  XIDeviceInfo* info = selected ? XIQueryDevice(display_, XIAllDevices, &count) : nullptr;
  for (int i = 0; i < count; ++i) {
    if (info[i].use == XIMasterPointer) masters.push_back(info[i].deviceid);
    if (info[i].use != XISlavePointer || !info[i].enabled) continue;
    motionSelected_.push_back(info[i].deviceid);
    masterOf_[info[i].deviceid] = info[i].attachment;
    masks.push_back({info[i].deviceid, sizeof motion, motion});
  }
  if (info) XIFreeDeviceInfo(info);
  // A pointer already known is where its last event put it: asked now, it could already be
  // past motion still on its way to us.
  motion_.KeepOnly(masters);
  for (const int pointer : masters) {
    double x, y;
    if (!motion_.Knows(pointer) && PointerAt(pointer, x, y)) motion_.Place(pointer, x, y);
  }
  if (masks.empty()) return;
  // A device may go between the question and the selection.
  ErrorTrap trap(display_);
  XISelectEvents(display_, DefaultRootWindow(display_), masks.data(),
                 static_cast<int>(masks.size()));
}

bool PointerConnection::PointerAt(int pointer, double& x, double& y) {
  PointerPlace place;
  if (!PointerAt(pointer, DefaultRootWindow(display_), place, nullptr)) return false;
  x = place.x;
  y = place.y;
  return true;
}

bool PointerConnection::PointerAt(int pointer, Window window, PointerPlace& place, int* before) {
  // For the BadDevice of a pointer that has just gone, or the BadWindow of a window.
  ErrorTrap trap(display_);
  Window root = None, child = None;
  XIButtonState buttons{};
  XIModifierState modifiers{};
  XIGroupState group{};
  const bool onScreen =
      XIQueryPointer(display_, pointer, window, &root, &child, &place.x, &place.y, &place.windowX,
                     &place.windowY, &buttons, &modifiers, &group);
  if (buttons.mask) XFree(buttons.mask);
  // The events that came before the answer, and not those a later round trip brings.
  if (before) *before = XEventsQueued(display_, QueuedAlready);
  return onScreen && !trap.Failed();
}

bool PointerConnection::Drain(MouseInput* input) {
  // One round trip, so that a read counts everything the server has handled before it,
  // including input another client has just injected. It asks where the pointer is: while we
  // hold it, a warp moves it without a word to us.
  // Asked of the window the pointer is confined to, the answer also tells where that is.
  const Window relativeTo = confinedTo_ != None ? confinedTo_ : DefaultRootWindow(display_);
  PointerPlace place;
  int queued = 0;
  const bool located =
      rawSelected_ && clientPointer_ != 0 && PointerAt(clientPointer_, relativeTo, place, &queued);
  if (!located) {
    XSync(display_, False);
    queued = XEventsQueued(display_, QueuedAlready);
  }
  const std::optional<PointerMotion::Box> confinement =
      located ? Confinement({place.x - place.windowX, place.y - place.windowY}) : std::nullopt;
  const Screen* screen = DefaultScreenOfDisplay(display_);
  motion_.Bound({0, 0, WidthOfScreen(screen) - 1.0, HeightOfScreen(screen) - 1.0}, confinement);
  bool lost = false;
  for (; queued > 0; --queued) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type == GenericEvent) {
      if (event.xcookie.extension == extension_ && XGetEventData(display_, &event.xcookie)) {
        Handle(event.xcookie, input);
        XFreeEventData(display_, &event.xcookie);
      }
    } else if (watched_ != None && event.xany.window == watched_ && focus_.Follow(event) &&
               !focus_.HasKeyboard()) {
      motion_.Flush(input);
      lost = true;
      input = nullptr;
    }
  }
  motion_.Flush(input);
  if (located) {
    motion_.Place(clientPointer_, place.x, place.y);
    KeepConfined(confinement, {place.x, place.y});
  }
  if (devicesChanged_ && rawSelected_) SelectDeviceMotion(true);
  devicesChanged_ = false;
  return lost;
}

void PointerConnection::Handle(const XGenericEventCookie& cookie, MouseInput* input) {
  if (cookie.evtype == XI_HierarchyChanged || cookie.evtype == XI_DeviceChanged) {
    sources_.clear();
    devicesChanged_ = true;
    return;
  }
  if (!input) return;
  if (cookie.evtype == XI_Motion) {
    const auto& event = *static_cast<const XIDeviceEvent*>(cookie.data);
    // A master's motion repeats its slave's.
    if (event.deviceid != event.sourceid) return;
    const auto master = masterOf_.find(event.deviceid);
    if (master == masterOf_.end()) return;
    Position reached = Reached(event);
    const Axes& axes = SourceOf(event.deviceid).axes;
    reached.x = ToScreen(axes, 0, reached.x, DisplayWidth(display_, DefaultScreen(display_)));
    reached.y = ToScreen(axes, 1, reached.y, DisplayHeight(display_, DefaultScreen(display_)));
    motion_.Moved(master->second, event.deviceid, event.time, reached, input);
    return;
  }
  const auto& raw = *static_cast<const XIRawEvent*>(cookie.data);
  switch (cookie.evtype) {
    case XI_RawMotion: {
      const Source& source = SourceOf(raw.sourceid);
      if (const double notches = RawScroll(raw, source.axes)) {
        motion_.Flush(input);
        input->Scroll(notches, static_cast<DWORD>(raw.time));
      }
      Motion motion;
      if (RawMotion(raw, motion))
        motion_.Raw(raw.deviceid, raw.sourceid, raw.time, motion, Applied(raw), source.kind, input);
      break;
    }
    case XI_RawButtonPress:
    case XI_RawButtonRelease:
      // The server's buttons made up from a scroll valuator, which is read itself.
      if ((raw.flags & XIPointerEmulated) && (raw.detail == 4 || raw.detail == 5)) break;
      motion_.Flush(input);
      input->Button(static_cast<unsigned>(raw.detail), cookie.evtype == XI_RawButtonPress,
                    static_cast<DWORD>(raw.time));
      break;
  }
}

const PointerConnection::Source& PointerConnection::SourceOf(int device) {
  auto known = sources_.find(device);
  if (known != sources_.end()) return known->second;
  // A device that has gone before it could be asked about counts as giving positions: its
  // raw motion is left out.
  Source source{{}, MotionKind::Position};
  source.axes.absolute = true;
  {
    // For the BadDevice of a device that has gone; it leaves no answer.
    ErrorTrap trap(display_);
    int count = 0;
    if (XIDeviceInfo* info = XIQueryDevice(display_, device, &count)) {
      if (count == 1) {
        source.axes = x11::AxesOf(info[0]);
        source.kind = source.axes.absolute    ? MotionKind::Position
                      : IsXTestDevice(device) ? MotionKind::Either
                                              : MotionKind::Movement;
      }
      XIFreeDeviceInfo(info);
    }
  }
  return sources_[device] = source;
}

// The server marks its XTest devices with this property, and no client can change it.
bool PointerConnection::IsXTestDevice(int device) {
  const Atom property = XInternAtom(display_, "XTEST Device", True);
  if (property == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* value = nullptr;
  const bool read = XIGetProperty(display_, device, property, 0, 1, False, XA_INTEGER, &type,
                                  &format, &items, &after, &value) == Success;
  const bool xtest = read && type == XA_INTEGER && format == 8 && items == 1 && value[0] != 0;
  if (value) XFree(value);
  return xtest;
}

}  // namespace dinput::x11
