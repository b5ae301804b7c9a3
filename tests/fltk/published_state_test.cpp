/*
 * Pins, byte for byte, the text AppendPublishedLine builds for a control: name, box, two flags as
 * 1 or 0, a signed number and the caption, parted by tabs and ended by a newline. The expected
 * strings are spelled out in full, so a change in field order, separators or escaping fails here.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/fltk/published_state.h"

namespace {

std::string Line(const ui::fltk::TPublishedControl& control) {
  std::string out;
  ui::fltk::AppendPublishedLine(out, control);
  return out;
}

TEST(PublishedStateTest, OneLineOfTabSeparatedFieldsPerControl) {
  struct Case {
    ui::fltk::TPublishedControl control;
    const char* line;
  } const cases[] = {
      {{"CooperativeLevelRadioGroup", {8, 8, 113, 81}, true, true, 0, "Cooperative Level"},
       "CooperativeLevelRadioGroup\t8,8,113,81\t1\t1\t0\tCooperative Level\n"},
      {{"CreateDeviceButton", {12, 660, 134, 38}, false, false, -1, "&Create Device"},
       "CreateDeviceButton\t12,660,134,38\t0\t0\t-1\t&Create Device\n"},
      {{"DataText", {40, 416, 0, 13}, true, false, -1, ""}, "DataText\t40,416,0,13\t1\t0\t-1\t\n"},
      {{"HelpTextLabel", {360, 8, 150, 39}, true, false, -1, "Press Enter\r\nmouse \r\n"},
       "HelpTextLabel\t360,8,150,39\t1\t0\t-1\tPress Enter\\r\\nmouse \\r\\n\n"},
      {{"X", {-3, 0, 1, 1}, true, false, 1, "tab\there back\\slash"},
       "X\t-3,0,1,1\t1\t0\t1\ttab\\there back\\\\slash\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Line(c.control), c.line);
}

// The function appends to its argument and keeps what is already there, so one string can gather
// the lines of several controls.
TEST(PublishedStateTest, LinesFollowOneAnother) {
  std::string out;
  ui::fltk::AppendPublishedLine(out, {"A", {0, 0, 1, 1}, true, false, -1, "a"});
  ui::fltk::AppendPublishedLine(out, {"B", {0, 0, 1, 1}, true, false, -1, "b"});
  EXPECT_EQ(out, "A\t0,0,1,1\t1\t0\t-1\ta\nB\t0,0,1,1\t1\t0\t-1\tb\n");
}

}  // namespace
