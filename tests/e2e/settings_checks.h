// The three settings as the window shows them: the checked radio items and the behaviour text.
#pragma once

#include <windows.h>

#include <string_view>

#include "report.h"
#include "velmo_controls.h"

namespace e2e {

// The radio item that stands for one choice of a group: the first item or the second.
HWND ChoiceItem(HWND form, TControlIndex group, bool first);

// Waits for the window to show the settings, then checks every part of it.
void CheckSettingsShown(TReport& report, HWND form, const TSettings& settings,
                        std::string_view after);

}  // namespace e2e
