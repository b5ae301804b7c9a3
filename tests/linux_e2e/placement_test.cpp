// Where the window comes up: at the design position where it fits in the work area with its frame,
// and otherwise moved no further than it takes, so that on a small screen at a high density it
// stays on the screen as far as it can, title bar first.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "velmo_under_test.h"
#include "x_server.h"

namespace linux_e2e {
namespace {

std::vector<long> Cardinals(Display* display, Window window, const char* name, long count) {
  Atom type;
  int format;
  unsigned long got, after;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, count, False,
                         XA_CARDINAL, &type, &format, &got, &after, &data) == Success &&
      data && format == 32)
    values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + got);
  if (data) XFree(data);
  return values;
}

// A panel along the top of the screen, as a desktop has: the window manager leaves the strip it
// reserves out of the work area.
class TTopPanel {
  static constexpr long long kRemapMs = 1000;
  static constexpr useconds_t kPollUs = 5000;

 public:
  TTopPanel(const TXServer& server, int height) : display_(XOpenDisplay(server.Name().c_str())) {
    if (!display_) throw std::runtime_error("cannot open " + server.Name());
    const Window root = DefaultRootWindow(display_);
    const int width = DisplayWidth(display_, DefaultScreen(display_));
    window_ = XCreateSimpleWindow(display_, root, 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), 0, 0, 0);
    const Atom dock = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_WINDOW_TYPE", False), XA_ATOM,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
    const long strut[12] = {0, 0, height, 0, 0, 0, 0, 0, 0, width - 1, 0, 0};
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_STRUT_PARTIAL", False),
                    XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(strut),
                    12);
    // On a loaded machine openbox was seen to leave a window mapped soon after its start alone,
    // with no frame and no strut honoured, as the window manager's probe finds: a map that has
    // not taken within a while is made again.
    const long long deadline = NowMs() + kDeadlineMs;
    while (WorkAreaTop() != height && NowMs() < deadline) {
      XUnmapWindow(display_, window_);
      XMapWindow(display_, window_);
      XSync(display_, False);
      const long long retry = std::min(deadline, NowMs() + kRemapMs);
      while (WorkAreaTop() != height && NowMs() < retry) usleep(kPollUs);
    }
    if (WorkAreaTop() != height) throw std::runtime_error("the panel reserves no space");
  }
  ~TTopPanel() { XCloseDisplay(display_); }

 private:
  long WorkAreaTop() {
    const std::vector<long> area =
        Cardinals(display_, DefaultRootWindow(display_), "_NET_WORKAREA", 4);
    return area.size() == 4 ? area[1] : -1;
  }

  Display* display_;
  Window window_;
};

// Another client's word on the screen, which the program must not trust: a property of the root
// window set to one 32-bit CARDINAL.
void SetRootCardinal(const TXServer& server, const char* name, unsigned long value) {
  Display* display = XOpenDisplay(server.Name().c_str());
  if (!display) throw std::runtime_error("cannot open " + server.Name());
  const long item = static_cast<long>(value);
  XChangeProperty(display, DefaultRootWindow(display), XInternAtom(display, name, False),
                  XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&item),
                  1);
  XCloseDisplay(display);
}

struct TPlacementCase {
  const char* name;
  const char* screen;
  int dpi;
  int panel;   // height of a panel at the top, 0 for none
  bool moved;  // the frame's top-left corner must be at left, top; else the window's own
  int left;
  int top;
  const char* rootProperty = nullptr;  // set to rootValue before the program starts
  unsigned long rootValue = 0;
};

void PrintTo(const TPlacementCase& c, std::ostream* out) {
  *out << c.name;
}

class PlacementTest : public ::testing::TestWithParam<TPlacementCase> {};

TEST_P(PlacementTest, ComesUpWhereItFitsOrMovedInJustEnough) {
  const TPlacementCase& c = GetParam();
  TXServer server(c.screen);
  server.SetDensity(c.dpi);
  std::unique_ptr<TTopPanel> panel;
  if (c.panel) panel = std::make_unique<TTopPanel>(server, c.panel);
  if (c.rootProperty) SetRootCardinal(server, c.rootProperty, c.rootValue);
  TVelmo velmo(server);
  Display* display = velmo.XDisplay();
  const auto corner = [&] {
    const std::vector<long> extents = Cardinals(display, velmo.XWindow(), "_NET_FRAME_EXTENTS", 4);
    int x = -1, y = -1;
    Window child;
    XTranslateCoordinates(display, velmo.XWindow(), DefaultRootWindow(display), 0, 0, &x, &y,
                          &child);
    if (extents.size() != 4) return std::string("no frame extents");
    if (!c.moved) return std::to_string(x) + "," + std::to_string(y);
    return std::to_string(x - extents[0]) + "," + std::to_string(y - extents[2]);
  };
  const std::string wanted = std::to_string(c.left) + "," + std::to_string(c.top);
  EXPECT_TRUE(velmo.WaitUntil([&] { return corner() == wanted; }, 2000))
      << (c.moved ? "the frame's" : "the window's") << " top-left corner is at " << corner()
      << ", not " << wanted;
}

// The frame is openbox's: 1 pixel at the sides and bottom and a title bar whose height follows
// openbox's font, whatever the density (20 pixels on Debian 12, 18 on Debian 13). The cases hold
// for any title bar from a few pixels to well over 20: at 96 dpi the window and frame, 518 wide
// and about 495 high, fit a 1280x1024 screen with room to spare below a 150-pixel panel, which
// covers the frame's design position; at 192 dpi they are larger than a 1024x768 screen.
INSTANTIATE_TEST_SUITE_P(
    Screens, PlacementTest,
    ::testing::Values(TPlacementCase{"designPosition", "1280x1024", 96, 0, false, 192, 114},
                      TPlacementCase{"movedBelowAPanel", "1280x1024", 96, 150, true, 191, 150},
                      TPlacementCase{"largerThanTheScreen", "1024x768", 192, 0, true, 0, 0},
                      // A desktop that does not exist counts as none named: the first one's
                      // work area, which is the whole screen.
                      TPlacementCase{"currentDesktopOutOfRange", "1280x1024", 96, 0, false, 192,
                                     114, "_NET_CURRENT_DESKTOP", 0xFFFFFFFFUL}),
    [](const auto& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace linux_e2e
