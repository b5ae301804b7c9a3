// A main window on the headless backend, wired to a fake DirectInput, that checks on the way
// out that every DirectInput reference was released exactly once.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "fake_dinput.h"
#include "headless_ui.h"
#include "window/mouse_device.h"
#include "window/velmo_form.h"

// Tests fill this by position: {false, true, true} is non-exclusive, foreground, immediate.
struct Choice {
  bool exclusive;
  bool foreground;
  bool immediate;
};

class VelmoFormTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeForm(world.Runtime()); }

  void MakeForm(const dinput::Runtime& runtime) {
    form = std::make_unique<velmo::TVelmoForm>(runtime);
    form->Created();
  }

  // The device and the DirectInput object are globals that outlive the form, so one left open
  // would reach the next test. Close also runs here for a form that a test has already ended.
  void TearDown() override {
    form->Close();
    form.reset();
    EXPECT_FALSE(velmo::MouseDevice);
    EXPECT_FALSE(velmo::DirectInputObject);
    EXPECT_EQ(world.HeldReferences(), 0);
    EXPECT_EQ(world.ExtraReleases(), 0);
  }

  headless::FormRecord& Record() const { return headless::RecordOf(*form); }

  void Choose(const Choice& choice) {
    // The first button of each group, index 0, stands for true.
    form->CooperativeLevelRadioGroup.SetItemIndex(choice.exclusive ? 0 : 1);
    form->BackgroundRadioGroup.SetItemIndex(choice.foreground ? 0 : 1);
    form->DataStyleRadioGroup.SetItemIndex(choice.immediate ? 0 : 1);
  }

  void PressCreateOrRelease() { form->CreateDeviceButton.Click(); }
  void Tick() { form->Deliver({ui::WmTimer, 0, 0}); }
  bool PollTimerRunning() const { return Record().RunningTimers.count(0) == 1; }

  // Declared before the form so that it is destroyed after it: the form works through this world's
  // runtime until its end.
  fake::DirectInputWorld world;
  std::unique_ptr<velmo::TVelmoForm> form;
};

inline constexpr char kNoDevicePrompt[] =
    "Device not created. Choose settings and click \"Create Device\" then move mouse to see "
    "results";
