// The floor of the Linux program's CPU with a device open: its input source's work alone. It
// takes XInput 2's raw pointer input from the root window as the device does, sleeps, and every
// 83 ms asks the server for everything it has sent and reads it through, throwing the reading
// away. Between two reads nothing wakes it, as nothing wakes the device.
//
//   velmo_xi2_reader     (on $DISPLAY, until it is ended)
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <time.h>

#include <cstdio>

namespace {

constexpr long kPollNs = 83'000'000;

void SelectRawInput(Display* display) {
  unsigned char raw[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(raw, XI_RawMotion);
  XISetMask(raw, XI_RawButtonPress);
  XISetMask(raw, XI_RawButtonRelease);
  XIEventMask mask{XIAllMasterDevices, sizeof raw, raw};
  XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
  XSync(display, False);
}

// The valuators are summed so that each event is looked into, as the device does.
double Drain(Display* display, int extension) {
  XSync(display, False);
  double sum = 0;
  for (int queued = XEventsQueued(display, QueuedAlready); queued > 0; --queued) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != GenericEvent || event.xcookie.extension != extension ||
        !XGetEventData(display, &event.xcookie))
      continue;
    const auto& raw = *static_cast<const XIRawEvent*>(event.xcookie.data);
    for (int k = 0, at = 0; k < raw.valuators.mask_len * 8; ++k)
      if (XIMaskIsSet(raw.valuators.mask, k)) sum += raw.raw_values[at++];
    XFreeEventData(display, &event.xcookie);
  }
  return sum;
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("velmo_xi2_reader: cannot open the X display\n", stderr);
    return 1;
  }
  int extension = 0, firstEvent = 0, firstError = 0, major = 2, minor = 2;
  if (!XQueryExtension(display, "XInputExtension", &extension, &firstEvent, &firstError) ||
      XIQueryVersion(display, &major, &minor) != Success) {
    std::fputs("velmo_xi2_reader: the display has no XInput 2\n", stderr);
    XCloseDisplay(display);
    return 1;
  }
  SelectRawInput(display);
  timespec due;
  clock_gettime(CLOCK_MONOTONIC, &due);
  volatile double sink = 0;
  for (;;) {
    sink = sink + Drain(display, extension);
    due.tv_nsec += kPollNs;
    if (due.tv_nsec >= 1'000'000'000) {
      due.tv_nsec -= 1'000'000'000;
      ++due.tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr);
  }
}
