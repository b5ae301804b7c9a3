#include "window/velmo_form.h"

#include <string_view>

#include "window/behavior_text.h"
#include "window/mouse_device.h"
#include "window/velmo_layout.h"

namespace velmo {

// The names as views of known length: a view made from a C string has its length measured at
// run time, and the program's size-optimised build calls strlen for each.
using namespace std::string_view_literals;

TVelmoForm::TVelmoForm(const dinput::Runtime& directInput, EventLog* log)
    : ui::TForm(VelmoLayout()),
      CooperativeLevelRadioGroup(Find<ui::TRadioGroup>("CooperativeLevelRadioGroup"sv)),
      DataStyleRadioGroup(Find<ui::TRadioGroup>("DataStyleRadioGroup"sv)),
      ExpectedBehaviorGroupBox(Find<ui::TGroupBox>("ExpectedBehaviorGroupBox"sv)),
      BehaviorLabel(Find<ui::TLabel>("BehaviorLabel"sv)),
      DataLabel(Find<ui::TLabel>("DataLabel"sv)),
      DataText(Find<ui::TLabel>("DataText"sv)),
      CreateDeviceButton(Find<ui::TButton>("CreateDeviceButton"sv)),
      Bevel1(Find<ui::TBevel>("Bevel1"sv)),
      ExitButton(Find<ui::TButton>("ExitButton"sv)),
      BackgroundRadioGroup(Find<ui::TRadioGroup>("BackgroundRadioGroup"sv)),
      HelpTextLabel(Find<ui::TLabel>("HelpTextLabel"sv)),
      directInput_(directInput),
      log_(log) {
  using ui::Bind;
  OnCreate = Bind<&TVelmoForm::FormCreate>(*this);
  OnActivate = Bind<&TVelmoForm::FormActivate>(*this);
  OnDestroy = Bind<&TVelmoForm::FormDestroy>(*this);
  CooperativeLevelRadioGroup.OnClick = Bind<&TVelmoForm::CooperativeLevelRadioGroupClick>(*this);
  BackgroundRadioGroup.OnClick = Bind<&TVelmoForm::CooperativeLevelRadioGroupClick>(*this);
  ExpectedBehaviorGroupBox.OnClick = Bind<&TVelmoForm::CooperativeLevelRadioGroupClick>(*this);
  // The data style changes the explanation too, so it refreshes like the other two choices.
  DataStyleRadioGroup.OnClick = Bind<&TVelmoForm::CooperativeLevelRadioGroupClick>(*this);
  CreateDeviceButton.OnClick = Bind<&TVelmoForm::CreateDeviceButtonClick>(*this);
  ExitButton.OnClick = Bind<&TVelmoForm::ExitButtonClick>(*this);
  BindMessage(ui::WmTimer, Bind<&TVelmoForm::WMTimer>(*this));
}

void TVelmoForm::FormCreate() {
  CooperativeLevelRadioGroup.SetItemIndex(0);
  BackgroundRadioGroup.SetItemIndex(0);
  DataStyleRadioGroup.SetItemIndex(0);
  RefreshControls();
}

void TVelmoForm::CooperativeLevelRadioGroupClick() {
  RefreshControls();
}

void TVelmoForm::ExitButtonClick() {
  Close();
}

TVelmoForm::Settings TVelmoForm::ReadSettings() const {
  return {CooperativeLevelRadioGroup.ItemIndex() == 0, BackgroundRadioGroup.ItemIndex() == 0,
          DataStyleRadioGroup.ItemIndex() == 0};
}

void TVelmoForm::RefreshControls() {
  const Settings settings = ReadSettings();
  const bool open = static_cast<bool>(MouseDevice);
  if (open) {
    CreateDeviceButton.SetCaption("Release Device"sv);
    ShowDataText(""sv);
    // Once shown, the hint stays for the rest of the run.
    if (settings.exclusive)
      HelpTextLabel.SetCaption(
          "Press Enter to release the \r\nmouse device, and display \r\nthe cursor again. "sv);
  } else {
    CreateDeviceButton.SetCaption("&Create Device"sv);
    ShowDataText(
        "Device not created. Choose settings and click \"Create Device\" then move mouse to see "
        "results"sv);
  }
  CooperativeLevelRadioGroup.SetEnabled(!open);
  BackgroundRadioGroup.SetEnabled(!open);
  DataStyleRadioGroup.SetEnabled(!open);
  BehaviorLabel.SetCaption(
      BehaviorText(settings.exclusive, settings.foreground, settings.immediate).View());
}

void TVelmoForm::ShowDataText(std::string_view text) {
  if (DataText.SetCaption(text) && log_) log_->DataChanged(text);
}

// Logged before the box blocks, so that a reader of the log sees it while it is up.
void TVelmoForm::ShowBox(std::string_view text, ui::TMessageIcon icon) {
  constexpr std::string_view kCaption = "Mouse";
  if (log_) log_->BoxShown(kCaption, text);
  ShowMessageBox(text, kCaption, icon);
}

}  // namespace velmo
