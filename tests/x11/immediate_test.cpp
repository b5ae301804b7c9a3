// GetDeviceState: the mouse's raw movement summed between reads, the wheel and the buttons.
#include <gtest/gtest.h>

#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "mouse_fixture.h"

namespace x11_test {
namespace {

// `input` runs between acquiring the mouse and one read of its state; the other fields are what
// that read must return. Buttons left out of the initializer are 0, which means up.
struct StateCase {
  const char* name;
  std::function<void(Desktop&)> input;
  dinput::LONG x, y, z;
  std::array<dinput::BYTE, 8> buttons;
};

class StateTest : public MouseTest, public testing::WithParamInterface<StateCase> {};

TEST_P(StateTest, Reads) {
  const StateCase& c = GetParam();
  Open(kNonexclusiveForeground);
  c.input(desktop);
  dinput::DIMOUSESTATE2 state;
  ASSERT_EQ(ReadState(state), dinput::DI_OK);
  EXPECT_EQ(state.lX, c.x);
  EXPECT_EQ(state.lY, c.y);
  EXPECT_EQ(state.lZ, c.z);
  // The built-in array is copied to a std::array so that all eight buttons are compared at once,
  // including those that must stay up.
  EXPECT_EQ(std::to_array(state.rgbButtons), c.buttons);
}

// The high bit of a button's byte marks it as held, so `{0, D}` reads as the second button down
// and the other seven up.
constexpr dinput::BYTE D = 0x80;

INSTANTIATE_TEST_SUITE_P(
    Input, StateTest,
    testing::Values(StateCase{"nothing", [](Desktop&) {}, 0, 0, 0, {}},
                    StateCase{"oneMove", [](Desktop& d) { d.Move(7, -3); }, 7, -3, 0, {}},
                    StateCase{"movesSummed",
                              [](Desktop& d) {
                                d.Move(1, 2);
                                d.Move(3, 4);
                                d.Move(-10, 0);
                              },
                              -6,
                              6,
                              0,
                              {}},
                    StateCase{"pastTheScreenEdge",
                              [](Desktop& d) {
                                d.WarpPointer(0, 0);
                                d.Move(-50, -40);
                              },
                              -50,
                              -40,
                              0,
                              {}},
                    StateCase{"wheelAway", [](Desktop& d) { d.Click(4); }, 0, 0, 120, {}},
                    StateCase{"wheelTowardTwice",
                              [](Desktop& d) {
                                d.Click(5);
                                d.Click(5);
                              },
                              0,
                              0,
                              -240,
                              {}},
                    StateCase{"leftHeld", [](Desktop& d) { d.Press(1); }, 0, 0, 0, {D}},
                    StateCase{"rightHeld", [](Desktop& d) { d.Press(3); }, 0, 0, 0, {0, D}},
                    StateCase{"middleHeld", [](Desktop& d) { d.Press(2); }, 0, 0, 0, {0, 0, D}},
                    StateCase{"backHeld", [](Desktop& d) { d.Press(8); }, 0, 0, 0, {0, 0, 0, D}},
                    // The fifth button has no place in the program's format.
                    StateCase{"forwardHeld", [](Desktop& d) { d.Press(9); }, 0, 0, 0, {}},
                    StateCase{"leftClicked", [](Desktop& d) { d.Click(1); }, 0, 0, 0, {}},
                    StateCase{"horizontalWheel", [](Desktop& d) { d.Click(6); }, 0, 0, 0, {}},
                    // A position: the displacement from where the pointer was.
                    StateCase{"moveToAPlace",
                              [](Desktop& d) {
                                d.WarpPointer(100, 100);
                                d.MoveTo(350, 300);
                              },
                              250,
                              200,
                              0,
                              {}},
                    StateCase{"moveToWhereThePointerIs",
                              [](Desktop& d) {
                                d.WarpPointer(350, 300);
                                d.MoveTo(350, 300);
                                d.MoveTo(350, 300);
                              },
                              0,
                              0,
                              0,
                              {}},
                    StateCase{"movesAndPlacesMixed",
                              [](Desktop& d) {
                                d.WarpPointer(100, 100);
                                d.Move(7, -3);
                                d.MoveTo(200, 200);
                                d.MoveTo(150, 250);
                                d.Move(-1, 1);
                              },
                              49,
                              151,
                              0,
                              {}},
                    // Stopped at the screen's edge: as far as the pointer went.
                    StateCase{"moveToAPlacePastTheScreenEdge",
                              [](Desktop& d) {
                                d.WarpPointer(150, 150);
                                d.MoveTo(-40, 150);
                              },
                              -150,
                              0,
                              0,
                              {}},
                    // A mouse's movement whose end happens to be its amount is movement still.
                    StateCase{"mouseMoveEndingAtItsAmount",
                              [](Desktop& d) {
                                d.WarpPointer(1000, 700);
                                d.MoveServerMouse(1023, 767);
                              },
                              1023,
                              767,
                              0,
                              {}},
                    // A warp is no input.
                    StateCase{"warped", [](Desktop& d) { d.WarpPointer(20, 700); }, 0, 0, 0, {}}),
    [](const auto& named) { return named.param.name; });

// The form window spans 0 to 299: the exclusive hold stops the pointer at its edge.
TEST_F(MouseTest, APositionPastTheConfinementCountsAsFarAsThePointerWent) {
  Open(kExclusiveForeground);
  desktop.WarpPointer(100, 100);
  dinput::DIMOUSESTATE2 state;
  ASSERT_EQ(ReadState(state), dinput::DI_OK);
  desktop.MoveTo(1000, 700);
  ASSERT_EQ(ReadState(state), dinput::DI_OK);
  EXPECT_EQ(state.lX, 199);
  EXPECT_EQ(state.lY, 199);
  desktop.MoveTo(1000, 700);
  ASSERT_EQ(ReadState(state), dinput::DI_OK);
  EXPECT_EQ(state.lX, 0);
  EXPECT_EQ(state.lY, 0);
}

TEST_F(MouseTest, AReadUsesUpTheMovementButNotTheButtons) {
  Open(kNonexclusiveForeground);
  desktop.Move(7, -3);
  desktop.Click(4);
  desktop.Press(1);
  dinput::DIMOUSESTATE2 state;
  ASSERT_EQ(ReadState(state), dinput::DI_OK);
  ASSERT_EQ(state.lX, 7);
  ASSERT_EQ(state.lZ, 120);
  // No input came between the two reads, so the movement and the wheel are back at 0, while the
  // left button, pressed and not lifted, still shows as held.
  ASSERT_EQ(ReadState(state), dinput::DI_OK);
  EXPECT_EQ(state.lX, 0);
  EXPECT_EQ(state.lY, 0);
  EXPECT_EQ(state.lZ, 0);
  EXPECT_EQ(state.rgbButtons[0], 0x80);
}

TEST_F(MouseTest, InputBeforeAcquisitionDoesNotCount) {
  // Configure without Acquire, so that the input below falls before the acquisition.
  ASSERT_EQ(Configure(kNonexclusiveForeground), dinput::DI_OK);
  desktop.Move(8, 8);
  desktop.Click(4);
  ASSERT_EQ(mouse->Acquire(), dinput::DI_OK);
  dinput::DIMOUSESTATE2 state;
  ASSERT_EQ(ReadState(state), dinput::DI_OK);
  EXPECT_EQ(state.lX, 0);
  EXPECT_EQ(state.lZ, 0);
}

TEST_F(MouseTest, StateIsReadOnlyWhileAcquiredAndWholeSized) {
  ASSERT_EQ(Configure(kNonexclusiveForeground), dinput::DI_OK);
  dinput::DIMOUSESTATE2 state;
  EXPECT_EQ(ReadState(state), dinput::DIERR_NOTACQUIRED);
  // From here on the mouse is acquired, so the refusals below can only be about the arguments:
  // first a wrong size, then a null buffer of the right size.
  ASSERT_EQ(mouse->Acquire(), dinput::DI_OK);
  // DIMOUSESTATE, the four-button record of another format.
  EXPECT_EQ(mouse->GetDeviceState(16, &state), dinput::DIERR_INVALIDPARAM);
  EXPECT_EQ(mouse->GetDeviceState(sizeof state, nullptr), dinput::DIERR_INVALIDPARAM);
}

// Makes the server scale the XTest pointer's movement, so that what it does with the motion
// (`values`, where the pointer goes) differs from what the device reported (`raw_values`).
class ScaledPointer {
 public:
  // The server outlives the test, so the destructor writes the identity matrix back; otherwise
  // later tests would run with doubled movement. The display is borrowed and must still be open at
  // that point.
  explicit ScaledPointer(Display* display) : display_(display) { Set(2); }
  ~ScaledPointer() { Set(1); }

 private:
  void Set(float scale) {
    // XInput sends format 32 as it is given, 32-bit floats here (unlike XChangeProperty's
    // longs).
    float matrix[9] = {scale, 0, 0, 0, scale, 0, 0, 0, 1};
    const Atom property = XInternAtom(display_, "Coordinate Transformation Matrix", False);
    const Atom type = XInternAtom(display_, "FLOAT", False);
    XIChangeProperty(display_, XTestPointer(), property, type, 32, PropModeReplace,
                     reinterpret_cast<unsigned char*>(matrix), 9);
    XSync(display_, False);
  }

  // The server assigns the device ids, so the pointer is looked up by its name. If there is none,
  // the id stays -1 and the test is marked as failed.
  int XTestPointer() {
    int count = 0, id = -1;
    XIDeviceInfo* devices = XIQueryDevice(display_, XIAllDevices, &count);
    for (int i = 0; i < count; ++i)
      if (std::strcmp(devices[i].name, "Virtual core XTEST pointer") == 0) id = devices[i].deviceid;
    XIFreeDeviceInfo(devices);
    EXPECT_NE(id, -1);
    return id;
  }

  Display* display_;
};

TEST_F(MouseTest, MovementIsTheDevicesOwnNotTheServersScaledOne) {
  Open(kNonexclusiveForeground);
  // Far enough from the screen's edges that the doubled movement is not cut off: 500 + 2 * 7 = 514
  // and 400 - 2 * 3 = 394. Those positions are asserted first, because without real scaling the
  // check of 7 and -3 would prove nothing.
  desktop.WarpPointer(500, 400);
  ScaledPointer scaled(desktop.display());
  desktop.Move(7, -3);

  int x, y;
  desktop.PointerPosition(x, y);
  ASSERT_EQ(x, 514) << "the server did not scale the movement";
  ASSERT_EQ(y, 394);
  dinput::DIMOUSESTATE2 state;
  ASSERT_EQ(ReadState(state), dinput::DI_OK);
  EXPECT_EQ(state.lX, 7);
  EXPECT_EQ(state.lY, -3);
}

// A master pointer of its own, moved through its XTest slave: a pointer device that comes and
// goes, as a mouse plugged in and out or a remote desktop's device does.
class ExtraPointer {
 public:
  // One request creates the master and its XTest slave, which the server names after `name` with
  // different endings. Their ids are found by those names, and 0 stands for not found, as no
  // single device has that id.
  ExtraPointer(Display* display, const char* name) : display_(display), name_(name) {
    XIAddMasterInfo add{XIAddMaster, const_cast<char*>(name), True, True};
    XIChangeHierarchy(display_, reinterpret_cast<XIAnyHierarchyChangeInfo*>(&add), 1);
    XSync(display_, False);
    int count = 0;
    XIDeviceInfo* info = XIQueryDevice(display_, XIAllDevices, &count);
    const std::string master = name_ + " pointer", slave = name_ + " XTEST pointer";
    for (int i = 0; i < count; ++i) {
      if (info[i].use == XIMasterPointer && info[i].name == master) master_ = info[i].deviceid;
      if (info[i].use == XISlavePointer && info[i].name == slave) slave_ = info[i].deviceid;
    }
    XIFreeDeviceInfo(info);
  }
  // Each object removes its own master when destroyed, so a copy would try to remove the same one
  // twice.
  ExtraPointer(const ExtraPointer&) = delete;
  ExtraPointer& operator=(const ExtraPointer&) = delete;
  ~ExtraPointer() { Remove(); }

  bool Added() const { return master_ != 0 && slave_ != 0; }
  // Where this pointer of its own is on the screen.
  void Position(double& x, double& y) {
    Window root, child;
    double windowX, windowY;
    XIButtonState buttons{};
    XIModifierState modifiers{};
    XIGroupState group{};
    XIQueryPointer(display_, master_, DefaultRootWindow(display_), &root, &child, &x, &y, &windowX,
                   &windowY, &buttons, &modifiers, &group);
    if (buttons.mask) XFree(buttons.mask);
  }
  // To a place of the screen, as a remote desktop's pointer moves.
  void MoveTo(int x, int y) {
    XDevice* device = XOpenDevice(display_, static_cast<XID>(slave_));
    if (!device) return;
    int axes[] = {x, y};
    XTestFakeDeviceMotionEvent(display_, device, False, 0, axes, 2, CurrentTime);
    XCloseDevice(display_, device);
    XSync(display_, False);
  }
  void Remove() {
    if (!master_) return;
    XIRemoveMasterInfo remove{XIRemoveMaster, master_, XIFloating, 0, 0};
    XIChangeHierarchy(display_, reinterpret_cast<XIAnyHierarchyChangeInfo*>(&remove), 1);
    XSync(display_, False);
    master_ = slave_ = 0;
  }

 private:
  Display* display_;
  std::string name_;
  int master_ = 0, slave_ = 0;
};

// The device asks anew for every pointer device's own motion when one comes or goes: without
// it, a device plugged in while the mouse is acquired would have its positions read as movement.
TEST_F(MouseTest, APointerDeviceAddedAsAnotherGoesReadsItsPositionsAsDisplacements) {
  Open(kNonexclusiveForeground);
  dinput::DIMOUSESTATE2 state;
  auto gone = std::make_unique<ExtraPointer>(desktop.display(), "velmo gone");
  ASSERT_TRUE(gone->Added());
  ASSERT_EQ(ReadState(state), dinput::DI_OK);
  // Both before the next read.
  gone.reset();
  ExtraPointer added(desktop.display(), "velmo added");
  ASSERT_TRUE(added.Added());
  ASSERT_EQ(ReadState(state), dinput::DI_OK);

  double x, y;
  added.Position(x, y);
  ASSERT_TRUE(x != 350 || y != 300) << "the move would show nothing";
  added.MoveTo(350, 300);
  ASSERT_EQ(ReadState(state), dinput::DI_OK);
  EXPECT_EQ(state.lX, 350 - x);
  EXPECT_EQ(state.lY, 300 - y);
  added.MoveTo(350, 300);
  ASSERT_EQ(ReadState(state), dinput::DI_OK);
  EXPECT_EQ(state.lX, 0);
  EXPECT_EQ(state.lY, 0);
}

}  // namespace
}  // namespace x11_test
