// The window's state as a program outside it can read it. FLTK widgets are not X windows, so
// nothing about them is visible from outside; the form's top-level window carries this text as
// its _VELMO_CONTROLS property (type STRING, format 8) instead, kept up to date by the form.
//
// One line per control, in layout order, each ending in LF:
//   Name TAB x,y,w,h TAB enabled TAB focus TAB itemIndex TAB caption
// x,y,w,h: the widget's box in the window's pixels, after scaling; enabled: 1 or 0; focus: 1
// while the keyboard focus is on the control (for a radio group: on one of its items);
// itemIndex: the selected item of a radio group, -1 for none and for every other kind;
// caption: as the program set it, "&" markers kept, with CR, LF, TAB and backslash written
// \r, \n, \t and \\ so that each control stays on its line and its fields stay apart.
#pragma once

#include <string>
#include <string_view>

#include "ui/layout.h"

namespace ui::fltk {

struct TPublishedControl {
  std::string_view Name;
  TRect Box;
  bool Enabled;
  bool Focused;
  int ItemIndex;
  std::string_view Caption;
};

void AppendPublishedLine(std::string& out, const TPublishedControl& control);

}  // namespace ui::fltk
