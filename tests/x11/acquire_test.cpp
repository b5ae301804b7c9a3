// Acquiring the mouse: the form window's focus, the pointer grab of exclusive use, and what a
// focus loss does to a device in use.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>

#include "dinput/runtime.h"
#include "mouse_fixture.h"
#include "window/mouse_device.h"

namespace x11_test {
namespace {

using dinput::HRESULT;

// The cooperative level is set but no data format, so the refusal can come from nothing but the
// missing format.
TEST_F(MouseTest, AcquiringNeedsADataFormat) {
  ASSERT_EQ(mouse->SetCooperativeLevel(desktop.FormHandle(), kNonexclusiveForeground),
            dinput::DI_OK);
  EXPECT_EQ(mouse->Acquire(), dinput::DIERR_INVALIDPARAM);
}

// One row of the table: a cooperative level, where the focus lies when the device is acquired, and
// the answer due.
struct FocusCase {
  const char* name;
  dinput::DWORD flags;
  enum { Form, InsideForm, Other } focus;
  HRESULT expected;
};

class AcquireTest : public MouseTest, public testing::WithParamInterface<FocusCase> {};

TEST_P(AcquireTest, Answers) {
  const FocusCase& c = GetParam();
  ASSERT_EQ(Configure(c.flags), dinput::DI_OK);
  // The Form case takes no step here: it counts on the form having the focus already.
  if (c.focus == FocusCase::InsideForm) desktop.Focus(desktop.MakeChild(desktop.form()));
  if (c.focus == FocusCase::Other) desktop.Focus(desktop.other());
  EXPECT_EQ(mouse->Acquire(), c.expected);
}

// A focus on a child of the form counts as the form's own. With the focus elsewhere both
// foreground levels are refused, while the background level is still granted.
INSTANTIATE_TEST_SUITE_P(Focus, AcquireTest,
                         testing::Values(FocusCase{"exclusiveFocused", kExclusiveForeground,
                                                   FocusCase::Form, dinput::DI_OK},
                                         FocusCase{"exclusiveFocusInside", kExclusiveForeground,
                                                   FocusCase::InsideForm, dinput::DI_OK},
                                         FocusCase{"exclusiveElsewhere", kExclusiveForeground,
                                                   FocusCase::Other, dinput::DIERR_OTHERAPPHASPRIO},
                                         FocusCase{"foregroundFocused", kNonexclusiveForeground,
                                                   FocusCase::Form, dinput::DI_OK},
                                         FocusCase{"foregroundFocusInside", kNonexclusiveForeground,
                                                   FocusCase::InsideForm, dinput::DI_OK},
                                         FocusCase{"foregroundElsewhere", kNonexclusiveForeground,
                                                   FocusCase::Other, dinput::DIERR_OTHERAPPHASPRIO},
                                         FocusCase{"backgroundElsewhere", kNonexclusiveBackground,
                                                   FocusCase::Other, dinput::DI_OK}),
                         [](const auto& named) { return named.param.name; });

TEST_F(MouseTest, AcquiringTwiceChangesNothing) {
  Open(kExclusiveForeground);
  // The second call has to leave the running acquisition alone: the move of 4 after it is read as
  // 4, neither lost nor doubled.
  EXPECT_EQ(mouse->Acquire(), dinput::DI_NOEFFECT);
  desktop.Move(4, 1);
  dinput::DIMOUSESTATE2 state;
  ASSERT_EQ(ReadState(state), dinput::DI_OK);
  EXPECT_EQ(state.lX, 4);

  EXPECT_EQ(mouse->Unacquire(), dinput::DI_OK);
  // Releasing is just as harmless when repeated, and the state can no longer be read afterwards.
  EXPECT_EQ(mouse->Unacquire(), dinput::DI_NOEFFECT);
  EXPECT_EQ(ReadState(state), dinput::DIERR_NOTACQUIRED);
}

TEST_F(MouseTest, ExclusiveUseHoldsThePointerWithAnInvisibleCursor) {
  ASSERT_TRUE(desktop.CursorVisible());
  Open(kExclusiveForeground);
  EXPECT_FALSE(desktop.CursorVisible());
  // The test's own grab attempt fails while the device holds the pointer, which makes it the probe
  // for exclusive use. Once the device is released the same attempt succeeds.
  EXPECT_FALSE(desktop.TryGrab());

  ASSERT_EQ(mouse->Unacquire(), dinput::DI_OK);
  EXPECT_TRUE(desktop.CursorVisible());
  EXPECT_TRUE(desktop.TryGrab());
}

// The form window spans 0 to 299. Another client's attempt to grab the pointer, failed as it
// is, lifts the hold's confinement (the X server does so); the device confines it again.
class ConfinementTest : public MouseTest, public testing::WithParamInterface<bool> {};

TEST_P(ConfinementTest, KeepsThePointerInTheWindowAndItsMotionInFull) {
  Open(kExclusiveForeground);
  desktop.WarpPointer(150, 150);
  if (GetParam()) {
    ASSERT_FALSE(desktop.TryGrab());
  }
  desktop.Move(600, 0);
  dinput::DIMOUSESTATE2 state;
  ASSERT_EQ(ReadState(state), dinput::DI_OK);
  EXPECT_EQ(state.lX, 600);
  desktop.Move(600, 0);
  ASSERT_EQ(ReadState(state), dinput::DI_OK);
  EXPECT_EQ(state.lX, 600);
  int x, y;
  desktop.PointerPosition(x, y);
  EXPECT_EQ(x, 299);
  EXPECT_EQ(y, 150);
}

INSTANTIATE_TEST_SUITE_P(Exclusive, ConfinementTest, testing::Values(false, true),
                         [](const auto& named) {
                           return named.param ? "afterAnotherClientsFailedGrab" : "alone";
                         });

TEST_F(MouseTest, TheFormSeesNoClicksWhileTheMouseIsHeld) {
  desktop.WarpPointer(100, 100);
  desktop.Click(1);
  // The count starts afresh with each call: the three checks expect 1, 0 and 1, which a running
  // total could not give. The click before Open shows that the form does see clicks at this spot,
  // so the 0 later means something.
  ASSERT_EQ(desktop.ClicksOnForm(), 1);
  Open(kExclusiveForeground);
  desktop.Click(1);
  EXPECT_EQ(desktop.ClicksOnForm(), 0);

  ASSERT_EQ(mouse->Unacquire(), dinput::DI_OK);
  desktop.Click(1);
  EXPECT_EQ(desktop.ClicksOnForm(), 1);
}

TEST_F(MouseTest, ReleasingAnAcquiredMouseLetsThePointerGo) {
  Open(kExclusiveForeground);
  // The reference is dropped without a call to Unacquire, so the release itself has to end the
  // grab.
  mouse.Reset();
  EXPECT_TRUE(desktop.TryGrab());
}

TEST_F(MouseTest, AWindowNotYetMappedCannotHoldThePointer) {
  Window unmapped = desktop.MakeUnmapped();
  // The setup is spelled out because the device is tied to the unmapped window here, not to the
  // form.
  ASSERT_EQ(mouse->SetDataFormat(&velmo::MouseDataFormat()), dinput::DI_OK);
  ASSERT_EQ(mouse->SetCooperativeLevel(reinterpret_cast<dinput::WindowHandle>(unmapped),
                                       kExclusiveForeground),
            dinput::DI_OK);
  // In X an unmapped window can have neither the input focus nor a pointer grab confined to it, so
  // the answer is a refusal that may be retried, not a lasting error.
  EXPECT_EQ(mouse->Acquire(), dinput::DIERR_OTHERAPPHASPRIO);

  // As the polls retry it, once the window is shown and focused.
  XMapWindow(desktop.display(), unmapped);
  // The window has to be mapped first, since X rejects the focus for a window that is not
  // viewable.
  desktop.Focus(unmapped);
  EXPECT_EQ(mouse->Acquire(), dinput::DI_OK);
}

TEST_F(MouseTest, AnotherClientsGrabKeepsExclusiveUseOutButNotTheRawInput) {
  // The test's connection takes the pointer first, so the device's own grab cannot succeed even
  // though the form has the focus.
  ASSERT_TRUE(desktop.TryGrab());
  ASSERT_EQ(Configure(kExclusiveForeground), dinput::DI_OK);
  EXPECT_EQ(mouse->Acquire(), dinput::DIERR_OTHERAPPHASPRIO);

  ASSERT_EQ(mouse->SetCooperativeLevel(desktop.FormHandle(), kNonexclusiveForeground),
            dinput::DI_OK);
  // Nonexclusive use needs no grab, so it is granted beside the foreign one, and the motion of 7
  // and -3 still arrives.
  ASSERT_EQ(mouse->Acquire(), dinput::DI_OK);
  desktop.Move(7, -3);
  dinput::DIMOUSESTATE2 state;
  ASSERT_EQ(ReadState(state), dinput::DI_OK);
  EXPECT_EQ(state.lX, 7);
  EXPECT_EQ(state.lY, -3);

  ASSERT_EQ(mouse->Unacquire(), dinput::DI_OK);
  ASSERT_EQ(mouse->SetCooperativeLevel(desktop.FormHandle(), kExclusiveForeground), dinput::DI_OK);
  // With the foreign grab gone, the exclusive level that was refused above is granted on the same
  // device.
  desktop.Ungrab();
  EXPECT_EQ(mouse->Acquire(), dinput::DI_OK);
}

// The foreground levels, each with both data styles.
struct LevelCase {
  const char* name;
  dinput::DWORD flags;
  bool buffered;
};

// Shared by the focus loss and the held button tests, so both run over the same four combinations.
constexpr LevelCase kForegroundLevels[] = {
    {"exclusiveImmediate", kExclusiveForeground, false},
    {"exclusiveBuffered", kExclusiveForeground, true},
    {"nonexclusiveImmediate", kNonexclusiveForeground, false},
    {"nonexclusiveBuffered", kNonexclusiveForeground, true},
};

class FocusLossTest : public MouseTest, public testing::WithParamInterface<LevelCase> {
 protected:
  // Reads in the style of the case and gives back the result code alone, so that one test body can
  // check both styles. What was read is dropped.
  HRESULT Read() {
    if (GetParam().buffered) {
      std::vector<dinput::DIDEVICEOBJECTDATA> events;
      return ReadEvents(events);
    }
    dinput::DIMOUSESTATE2 state;
    return ReadState(state);
  }
};

TEST_P(FocusLossTest, UnacquiresUntilTheFocusIsBack) {
  Open(GetParam().flags, GetParam().buffered);
  // This motion is still unread when the focus goes. The next read reports the loss instead of
  // handing it over.
  desktop.Move(5, 5);
  desktop.Focus(desktop.other());
  // Once lost, then simply not acquired.
  EXPECT_EQ(Read(), dinput::DIERR_INPUTLOST);
  EXPECT_EQ(Read(), dinput::DIERR_NOTACQUIRED);
  EXPECT_EQ(Read(), dinput::DIERR_NOTACQUIRED);
  // Any grab went with the focus.
  EXPECT_TRUE(desktop.TryGrab());
  // The test's grab has to go before the device is tried again, or the refusal below could be due
  // to the grab and not to the focus.
  desktop.Ungrab();
  EXPECT_EQ(mouse->Acquire(), dinput::DIERR_OTHERAPPHASPRIO);
  // Moved while the device is not acquired. Were this or the earlier move counted, the last read
  // would show more than 2 and 1, for instance 11 and 10.
  desktop.Move(9, 9);

  desktop.Focus(desktop.form());
  ASSERT_EQ(mouse->Acquire(), dinput::DI_OK);
  // What moved while the device was not acquired does not count.
  desktop.Move(2, 1);
  if (GetParam().buffered) {
    // An event is written as its offset in the data format and its value: 0 is the X axis, 4 the Y
    // axis.
    EXPECT_EQ(ReadEventsOk(), (std::vector<Event>{{0, 2}, {4, 1}}));
  } else {
    dinput::DIMOUSESTATE2 state;
    ASSERT_EQ(ReadState(state), dinput::DI_OK);
    EXPECT_EQ(state.lX, 2);
    EXPECT_EQ(state.lY, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, FocusLossTest, testing::ValuesIn(kForegroundLevels),
                         [](const auto& named) { return named.param.name; });

// The focus as the server has it, with the form in the foreground: by its own focus, or by the
// pointer inside it under a PointerRoot focus. Another client's event saying otherwise is
// no loss.
class ForgedEventTest : public MouseTest, public testing::WithParamInterface<int> {};

TEST_P(ForgedEventTest, ChangesNothing) {
  if (GetParam() == LeaveNotify) desktop.Focus(PointerRoot);
  desktop.WarpPointer(100, 100);
  Open(kNonexclusiveForeground);
  desktop.ForgeOnForm(GetParam());
  desktop.Move(3, 0);
  dinput::DIMOUSESTATE2 state;
  ASSERT_EQ(ReadState(state), dinput::DI_OK);
  EXPECT_EQ(state.lX, 3);
}

INSTANTIATE_TEST_SUITE_P(Foreground, ForgedEventTest, testing::Values(FocusOut, LeaveNotify),
                         [](const auto& named) {
                           return named.param == FocusOut ? "focusOut" : "leaveNotify";
                         });

TEST_F(MouseTest, FocusMovingInsideTheFormKeepsTheDevice) {
  Open(kNonexclusiveForeground);
  // The focus leaves the form window itself but stays within its tree, so a foreground device goes
  // on reading without a new Acquire.
  desktop.Focus(desktop.MakeChild(desktop.form()));
  desktop.Move(3, 0);
  dinput::DIMOUSESTATE2 state;
  ASSERT_EQ(ReadState(state), dinput::DI_OK);
  EXPECT_EQ(state.lX, 3);
}

TEST_F(MouseTest, ABackgroundDeviceReadsWhateverHasTheFocus) {
  Open(kNonexclusiveBackground);
  desktop.Focus(desktop.other());
  desktop.Move(-6, 2);
  dinput::DIMOUSESTATE2 state;
  ASSERT_EQ(ReadState(state), dinput::DI_OK);
  EXPECT_EQ(state.lX, -6);
  EXPECT_EQ(state.lY, 2);
}

// A press on the form window gives the form's own connection the pointer until the release (an
// implicit grab), as a click that brings the window forward does just before it acquires.
class HeldButtonTest : public MouseTest, public testing::WithParamInterface<LevelCase> {};

// The button goes down before the device exists for the program to read. The immediate style shows
// it as held at once; the buffered style has no event for it, as the press came before the
// acquisition.
TEST_P(HeldButtonTest, ShowsDownAndItsReleaseAsAChange) {
  const LevelCase& c = GetParam();
  desktop.WarpPointer(100, 100);
  desktop.Press(1);
  Open(c.flags, c.buffered);
  dinput::DIMOUSESTATE2 state;
  if (!c.buffered) {
    ASSERT_EQ(ReadState(state), dinput::DI_OK);
    EXPECT_EQ(state.rgbButtons[0], 0x80);
  }
  desktop.Lift(1);
  if (c.buffered) {
    // The release alone is reported, at offset 12, the first button. A press event made up at the
    // acquisition would show here as an extra entry.
    EXPECT_EQ(ReadEventsOk(), (std::vector<Event>{{12, 0}}));
  } else {
    ASSERT_EQ(ReadState(state), dinput::DI_OK);
    EXPECT_EQ(state.rgbButtons[0], 0);
  }
  // Exclusive use takes the pointer once the press has let it go.
  if (c.flags & dinput::DISCL_EXCLUSIVE) {
    EXPECT_FALSE(desktop.TryGrab());
    EXPECT_FALSE(desktop.CursorVisible());
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, HeldButtonTest, testing::ValuesIn(kForegroundLevels),
                         [](const auto& named) { return named.param.name; });

// A left-handed mapping, as `xmodmap -e "pointer = 3 2 1"` sets it, for as long as it lives.
class LeftHanded {
 public:
  explicit LeftHanded(Display* display) : display_(display) {
    count_ = XGetPointerMapping(display_, original_, sizeof original_);
    unsigned char swapped[sizeof original_];
    std::copy(std::begin(original_), std::end(original_), swapped);
    std::swap(swapped[0], swapped[2]);
    EXPECT_EQ(XSetPointerMapping(display_, swapped, count_), MappingSuccess);
    XSync(display_, False);
  }
  ~LeftHanded() {
    XSetPointerMapping(display_, original_, count_);
    XSync(display_, False);
  }
  LeftHanded(const LeftHanded&) = delete;
  LeftHanded& operator=(const LeftHanded&) = delete;

 private:
  Display* display_;
  unsigned char original_[32] = {};
  int count_ = 0;
};

// The raw events number the buttons as the mouse does, before the user's mapping: so must the
// buttons found held.
TEST_F(MouseTest, AButtonHeldUnderAButtonMappingIsTheMousesOwn) {
  LeftHanded mapping(desktop.display());
  desktop.WarpPointer(100, 100);
  desktop.Press(1);
  Open(kNonexclusiveForeground);
  dinput::DIMOUSESTATE2 state;
  ASSERT_EQ(ReadState(state), dinput::DI_OK);
  EXPECT_EQ(state.rgbButtons[0], 0x80);
  EXPECT_EQ(state.rgbButtons[1], 0);
  desktop.Lift(1);
  ASSERT_EQ(ReadState(state), dinput::DI_OK);
  EXPECT_EQ(state.rgbButtons[0], 0);
  EXPECT_EQ(state.rgbButtons[1], 0);
}

// A button held over another window is no press of ours: that window's owner has the pointer.
TEST_F(MouseTest, AButtonHeldOverAnotherWindowKeepsExclusiveUseOut) {
  // A press starts an implicit grab for a client that selected button presses on the window.
  // Without this selection nobody would own the pointer while the button is down.
  XSelectInput(desktop.display(), desktop.other(), ButtonPressMask);
  // This spot lies on the other window, outside the form; (100, 100) is inside the form.
  desktop.WarpPointer(500, 100);
  desktop.Press(1);
  ASSERT_EQ(Configure(kExclusiveForeground), dinput::DI_OK);
  EXPECT_EQ(mouse->Acquire(), dinput::DIERR_OTHERAPPHASPRIO);
  desktop.Lift(1);
  // The release ends the implicit grab, and the same call now succeeds with no other change.
  EXPECT_EQ(mouse->Acquire(), dinput::DI_OK);
}

// With no window manager the focus is PointerRoot: the keyboard goes to the window under the
// pointer, and the form is in the foreground while the pointer is in it.
TEST_F(MouseTest, UnderAPointerRootFocusTheFormIsInTheForegroundWhileThePointerIsInIt) {
  desktop.Focus(PointerRoot);
  desktop.WarpPointer(500, 100);
  ASSERT_EQ(Configure(kNonexclusiveForeground), dinput::DI_OK);
  EXPECT_EQ(mouse->Acquire(), dinput::DIERR_OTHERAPPHASPRIO);

  desktop.WarpPointer(100, 100);
  ASSERT_EQ(mouse->Acquire(), dinput::DI_OK);
  desktop.Move(3, 0);
  dinput::DIMOUSESTATE2 state;
  ASSERT_EQ(ReadState(state), dinput::DI_OK);
  EXPECT_EQ(state.lX, 3);

  desktop.WarpPointer(500, 100);
  // With this focus mode, leaving the form with the pointer is a focus loss, reported as such by
  // the next read. Coming back needs a new Acquire.
  EXPECT_EQ(ReadState(state), dinput::DIERR_INPUTLOST);
  desktop.WarpPointer(100, 100);
  EXPECT_EQ(mouse->Acquire(), dinput::DI_OK);

  // Exclusive use as well, from the same rule.
  ASSERT_EQ(mouse->Unacquire(), dinput::DI_OK);
  ASSERT_EQ(mouse->SetCooperativeLevel(desktop.FormHandle(), kExclusiveForeground), dinput::DI_OK);
  EXPECT_EQ(mouse->Acquire(), dinput::DI_OK);
}

// A process that holds the mouse and is then killed, without a chance to release anything.
TEST_F(MouseTest, AProcessThatDiesLeavesNoGrabBehind) {
  // The child sends the result of its Acquire through this pipe, which also tells the parent when
  // the mouse is held.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  ASSERT_NE(holder, -1);
  if (holder == 0) {
    // Nothing of the test's own X connection is touched here.
    close(ready[0]);
    const dinput::Runtime runtime = dinput::LoadRuntime();
    dinput::IDirectInput8A* itsDirectInput = nullptr;
    dinput::IDirectInputDevice8A* device = nullptr;
    HRESULT result =
        runtime.create(nullptr, dinput::DIRECTINPUT_VERSION, dinput::IID_IDirectInput8A,
                       reinterpret_cast<void**>(&itsDirectInput), nullptr);
    if (!dinput::Failed(result))
      result = itsDirectInput->CreateDevice(dinput::GUID_SysMouse, &device, nullptr);
    if (!dinput::Failed(result)) result = device->SetDataFormat(&velmo::MouseDataFormat());
    if (!dinput::Failed(result))
      result = device->SetCooperativeLevel(desktop.FormHandle(), kExclusiveForeground);
    if (!dinput::Failed(result)) result = device->Acquire();
    // The child leaves by _exit, which skips the exit handlers and destructors inherited from the
    // parent, among them those that could use the X connection shared through the fork.
    if (write(ready[1], &result, sizeof result) != sizeof result) _exit(1);
    // Keeps the mouse held until the parent's SIGKILL, which leaves the process no chance to clean
    // up.
    pause();
    _exit(0);
  }
  // With the parent's copy of the write end closed, a child that dies early makes the read below
  // return 0 instead of blocking for good.
  close(ready[1]);
  HRESULT held = dinput::DIERR_NOTFOUND;
  const bool answered = read(ready[0], &held, sizeof held) == sizeof held;
  close(ready[0]);
  // Taken while the child is alive but checked after it has been killed and reaped: an assertion
  // failing before that would return from the test and leave the child waiting in pause.
  const bool grabbedWhileAlive = desktop.TryGrab();
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  ASSERT_TRUE(answered);
  ASSERT_EQ(held, dinput::DI_OK);
  EXPECT_FALSE(grabbedWhileAlive);

  // The server notices the closed connection on its own time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Tries every 10 milliseconds for up to 5 seconds. The attempt comes before the look at the
  // clock, so at least one is made.
  bool grabbed = false;
  while (!(grabbed = desktop.TryGrab()) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(grabbed);
}

}  // namespace
}  // namespace x11_test
