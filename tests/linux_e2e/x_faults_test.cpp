// What a desktop throws at the program: an X error that another client's doing causes, and the
// X server going away under it.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <string>

#include "velmo_steps.h"
#include "velmo_under_test.h"
#include "x_server.h"

namespace linux_e2e {
namespace {

long CountLines(const std::string& text) {
  return static_cast<long>(std::count(text.begin(), text.end(), '\n'));
}

void SendClientMessage(Display* display, Window to, const char* type, const long (&data)[5]) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = to;
  event.xclient.message_type = XInternAtom(display, type, False);
  event.xclient.format = 32;
  std::copy(std::begin(data), std::end(data), event.xclient.data.l);
  XSendEvent(display, to, False, NoEventMask, &event);
  XSync(display, False);
}

// A drag from a window that closes while it is over the program's: the answer to its position
// is sent to a window that no longer exists, and the server answers that with BadWindow.
TEST(XFaultsTest, AnXErrorCausedByAnotherClientIsReportedAndSurvived) {
  TXServer server;
  TVelmo velmo(server);
  Display* display = velmo.XDisplay();
  const Window gone =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
  XDestroyWindow(display, gone);
  constexpr long kVersion = 5;
  const long at = (300L << 16) | 300L;
  SendClientMessage(display, velmo.XWindow(), "XdndEnter",
                    {static_cast<long>(gone), kVersion << 24, static_cast<long>(XA_STRING), 0, 0});
  SendClientMessage(display, velmo.XWindow(), "XdndPosition",
                    {static_cast<long>(gone), 0, at, CurrentTime,
                     static_cast<long>(XInternAtom(display, "XdndActionCopy", False))});
  ASSERT_TRUE(velmo.WaitUntil([&] {
    return velmo.Process().Errors().find("BadWindow") != std::string::npos;
  })) << "no error was caused: "
      << velmo.Process().Errors();
  EXPECT_EQ(CountLines(velmo.Process().Errors()), 1) << velmo.Process().Errors();

  // Still running, and still working.
  ASSERT_TRUE(ChooseSettings(velmo, {false, true, true}));
  velmo.ClickControl("CreateDeviceButton");
  EXPECT_EQ(WaitForDeviceOpen(velmo), "");
  velmo.ClickControl("ExitButton");
  EXPECT_EQ(velmo.WaitForExit(), 0) << velmo.Process().Errors();
}

// With a device open each of the program's connections finds the server gone; the first to find
// it ends the program.
TEST(XFaultsTest, TheServerGoingAwayEndsTheProgramOnceWithStatusOne) {
  for (const bool exclusive : {false, true}) {
    SCOPED_TRACE(exclusive ? "exclusive" : "nonexclusive");
    TXServer server;
    TVelmo velmo(server);
    ASSERT_TRUE(ChooseSettings(velmo, {exclusive, true, true}));
    velmo.ClickControl("CreateDeviceButton");
    ASSERT_EQ(WaitForDeviceOpen(velmo), "");
    ASSERT_TRUE(velmo.WaitUntil([&] { return LastDataLine(velmo) == kStillLine; }));
    velmo.Disconnect();
    server.Kill();
    EXPECT_EQ(velmo.WaitForExit(), 1);
    EXPECT_EQ(CountLines(velmo.Process().Errors()), 1) << velmo.Process().Errors();
  }
}

}  // namespace
}  // namespace linux_e2e
