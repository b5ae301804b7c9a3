// Ending the program: the Exit button and the window's close box, with and without a device.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <string>

#include "velmo_steps.h"
#include "velmo_under_test.h"
#include "x_server.h"

namespace linux_e2e {
namespace {

// What the close box of the title bar does: the window manager is asked to close the window.
void CloseBox(TVelmo& velmo) {
  Display* display = velmo.XDisplay();
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = velmo.XWindow();
  event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = CurrentTime;
  event.xclient.data.l[1] = 2;  // from a pager or the like: the window manager's own path
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XSync(display, False);
}

class ExitTest : public ::testing::TestWithParam<bool> {
 protected:
  TXServer server_;
};

TEST_P(ExitTest, ExitAndTheCloseBoxEndTheProgramWithCodeZero) {
  const bool withDevice = GetParam();
  for (const bool byCloseBox : {false, true}) {
    SCOPED_TRACE(byCloseBox ? "close box" : "Exit");
    TVelmo velmo(server_);
    if (withDevice) {
      ASSERT_TRUE(ChooseSettings(velmo, {false, true, true}));
      velmo.ClickControl("CreateDeviceButton");
      ASSERT_EQ(WaitForDeviceOpen(velmo), "");
    }
    if (byCloseBox)
      CloseBox(velmo);
    else
      velmo.ClickControl("ExitButton");
    EXPECT_EQ(velmo.WaitForExit(), 0) << velmo.Process().Errors();
    for (const TLogLine& line : velmo.Log()) EXPECT_EQ(line.kind, "data") << line.text;
  }
}

std::string DeviceName(const ::testing::TestParamInfo<bool>& device) {
  return device.param ? "DeviceOpen" : "NoDevice";
}

// Xlib's Bool macro hides ::testing::Bool.
INSTANTIATE_TEST_SUITE_P(Device, ExitTest, ::testing::Values(false, true), DeviceName);

}  // namespace
}  // namespace linux_e2e
