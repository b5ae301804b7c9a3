// One peer per kind of control, each in a file of its own.
#pragma once

#include <memory>

#include "ui/backend.h"

namespace ui::win32 {

// Before the first label: the class its windows are of.
void RegisterLabelClass();
std::unique_ptr<TControlPeer> CreateLabelPeer(TControl& label, TForm& form);
std::unique_ptr<TControlPeer> CreateBevelPeer(TControl& bevel, TForm& form);
std::unique_ptr<TControlPeer> CreateGroupBoxPeer(TControl& groupBox, TForm& form);
std::unique_ptr<TControlPeer> CreateRadioGroupPeer(TRadioGroup& radioGroup, TForm& form);
std::unique_ptr<TControlPeer> CreateButtonPeer(TControl& button, TForm& form);

}  // namespace ui::win32
