/*
 * Follows the mouse device from opening to release by pressing the form's one button and reading
 * what a fake DirectInput and a fake user interface recorded. The fixture supplies the form, the
 * chosen settings and the world, where a test can set the answer to a call before the press that
 * makes it. The tests compare the exact order of calls, then the references held, the timer, the
 * boxes and the captions. One press opens and the next releases, so tests that look at one stage
 * clear the recorded calls in between.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "velmo_form_fixture.h"

namespace {

using fake::Call;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The top bit is set, which makes the signed value negative, and a negative HRESULT is a failure.
// The cast is needed because the literal is unsigned.
constexpr dinput::HRESULT kFailure = static_cast<dinput::HRESULT>(0x80004005u);
constexpr char kFailureText[] = "CreateDevice() failed. The sample will now exit.";
constexpr char kRefusalText[] =
    "SetCooperativeLevel() returned DIERR_UNSUPPORTED.\r\nFor security reasons, background "
    "exclusive mouse\r\naccess is not allowed.";

using DeviceLifetimeTest = VelmoFormTest;

// One combination of settings with the cooperative level it must lead to. The first value of
// choice picks exclusive (1) or nonexclusive (2), the second foreground (4) or background (8), so
// {true, false, true} gives 1 | 8. The third picks immediate or buffered data and leaves the flags
// alone.
struct OpenCase {
  Choice choice;
  dinput::DWORD flags;
  // GoogleTest finds this through the argument's type and names the case by its flags instead of
  // dumping its bytes.
  friend void PrintTo(const OpenCase& open, std::ostream* out) { *out << "flags " << open.flags; }
};

class OpenDeviceTest : public VelmoFormTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenDeviceTest, OpensTheMouseWithTheChosenAccessAndStartsPolling) {
  const OpenCase& open = GetParam();
  Choose(open.choice);
  PressCreateOrRelease();

  // The steps up to the cooperative level are the same for every choice; only buffered data adds
  // SetProperty, since immediate reading needs no event buffer. Acquire comes last because
  // DirectInput does not take a new data format, cooperative level or buffer size on an acquired
  // device.
  std::vector<Call> expected = {Call::DirectInput8Create, Call::CreateDevice, Call::SetDataFormat,
                                Call::SetCooperativeLevel};
  if (!open.choice.immediate) expected.push_back(Call::SetProperty);
  expected.push_back(Call::Acquire);
  // An assertion rather than an expectation, because the lines below index the calls by position.
  ASSERT_THAT(world.CallKinds(), ElementsAreArray(expected));

  const std::vector<fake::CallRecord>& calls = world.Calls();
  EXPECT_EQ(calls[0].version, 0x0800u);
  EXPECT_TRUE(calls[0].guid == dinput::IID_IDirectInput8A);
  EXPECT_TRUE(calls[1].guid == dinput::GUID_SysMouse);
  EXPECT_EQ(calls[3].window, form->Handle());
  EXPECT_EQ(calls[3].flags, open.flags);
  // In buffered mode SetProperty is the fifth call. Property 1 is the buffer size and dwData asks
  // for 16 events. The header is 16 bytes and dwData adds 4, hence 20; zero in dwObj and dwHow
  // addresses the whole device.
  if (!open.choice.immediate) {
    const fake::CallRecord& property = calls[4];
    EXPECT_EQ(property.property, 1u);
    EXPECT_EQ(property.propertyValue.diph.dwSize, 20u);
    EXPECT_EQ(property.propertyValue.diph.dwHeaderSize, 16u);
    EXPECT_EQ(property.propertyValue.diph.dwObj, 0u);
    EXPECT_EQ(property.propertyValue.diph.dwHow, 0u);
    EXPECT_EQ(property.propertyValue.dwData, 16u);
  }

  EXPECT_TRUE(velmo::MouseDevice);
  // Comparing the whole map also catches a second timer left running.
  EXPECT_EQ(Record().RunningTimers, (std::map<unsigned, unsigned>{{0, 83}}));
  EXPECT_EQ(Record().Focused, &form->CreateDeviceButton);
  EXPECT_TRUE(Record().MessageBoxes.empty());
  EXPECT_EQ(form->CreateDeviceButton.Caption(), "Release Device");
}

// DirectInput itself decides what it refuses; here it accepts every combination.
INSTANTIATE_TEST_SUITE_P(
    EveryCombination, OpenDeviceTest,
    ::testing::Values(OpenCase{{true, true, true}, 1 | 4}, OpenCase{{true, true, false}, 1 | 4},
                      OpenCase{{true, false, true}, 1 | 8}, OpenCase{{true, false, false}, 1 | 8},
                      OpenCase{{false, true, true}, 2 | 4}, OpenCase{{false, true, false}, 2 | 4},
                      OpenCase{{false, false, true}, 2 | 8},
                      OpenCase{{false, false, false}, 2 | 8}));

TEST_F(DeviceLifetimeTest, DescribesTheMouseAsRelativeAxesAndFourButtons) {
  PressCreateOrRelease();
  // The data format is the third call, after the object and the device are made; the assertion
  // below guards that position.
  const fake::CallRecord& format = world.Calls()[2];
  ASSERT_EQ(format.call, Call::SetDataFormat);
  EXPECT_EQ(format.format.dwSize, sizeof(dinput::DIDATAFORMAT));
  EXPECT_EQ(format.format.dwObjSize, sizeof(dinput::DIOBJECTDATAFORMAT));
  // The value 2 asks for relative axes, so the numbers read are movements and not positions.
  EXPECT_EQ(format.format.dwFlags, 2u);
  // Three axes of 4 bytes and eight button bytes make 20, although only the first four buttons are
  // described.
  EXPECT_EQ(format.format.dwDataSize, 20u);
  ASSERT_EQ(format.format.dwNumObjs, 7u);

  const dinput::GUID none{};
  const dinput::GUID guids[] = {
      dinput::GUID_XAxis, dinput::GUID_YAxis, dinput::GUID_ZAxis, none, none, none, none};
  const dinput::DWORD offsets[] = {0, 4, 8, 12, 13, 14, 15};
  // The low byte is the kind, 03 for an axis and 0C for a button, and FFFF in the middle accepts
  // any instance. The top bit marks an object as optional: a mouse without a wheel or without a
  // third and fourth button must still be accepted.
  const dinput::DWORD types[] = {0x00FFFF03, 0x00FFFF03, 0x80FFFF03, 0x00FFFF0C,
                                 0x00FFFF0C, 0x80FFFF0C, 0x80FFFF0C};
  for (int i = 0; i < 7; ++i) {
    EXPECT_TRUE(format.formatObjectGuids[i] == guids[i]) << "object " << i;
    // Buttons carry no GUID pointer, so any button may fill the place; the axes must name theirs.
    EXPECT_EQ(format.formatObjects[i].pguid == nullptr, i >= 3) << "object " << i;
    EXPECT_EQ(format.formatObjects[i].dwOfs, offsets[i]) << "object " << i;
    EXPECT_EQ(format.formatObjects[i].dwType, types[i]) << "object " << i;
    EXPECT_EQ(format.formatObjects[i].dwFlags, 0u) << "object " << i;
  }
}

TEST_F(DeviceLifetimeTest, BackgroundExclusiveRefusalIsExplainedAndLeavesNoDevice) {
  // This answer together with background exclusive access is the one failure the user can mend by
  // choosing again, so the form has to stay open and usable.
  world.Answer(Call::SetCooperativeLevel, dinput::DIERR_UNSUPPORTED);
  Choose({true, false, true});
  PressCreateOrRelease();

  ASSERT_EQ(Record().MessageBoxes.size(), 1u);
  EXPECT_EQ(Record().MessageBoxes[0].Text, kRefusalText);
  EXPECT_EQ(Record().MessageBoxes[0].Caption, "Mouse");
  EXPECT_EQ(Record().MessageBoxes[0].Icon, ui::TMessageIcon::None);
  // Both objects made before the refusal must be gone, and the controls back as they were before
  // the press.
  EXPECT_FALSE(velmo::MouseDevice);
  EXPECT_FALSE(velmo::DirectInputObject);
  EXPECT_EQ(world.HeldReferences(), 0);
  EXPECT_FALSE(PollTimerRunning());
  EXPECT_FALSE(form->Destroyed());
  EXPECT_EQ(form->CreateDeviceButton.Caption(), "&Create Device");
  EXPECT_TRUE(form->CooperativeLevelRadioGroup.Enabled());
  EXPECT_EQ(form->DataText.Caption(), kNoDevicePrompt);
  EXPECT_EQ(world.CountOf(Call::Acquire), 0);
}

// One step that fails, with settings under which that step is reached. The name becomes part of
// the test's name, so it may hold only letters and digits.
struct FailureCase {
  const char* name;
  Call failing;
  Choice choice;
  dinput::HRESULT result;
  friend void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }
};

class OpenFailureTest : public VelmoFormTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(OpenFailureTest, EverythingIsReleasedThenTheFailureIsReportedAndTheWindowCloses) {
  const FailureCase& failure = GetParam();
  world.Answer(failure.failing, failure.result);
  Choose(failure.choice);
  std::vector<Call> callsBeforeBox;
  // Starts at -1, so that a box that never came up cannot pass for one shown with nothing held.
  int heldWhileBoxUp = -1;
  // Runs while the box is up, the only moment that shows whether the clean-up came before it;
  // afterwards both orders would leave the same state.
  Record().WhileMessageBoxUp = [&] {
    callsBeforeBox = world.CallKinds();
    heldWhileBoxUp = world.HeldReferences();
  };
  PressCreateOrRelease();

  ASSERT_EQ(Record().MessageBoxes.size(), 1u);
  EXPECT_EQ(Record().MessageBoxes[0].Text, kFailureText);
  EXPECT_EQ(Record().MessageBoxes[0].Caption, "Mouse");
  EXPECT_EQ(Record().MessageBoxes[0].Icon, ui::TMessageIcon::Error);
  // Nothing after the failing step runs; only the clean-up of what was made follows it, and all
  // of it before the box comes up, so that the box's activation finds no device to acquire.
  const std::vector<Call> kinds = world.CallKinds();
  // Each opening step is made once per press, so the first match is the failing call and all that
  // follows it is clean-up.
  const auto failed = std::find(kinds.begin(), kinds.end(), failure.failing);
  ASSERT_NE(failed, kinds.end());
  std::vector<Call> cleanUp;
  // The clean-up depends on how far the opening got: nothing if DirectInput8Create failed, only
  // DirectInput if CreateDevice failed, and all three calls for a later step. Unacquire is
  // expected although Acquire was never reached.
  if (failure.failing != Call::DirectInput8Create && failure.failing != Call::CreateDevice)
    cleanUp = {Call::Unacquire, Call::ReleaseDevice};
  if (failure.failing != Call::DirectInput8Create) cleanUp.push_back(Call::ReleaseDirectInput);
  EXPECT_THAT(std::vector<Call>(failed + 1, kinds.end()), ElementsAreArray(cleanUp));
  // Equal lists mean that no call was made after the box came up.
  EXPECT_EQ(callsBeforeBox, kinds);
  EXPECT_EQ(heldWhileBoxUp, 0);
  EXPECT_EQ(world.HeldReferences(), 0);
  // A reference given back twice would not show in the count of those held alone.
  EXPECT_EQ(world.ExtraReleases(), 0);
  EXPECT_FALSE(PollTimerRunning());
  EXPECT_TRUE(form->Destroyed());
}

// SetProperty needs buffered data, or the step would not be reached. The plain SetCooperativeLevel
// case uses background exclusive access with another error, so that the choice alone does not
// count as the refusal.
INSTANTIATE_TEST_SUITE_P(
    EachStep, OpenFailureTest,
    ::testing::Values(
        FailureCase{"Create", Call::DirectInput8Create, {true, true, true}, kFailure},
        FailureCase{"CreateDevice", Call::CreateDevice, {true, true, true}, kFailure},
        FailureCase{"SetDataFormat", Call::SetDataFormat, {true, true, true}, kFailure},
        FailureCase{
            "SetCooperativeLevel", Call::SetCooperativeLevel, {true, false, true}, kFailure},
        // Unsupported is the refusal only for background exclusive access.
        FailureCase{"UnsupportedForeground",
                    Call::SetCooperativeLevel,
                    {true, true, true},
                    dinput::DIERR_UNSUPPORTED},
        FailureCase{"UnsupportedNonexclusive",
                    Call::SetCooperativeLevel,
                    {false, false, true},
                    dinput::DIERR_UNSUPPORTED},
        FailureCase{"SetProperty", Call::SetProperty, {false, true, false}, kFailure}),
    [](const ::testing::TestParamInfo<FailureCase>& test) { return test.param.name; });

TEST_F(DeviceLifetimeTest, WithoutDirectInputCreateIsReportedAsAFailure) {
  // With both entries null there is nothing to call, so the failure must be reported without any
  // recorded call.
  MakeForm({nullptr, nullptr});
  PressCreateOrRelease();
  ASSERT_EQ(Record().MessageBoxes.size(), 1u);
  EXPECT_EQ(Record().MessageBoxes[0].Text, kFailureText);
  EXPECT_EQ(Record().MessageBoxes[0].Icon, ui::TMessageIcon::Error);
  EXPECT_TRUE(world.Calls().empty());
  EXPECT_TRUE(form->Destroyed());
}

TEST_F(DeviceLifetimeTest, ReleaseUnacquiresThenReleasesDeviceBeforeDirectInput) {
  Choose({false, true, true});
  PressCreateOrRelease();
  world.ClearCalls();
  // The second press finds a device open and releases it. Unacquire goes first, and the device
  // before the DirectInput object that made it.
  PressCreateOrRelease();

  EXPECT_THAT(world.CallKinds(),
              ElementsAre(Call::Unacquire, Call::ReleaseDevice, Call::ReleaseDirectInput));
  EXPECT_EQ(world.HeldReferences(), 0);
  EXPECT_FALSE(velmo::MouseDevice);
  EXPECT_EQ(form->CreateDeviceButton.Caption(), "&Create Device");
  EXPECT_EQ(form->DataText.Caption(), kNoDevicePrompt);
  EXPECT_TRUE(form->CooperativeLevelRadioGroup.Enabled());
  EXPECT_TRUE(form->BackgroundRadioGroup.Enabled());
  EXPECT_TRUE(form->DataStyleRadioGroup.Enabled());
  // The timer goes on; its ticks find no device.
  EXPECT_TRUE(PollTimerRunning());
  world.ClearCalls();
  Tick();
  EXPECT_TRUE(world.Calls().empty());
  EXPECT_EQ(form->DataText.Caption(), kNoDevicePrompt);
}

TEST_F(DeviceLifetimeTest, CreatingAgainOpensAFreshDirectInputObject) {
  PressCreateOrRelease();
  PressCreateOrRelease();
  PressCreateOrRelease();
  // Three presses create, release and create again: two DirectInput objects and two devices make
  // four, of which the last pair is still held.
  EXPECT_EQ(world.CountOf(Call::DirectInput8Create), 2);
  EXPECT_EQ(world.ObjectsCreated(), 4);
  EXPECT_EQ(world.HeldReferences(), 2);
  EXPECT_EQ(world.ExtraReleases(), 0);
  EXPECT_TRUE(velmo::MouseDevice);
}

TEST_F(DeviceLifetimeTest, ActivationAcquiresOnlyWhileADeviceIsOpen) {
  form->Activated();
  EXPECT_TRUE(world.Calls().empty());

  PressCreateOrRelease();
  world.ClearCalls();
  // Another program may hold the mouse when the window is activated; a refused Acquire must raise
  // no box, since a later poll can try again.
  world.Answer(Call::Acquire, dinput::DIERR_OTHERAPPHASPRIO);
  form->Activated();
  EXPECT_THAT(world.CallKinds(), ElementsAre(Call::Acquire));
  EXPECT_TRUE(Record().MessageBoxes.empty());

  // Releases the device, so the next activation must make no call, as before the first press.
  PressCreateOrRelease();
  world.ClearCalls();
  form->Activated();
  EXPECT_TRUE(world.Calls().empty());
}

TEST_F(DeviceLifetimeTest, ClosingWithADeviceOpenReleasesItQuietly) {
  Choose({true, true, false});
  PressCreateOrRelease();
  world.ClearCalls();
  // Closing must do the same clean-up in the same order as the button, and stop the timer, which a
  // release by the button leaves running.
  form->Close();

  EXPECT_TRUE(form->Destroyed());
  EXPECT_FALSE(PollTimerRunning());
  EXPECT_THAT(world.CallKinds(),
              ElementsAre(Call::Unacquire, Call::ReleaseDevice, Call::ReleaseDirectInput));
  EXPECT_TRUE(Record().MessageBoxes.empty());
}

}  // namespace
