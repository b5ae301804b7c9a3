// What a desktop throws at the program: an X error that another client's doing causes, and the
// X server going away under it.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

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
void CauseABadWindow(TVelmo& velmo) {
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
}

// Still running, and still working.
void CheckStillWorking(TVelmo& velmo) {
  ASSERT_TRUE(ChooseSettings(velmo, {false, true, true}));
  velmo.ClickControl("CreateDeviceButton");
  EXPECT_EQ(WaitForDeviceOpen(velmo), "");
  velmo.ClickControl("ExitButton");
  EXPECT_EQ(velmo.WaitForExit(), 0) << velmo.Process().Errors();
}

TEST(XFaultsTest, AnXErrorCausedByAnotherClientIsReportedAndSurvived) {
  TXServer server;
  TVelmo velmo(server);
  CauseABadWindow(velmo);
  ASSERT_TRUE(velmo.WaitUntil([&] {
    return velmo.Process().Errors().find("BadWindow") != std::string::npos;
  })) << "no error was caused: "
      << velmo.Process().Errors();
  EXPECT_EQ(CountLines(velmo.Process().Errors()), 1) << velmo.Process().Errors();
  CheckStillWorking(velmo);
}

// A standard stream the program was started without is /dev/null: no descriptor of the program's
// own takes its number. Were the X connection descriptor 2, the line about an X error would go
// into the X protocol stream, and the server would cut the connection.
TEST(XFaultsTest, AClosedStandardStreamIsDevNullAndAnErrorLineGoesThere) {
  struct Case {
    int descriptor;
    TStandardOutput output;
    std::vector<std::string> arguments;
  } const cases[] = {
      {0, TStandardOutput::PipeWithoutInput, {"--log", "-"}},
      {1, TStandardOutput::Closed, {}},
      {2, TStandardOutput::PipeWithoutErrors, {"--log", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("descriptor " + std::to_string(c.descriptor) + " closed");
    TXServer server;
    TVelmo velmo(server, c.arguments, c.output);
    const std::string fd =
        "/proc/" + std::to_string(velmo.Process().Pid()) + "/fd/" + std::to_string(c.descriptor);
    char target[256] = {};
    EXPECT_EQ(
        std::string(target, std::max<ssize_t>(readlink(fd.c_str(), target, sizeof target - 1), 0)),
        "/dev/null");
    CauseABadWindow(velmo);
    if (c.descriptor != 2) {
      EXPECT_TRUE(velmo.WaitUntil([&] {
        return velmo.Process().Errors().find("BadWindow") != std::string::npos;
      })) << velmo.Process().Errors();
    }
    CheckStillWorking(velmo);
    EXPECT_EQ(CountLines(velmo.Process().Errors()), c.descriptor != 2 ? 1 : 0)
        << velmo.Process().Errors();
  }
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
