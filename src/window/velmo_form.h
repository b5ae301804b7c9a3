#pragma once

#include "dinput/dinput8.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/message.h"
#include "window/data_line.h"

namespace velmo {

class TVelmoForm final : public ui::TForm {
 public:
  explicit TVelmoForm(const dinput::Runtime& directInput);

  ui::TRadioGroup& CooperativeLevelRadioGroup;
  ui::TRadioGroup& DataStyleRadioGroup;
  ui::TGroupBox& ExpectedBehaviorGroupBox;
  ui::TLabel& BehaviorLabel;
  ui::TLabel& DataLabel;
  ui::TLabel& DataText;
  ui::TButton& CreateDeviceButton;
  ui::TBevel& Bevel1;
  ui::TButton& ExitButton;
  ui::TRadioGroup& BackgroundRadioGroup;
  ui::TLabel& HelpTextLabel;

  void FormCreate();
  void FormActivate();
  void FormDestroy();
  void CooperativeLevelRadioGroupClick();
  void CreateDeviceButtonClick();
  void ExitButtonClick();
  void WMTimer(const ui::TMessage& message);

  void RefreshControls();
  dinput::HRESULT OpenDevice(dinput::WindowHandle window);
  void CloseDevice();
  void PollImmediate();
  void PollBuffered();

 private:
  struct Settings {
    bool exclusive;
    bool foreground;
    bool immediate;
  };
  Settings ReadSettings() const;
  void RecoverAcquisition();

  dinput::Runtime directInput_;
  DataLine line_;
};

}  // namespace velmo
