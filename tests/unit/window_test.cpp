/*
 * Checks what the main window shows and enables as its controls are used, with the fake
 * DirectInput behind it. Changing a setting or clicking a group refreshes the behaviour text and
 * the data line. The create button opens a device and locks the settings, and a second press
 * releases it and unlocks them.
 */
#include <gtest/gtest.h>

#include "velmo_form_fixture.h"
#include "window/behavior_text.h"

namespace {

using WindowTest = VelmoFormTest;

TEST_F(WindowTest, StartsWithTheFirstChoicesAndTheNoDeviceTexts) {
  EXPECT_EQ(form->CooperativeLevelRadioGroup.ItemIndex(), 0);
  EXPECT_EQ(form->BackgroundRadioGroup.ItemIndex(), 0);
  EXPECT_EQ(form->DataStyleRadioGroup.ItemIndex(), 0);
  EXPECT_EQ(form->BehaviorLabel.Caption(), velmo::BehaviorText(true, true, true).View());
  EXPECT_EQ(form->CreateDeviceButton.Caption(), "&Create Device");
  EXPECT_EQ(form->DataText.Caption(), kNoDevicePrompt);
  // The label keeps its own name as its text until an exclusive device is opened.
  EXPECT_EQ(form->HelpTextLabel.Caption(), "HelpTextLabel");
  EXPECT_TRUE(form->CooperativeLevelRadioGroup.Enabled());
  EXPECT_TRUE(form->BackgroundRadioGroup.Enabled());
  EXPECT_TRUE(form->DataStyleRadioGroup.Enabled());
  EXPECT_FALSE(PollTimerRunning());
  // Building the window touches no DirectInput function; that waits for the create button.
  EXPECT_TRUE(world.Calls().empty());
}

TEST_F(WindowTest, EveryChoiceRebuildsTheBehaviourText) {
  for (int exclusive = 0; exclusive < 2; ++exclusive)
    for (int foreground = 0; foreground < 2; ++foreground)
      for (int immediate = 0; immediate < 2; ++immediate) {
        // The groups start at index 0, so the first pass, all false, changes all three. Expected
        // texts come from BehaviorText itself: this checks that the form passes the three choices
        // in the right order, not the wording.
        Choose({exclusive == 1, foreground == 1, immediate == 1});
        EXPECT_EQ(form->BehaviorLabel.Caption(),
                  velmo::BehaviorText(exclusive == 1, foreground == 1, immediate == 1).View())
            << "exclusive " << exclusive << " foreground " << foreground << " immediate "
            << immediate;
      }
}

TEST_F(WindowTest, ClicksOnTheGroupsAndTheBehaviourBoxRefresh) {
  ui::TControl* const clicked[] = {&form->CooperativeLevelRadioGroup, &form->BackgroundRadioGroup,
                                   &form->DataStyleRadioGroup, &form->ExpectedBehaviorGroupBox};
  for (ui::TControl* control : clicked) {
    // Neither text can be right by chance: a click that does not refresh leaves "stale" behind.
    form->BehaviorLabel.SetCaption("stale");
    form->DataText.SetCaption("stale");
    control->Click();
    EXPECT_EQ(form->BehaviorLabel.Caption(), velmo::BehaviorText(true, true, true).View())
        << control->Name();
    EXPECT_EQ(form->DataText.Caption(), kNoDevicePrompt) << control->Name();
  }
}

// TearDown closes the form again after this, so a second Close on an ended form has to do no harm.
TEST_F(WindowTest, ExitClosesTheWindowThroughItsDestroyHandler) {
  form->ExitButton.Click();
  EXPECT_TRUE(form->Destroyed());
}

TEST_F(WindowTest, AnOpenDeviceLocksTheSettingsAndBlanksTheDataLine) {
  Choose({false, true, false});
  PressCreateOrRelease();
  ASSERT_TRUE(velmo::MouseDevice);
  EXPECT_EQ(form->CreateDeviceButton.Caption(), "Release Device");
  // The prompt goes as soon as the device opens, before a tick has brought data.
  EXPECT_EQ(form->DataText.Caption(), "");
  EXPECT_FALSE(form->CooperativeLevelRadioGroup.Enabled());
  EXPECT_FALSE(form->BackgroundRadioGroup.Enabled());
  EXPECT_FALSE(form->DataStyleRadioGroup.Enabled());
  EXPECT_EQ(form->BehaviorLabel.Caption(), velmo::BehaviorText(false, true, false).View());
  // The hint is for an exclusive hold only.
  EXPECT_EQ(form->HelpTextLabel.Caption(), "HelpTextLabel");
}

TEST_F(WindowTest, TheReleaseHintStaysOnceAnExclusiveDeviceHasBeenOpen) {
  constexpr char kHint[] =
      "Press Enter to release the \r\nmouse device, and display \r\nthe cursor again. ";
  Choose({true, true, true});
  PressCreateOrRelease();
  EXPECT_EQ(form->HelpTextLabel.Caption(), kHint);
  PressCreateOrRelease();
  // The second device is not exclusive and would not set the hint itself, so finding it here shows
  // that neither releasing nor reopening puts the old text back.
  Choose({false, false, false});
  PressCreateOrRelease();
  EXPECT_EQ(form->HelpTextLabel.Caption(), kHint);
  PressCreateOrRelease();
  EXPECT_EQ(form->HelpTextLabel.Caption(), kHint);
  EXPECT_EQ(form->DataText.Caption(), kNoDevicePrompt);
  EXPECT_TRUE(form->DataStyleRadioGroup.Enabled());
}

}  // namespace
