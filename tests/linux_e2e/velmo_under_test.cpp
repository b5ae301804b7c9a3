#include "velmo_under_test.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <stdexcept>

namespace linux_e2e {
namespace {

// Windows come and go while a test looks at the tree: a window gone meanwhile is no error.
int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

std::optional<unsigned long> CardinalOf(Display* display, Window window, Atom property) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) != Success ||
      !data)
    return std::nullopt;
  std::optional<unsigned long> value;
  if (count == 1 && format == 32) value = *reinterpret_cast<unsigned long*>(data);
  XFree(data);
  return value;
}

std::vector<std::string> ProgramLine(const std::vector<std::string>& arguments) {
  std::vector<std::string> line{VELMO_PROGRAM};
  line.insert(line.end(), arguments.begin(), arguments.end());
  return line;
}

bool Viewable(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

}  // namespace

TVelmo::TVelmo(const TXServer& server) : TVelmo(server.Name(), nullptr) {}

TVelmo::TVelmo(const TXServer& server, const std::vector<std::string>& arguments,
               TStandardOutput output)
    : TVelmo(server.Name(), arguments, output, nullptr) {}

TVelmo::TVelmo(const std::string& display, TInputSource* input)
    : TVelmo(display, {"--log", "-"}, TStandardOutput::Pipe, input) {}

TVelmo::TVelmo(const std::string& display, const std::vector<std::string>& arguments,
               TStandardOutput output, TInputSource* input)
    : process_(ProgramLine(arguments), {"DISPLAY=" + display}, output), input_(input) {
  XSetErrorHandler(IgnoreErrors);
  display_ = XOpenDisplay(display.c_str());
  if (!display_) throw std::runtime_error("cannot open " + display);
  try {
    WaitForWindow();
  } catch (...) {
    XCloseDisplay(display_);
    throw;
  }
}

void TVelmo::WaitForWindow() {
  controlsAtom_ = XInternAtom(display_, "_VELMO_CONTROLS", False);
  pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  const bool shown = WaitUntil([&] {
    if (!window_) {
      const std::optional<Window> found = FindClient("Velmo Sample");
      if (!found) return false;
      window_ = *found;
      XSelectInput(display_, window_, PropertyChangeMask | StructureNotifyMask);
    }
    ReadControls();
    return !controls_.empty();
  });
  if (!shown)
    throw std::runtime_error("the program showed no window with its controls; it wrote: " +
                             process_.Errors());
  // The window manager gives a new window the focus; input before that would go elsewhere.
  if (!WaitUntil([&] { return HasFocus(); }))
    throw std::runtime_error("the program's window never got the input focus");
}

TVelmo::~TVelmo() {
  if (display_) XCloseDisplay(display_);
}

void TVelmo::Disconnect() {
  XCloseDisplay(display_);
  display_ = nullptr;
}

bool TVelmo::WaitUntil(const std::function<bool()>& condition, int deadlineMs) {
  const long long deadline = NowMs() + deadlineMs;
  for (;;) {
    Serve();
    if (condition()) return true;
    const long long left = deadline - NowMs();
    if (left <= 0) return false;
    // Wakes for an X event or a log line at once; the short bound covers what announces itself
    // by neither, such as a grab let go by another client.
    pollfd fds[2] = {{display_ ? ConnectionNumber(display_) : -1, POLLIN, 0},
                     {process_.OutputFd(), POLLIN, 0}};
    poll(fds, 2, static_cast<int>(std::min<long long>(left, 20)));
  }
}

void TVelmo::Serve() {
  bool controlsChanged = false;
  while (display_ && XPending(display_)) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type == PropertyNotify && event.xproperty.atom == controlsAtom_)
      controlsChanged = true;
  }
  if (controlsChanged) ReadControls();
  const std::size_t before = process_.Output().size();
  process_.ReadAvailable();
  pending_ += process_.Output().substr(before);
  for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
    const std::optional<TLogLine> line = ParseLogLine(std::string_view(pending_).substr(0, end));
    if (!line) throw std::runtime_error("not a log line: " + pending_.substr(0, end));
    log_.push_back(*line);
    pending_.erase(0, end + 1);
  }
}

void TVelmo::ReadControls() {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, window_, controlsAtom_, 0, 1 << 20, False, XA_STRING, &type,
                         &format, &count, &after, &data) != Success ||
      !data)
    return;
  const std::string text(reinterpret_cast<const char*>(data), count);
  XFree(data);
  const auto controls = ParseControls(text);
  if (!controls) throw std::runtime_error("_VELMO_CONTROLS is malformed: " + text);
  controls_ = *controls;
}

std::optional<Window> TVelmo::FindClient(const char* name) {
  // Under the window manager a top-level window is a child of its frame, itself the root's.
  std::vector<Window> candidates;
  Window rootOut, parent, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display_, DefaultRootWindow(display_), &rootOut, &parent, &children, &count))
    return std::nullopt;
  for (unsigned k = 0; k < count; ++k) {
    candidates.push_back(children[k]);
    Window* grandchildren = nullptr;
    unsigned many = 0;
    if (XQueryTree(display_, children[k], &rootOut, &parent, &grandchildren, &many)) {
      candidates.insert(candidates.end(), grandchildren, grandchildren + many);
      if (grandchildren) XFree(grandchildren);
    }
  }
  if (children) XFree(children);
  for (const Window candidate : candidates) {
    const auto pid = CardinalOf(display_, candidate, pidAtom_);
    if (!pid || static_cast<pid_t>(*pid) != process_.Pid() || !Viewable(display_, candidate))
      continue;
    char* title = nullptr;
    const bool named =
        XFetchName(display_, candidate, &title) && title && std::string(title) == name;
    if (title) XFree(title);
    if (named) return candidate;
  }
  return std::nullopt;
}

bool TVelmo::HasFocus() const {
  Window focus;
  int revert;
  XGetInputFocus(display_, &focus, &revert);
  // The focus may sit on a child window of the program's.
  for (Window at = focus; at != None && at != PointerRoot;) {
    if (at == window_) return true;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, at, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    if (at == root) return false;
    at = parent;
  }
  return false;
}

std::vector<std::string> TVelmo::DataLines() const {
  std::vector<std::string> lines;
  for (const TLogLine& line : log_)
    if (line.kind == "data") lines.push_back(line.text);
  return lines;
}

const TControlState& TVelmo::Control(std::string_view name) const {
  for (const TControlState& control : controls_)
    if (control.name == name) return control;
  throw std::runtime_error("the program publishes no control " + std::string(name));
}

std::optional<Window> TVelmo::MessageBox() {
  Serve();
  return FindClient("Mouse");
}

std::optional<int> TVelmo::WaitForExit(int deadlineMs) {
  std::optional<int> code;
  WaitUntil([&] { return (code = process_.Poll()).has_value(); }, deadlineMs);
  Serve();
  return code;
}

void TVelmo::MoveTo(int x, int y) {
  const auto onScreen = [&] {
    int rootX, rootY;
    Window child;
    XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), x, y, &rootX, &rootY,
                          &child);
    return std::pair{rootX, rootY};
  };
  if (input_) {
    // The compositor may still be placing the window, and the X server learn of it later: the
    // move is made again wherever the X server has the window, until the pointer is there. It
    // is made at least once, since off the X windows the X server keeps the pointer where it
    // last saw it.
    std::optional<std::pair<int, int>> sent;
    const bool landed = WaitUntil([&] {
      if (const auto target = onScreen(); target != sent) {
        input_->MoveTo(target.first, target.second);
        sent = target;
      }
      return PointerAt() == std::pair{x, y};
    });
    if (!landed) {
      const auto [atX, atY] = PointerAt();
      throw std::runtime_error("the X server's pointer never reached " + std::to_string(x) + "," +
                               std::to_string(y) + " of the window; it is at " +
                               std::to_string(atX) + "," + std::to_string(atY));
    }
    return;
  }
  // A warp, not XTest's absolute motion: it gives the device no raw motion to read.
  const auto [rootX, rootY] = onScreen();
  XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, rootX, rootY);
  XSync(display_, False);
}

void TVelmo::MoveBy(int dx, int dy) {
  if (input_) return input_->MoveBy(dx, dy);
  XTestFakeRelativeMotionEvent(display_, dx, dy, CurrentTime);
  XSync(display_, False);
}

// XTest's input goes through the server's input queue, while a warp takes effect at once: a warp
// sent after a press can be handled before it and move the press elsewhere. So a press or
// release of the buttons the pointer state shows is waited for before anything else goes.
void TVelmo::FakeButton(int button, bool down) {
  if (input_) {
    input_->Button(button, down);
  } else {
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button), down, CurrentTime);
    XSync(display_, False);
  }
  // A compositor's wheel notch is a press and release at once: no state to wait for.
  if (button < 1 || button > (input_ ? 3 : 5)) return;
  const unsigned mask = Button1Mask << (button - 1);
  const bool landed = WaitUntil([&] {
    Window root, child;
    int rootX, rootY, x, y;
    unsigned state = 0;
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &x, &y,
                  &state);
    return ((state & mask) != 0) == down;
  });
  if (!landed) throw std::runtime_error("the X server never handled a button event");
}

void TVelmo::Press(int button) {
  FakeButton(button, true);
}

void TVelmo::Release(int button) {
  FakeButton(button, false);
}

void TVelmo::Click(int x, int y) {
  MoveTo(x, y);
  Press(1);
  Release(1);
}

void TVelmo::ClickControl(std::string_view name) {
  const TControlState& control = Control(name);
  Click(control.x + control.w / 2, control.y + control.h / 2);
}

void TVelmo::Key(const char* keysym, const char* modifier) {
  if (input_) return input_->Key(keysym, modifier);
  const auto code = [&](const char* name) {
    const KeyCode found = XKeysymToKeycode(display_, XStringToKeysym(name));
    if (!found) throw std::runtime_error("no key for " + std::string(name));
    return found;
  };
  const KeyCode key = code(keysym);
  const KeyCode held = modifier ? code(modifier) : 0;
  if (held) XTestFakeKeyEvent(display_, held, True, CurrentTime);
  XTestFakeKeyEvent(display_, key, True, CurrentTime);
  XTestFakeKeyEvent(display_, key, False, CurrentTime);
  if (held) XTestFakeKeyEvent(display_, held, False, CurrentTime);
  XSync(display_, False);
}

std::pair<int, int> TVelmo::PointerAt() const {
  Window root, child;
  int rootX, rootY, x, y;
  unsigned state;
  XQueryPointer(display_, window_, &root, &child, &rootX, &rootY, &x, &y, &state);
  return {x, y};
}

std::pair<int, int> TVelmo::BareSpot() const {
  const TControlState& create = Control("CreateDeviceButton");
  const TControlState& exit = Control("ExitButton");
  return {(create.x + create.w + exit.x) / 2, create.y + create.h / 2};
}

}  // namespace linux_e2e
