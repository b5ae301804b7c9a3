// Ending the program: the Exit button and the window's close box, with and without a device.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

#include "velmo_steps.h"
#include "velmo_under_test.h"
#include "x_server.h"

namespace linux_e2e {
namespace {

// The close box at the right end of openbox's title bar, which is as tall as the frame's top:
// the buttons are squares a little smaller than it.
void ClickCloseBox(TVelmo& velmo) {
  Display* display = velmo.XDisplay();
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  const Atom extentsAtom = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  ASSERT_EQ(XGetWindowProperty(display, velmo.XWindow(), extentsAtom, 0, 4, False, XA_CARDINAL,
                               &type, &format, &count, &after, &data),
            Success);
  ASSERT_TRUE(data && count == 4) << "the window manager gives no frame extents";
  const auto* extents = reinterpret_cast<const unsigned long*>(data);
  const int right = static_cast<int>(extents[1]);
  const int top = static_cast<int>(extents[2]);
  XFree(data);
  XWindowAttributes window;
  ASSERT_TRUE(XGetWindowAttributes(display, velmo.XWindow(), &window));
  velmo.Click(window.width + right - top / 2 - 2, -top / 2);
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
    if (byCloseBox) {
      ClickCloseBox(velmo);
      if (HasFatalFailure()) return;
    } else {
      velmo.ClickControl("ExitButton");
    }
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
