#pragma once

#include "dinput/dinput8.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/message.h"
#include "window/data_line.h"
#include "window/event_log.h"

namespace velmo {

class TVelmoForm final : public ui::TForm {
 public:
  // The log, when given, hears of every change of the data line and every message box.
  explicit TVelmoForm(const dinput::Runtime& directInput, EventLog* log = nullptr);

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
  // Every writer of the data line and every message box goes through these, for the log.
  void ShowDataText(std::string_view text);
  void ShowBox(std::string_view text, ui::TMessageIcon icon);

  dinput::Runtime directInput_;
  DataLine line_;
  EventLog* log_;
};

}  // namespace velmo
