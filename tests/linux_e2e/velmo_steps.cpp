/*
 * Drives the window with clicks at computed spots and judges the outcome by the published controls
 * and the log. Each step waits for the state it caused before returning, so steps can be chained
 * without sleeps. The WaitFor functions return an empty string on success and otherwise describe
 * the state as read after the wait, which tests compare with "".
 */
#include "velmo_steps.h"

namespace linux_e2e {
namespace {

constexpr const char* kGroups[] = {"CooperativeLevelRadioGroup", "BackgroundRadioGroup",
                                   "DataStyleRadioGroup"};

std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '\r')
      quoted += "\\r";
    else if (c == '\n')
      quoted += "\\n";
    else
      quoted += c;
  }
  return quoted + "\"";
}

// The last lines of the log, boxes and all.
std::string DescribeLog(const TVelmo& velmo) {
  const std::vector<TLogLine>& log = velmo.Log();
  std::string text;
  // Starts four lines from the end, or at the first line when the log is shorter, as the unsigned
  // subtraction would wrap below zero.
  for (std::size_t k = log.size() > 4 ? log.size() - 4 : 0; k < log.size(); ++k)
    text += (text.empty() ? "" : ", ") + log[k].kind + " " + Quoted(log[k].text);
  return "the log ended in " + text;
}

std::string DescribeGroups(const TVelmo& velmo) {
  std::string text;
  for (const char* group : kGroups)
    text += std::string(" ") + group + (velmo.Control(group).enabled ? " enabled" : " disabled");
  return text;
}

}  // namespace

std::string TSettings::Name() const {
  return std::string(exclusive ? "exclusive" : "nonexclusive") + ", " +
         (foreground ? "foreground" : "background") + ", " + (immediate ? "immediate" : "buffered");
}

std::pair<int, int> ItemSpot(const TVelmo& velmo, const char* group, int item) {
  // The items share the group's box below its caption line, one above the other.
  const TControlState& box = velmo.Control(group);
  // With a box 81 high the caption takes 14 and each item (81 - 14) / 2 = 33, so the items'
  // middles lie 30 and 63 below the top. Scaling by the box's own height keeps this right at other
  // densities.
  const int caption = box.h * 14 / 81;
  const int itemHeight = (box.h - caption) / 2;
  return {box.x + box.w / 4, box.y + caption + item * itemHeight + itemHeight / 2};
}

bool ChooseItem(TVelmo& velmo, const char* group, int item) {
  const auto [x, y] = ItemSpot(velmo, group, item);
  velmo.Click(x, y);
  return velmo.WaitUntil([&] { return velmo.Control(group).itemIndex == item; });
}

bool ChooseSettings(TVelmo& velmo, const TSettings& settings) {
  // The groups are clicked in turn, and the first that does not show its item in time ends the
  // sequence, leaving later groups untouched.
  return ChooseItem(velmo, "CooperativeLevelRadioGroup", settings.exclusive ? 0 : 1) &&
         ChooseItem(velmo, "BackgroundRadioGroup", settings.foreground ? 0 : 1) &&
         ChooseItem(velmo, "DataStyleRadioGroup", settings.immediate ? 0 : 1);
}

std::string WaitForDeviceOpen(TVelmo& velmo) {
  const auto open = [&] {
    // All three groups must be disabled as well as the button renamed and focused; one group still
    // enabled keeps the wait going.
    for (const char* group : kGroups)
      if (velmo.Control(group).enabled) return false;
    const TControlState& button = velmo.Control("CreateDeviceButton");
    return button.caption == "Release Device" && button.focus;
  };
  if (velmo.WaitUntil(open)) return "";
  const TControlState& button = velmo.Control("CreateDeviceButton");
  return "with a device open the button reads " + Quoted(button.caption) +
         (button.focus ? " with" : " without") + " the focus," + DescribeGroups(velmo) + "; " +
         DescribeLog(velmo);
}

std::string WaitForNoDevice(TVelmo& velmo) {
  const auto closed = [&] {
    for (const char* group : kGroups)
      if (!velmo.Control(group).enabled) return false;
    // The prompt must stand both in the control's caption and as the log's last data line, so the
    // wait covers both outputs.
    return velmo.Control("CreateDeviceButton").caption == "&Create Device" &&
           velmo.Control("DataText").caption == kNoDevicePrompt &&
           LastDataLine(velmo) == kNoDevicePrompt;
  };
  if (velmo.WaitUntil(closed)) return "";
  return "with no device the button reads " + Quoted(velmo.Control("CreateDeviceButton").caption) +
         ", the data line " + Quoted(velmo.Control("DataText").caption) +
         " (log: " + Quoted(LastDataLine(velmo)) + ")," + DescribeGroups(velmo);
}

std::string FocusedControl(const TVelmo& velmo) {
  std::string focused;
  for (const TControlState& control : velmo.Controls()) {
    if (!control.focus) continue;
    // A second focused control makes the answer empty, so two at once cannot pass for a valid
    // focus.
    if (!focused.empty()) return "";
    focused = control.name;
  }
  return focused;
}

std::string LastDataLine(const TVelmo& velmo) {
  const std::vector<std::string> lines = velmo.DataLines();
  return lines.empty() ? "" : lines.back();
}

std::string DescribeDataLines(const TVelmo& velmo, std::size_t from) {
  const std::vector<std::string> lines = velmo.DataLines();
  std::string text;
  // A from at or past the end gives an empty list, "[]", not an error.
  for (std::size_t k = from; k < lines.size(); ++k)
    text += (text.empty() ? "" : ", ") + Quoted(lines[k]);
  return "the log showed data lines [" + text + "]";
}

}  // namespace linux_e2e
