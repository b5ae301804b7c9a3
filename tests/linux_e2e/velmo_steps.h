// What a user does with the window, and the states it must show afterwards.
#pragma once

#include <string>
#include <utility>

#include "velmo_under_test.h"

namespace linux_e2e {

inline constexpr char kNoDevicePrompt[] =
    "Device not created. Choose settings and click \"Create Device\" then move mouse to see "
    "results";
inline constexpr char kReleaseHint[] =
    "Press Enter to release the \r\nmouse device, and display \r\nthe cursor again. ";
inline constexpr char kRefusal[] =
    "Mouse: SetCooperativeLevel() returned DIERR_UNSUPPORTED.\r\nFor security reasons, background "
    "exclusive mouse\r\naccess is not allowed.";
inline constexpr char kStillLine[] =
    "(X= 000, Y= 000, Z= 000) B0=0 B1=0 B2=0 B3=0 B4=0 B5=0B6=0 B7=0";

struct TSettings {
  bool exclusive;
  bool foreground;
  bool immediate;
  std::string Name() const;
};

// The middle of the caption side of a group's radio item, the first or the second.
std::pair<int, int> ItemSpot(const TVelmo& velmo, const char* group, int item);
// Clicks the radio item of a group, the first or the second; returns once the group shows it.
bool ChooseItem(TVelmo& velmo, const char* group, int item);
// Clicks one item of each group and waits for the window to show the settings.
bool ChooseSettings(TVelmo& velmo, const TSettings& settings);

// Wait for the state, then tell what differs from it (empty if nothing).
std::string WaitForDeviceOpen(TVelmo& velmo);
std::string WaitForNoDevice(TVelmo& velmo);

// The focus as the property shows it: the control that has it, "" for none or for several.
std::string FocusedControl(const TVelmo& velmo);

// The data line the log gave last, if any.
std::string LastDataLine(const TVelmo& velmo);
// The data lines of the log from the n-th on, quoted, for a report.
std::string DescribeDataLines(const TVelmo& velmo, std::size_t from = 0);

}  // namespace linux_e2e
