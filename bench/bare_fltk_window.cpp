// The yardstick for the Linux program's start-up: a bare FLTK window with the same controls at
// the same places, in the same font, and nothing behind them. It shows and waits to be ended.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Round_Button.H>

#include <string>

#include "window/behavior_text.h"

namespace {

constexpr int kFontSize = 10;

void Caption(Fl_Widget* widget) {
  widget->labelfont(FL_FREE_FONT);
  widget->labelsize(kFontSize);
}

void RadioGroup(int x, int y, int w, int h, const char* caption, const char* first,
                const char* second) {
  auto* group = new Fl_Group(x, y, w, h, caption);
  group->box(FL_ENGRAVED_FRAME);
  group->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
  Caption(group);
  const char* items[] = {first, second};
  for (int k = 0; k < 2; ++k) {
    auto* item = new Fl_Round_Button(x + 8, y + 14 + k * 31, w - 10, 31, items[k]);
    item->type(FL_RADIO_BUTTON);
    Caption(item);
  }
  group->end();
  static_cast<Fl_Button*>(group->child(0))->setonly();
}

// At its design size: the text draws past the box as it needs. Measuring it first would load
// the font before the window maps, which FLTK otherwise does only once it draws.
void Label(int x, int y, int w, int h, const char* text) {
  auto* label = new Fl_Box(x, y, w, h, text);
  label->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_TOP);
  Caption(label);
}

}  // namespace

int main() {
  Fl::set_font(FL_FREE_FONT, " Nimbus Sans");
  Fl_Double_Window window(192, 114, 516, 472, "Velmo Sample");
  RadioGroup(8, 8, 113, 81, "Cooperative Level", "&Exclusive", "&Nonexclusive");
  RadioGroup(256, 8, 97, 81, "Data Style", "&Immediate", "B&uffered");
  auto* box = new Fl_Group(8, 96, 497, 313, "Expected Behavior");
  box->box(FL_ENGRAVED_FRAME);
  box->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
  Caption(box);
  const std::string behavior(velmo::BehaviorText(true, true, true).View());
  Label(16, 112, 42, 13, behavior.c_str());
  box->end();
  Label(8, 416, 29, 13, "Data :");
  Label(40, 416, 91, 13,
        "Device not created. Choose settings and click \"Create Device\" then move mouse to see "
        "results");
  auto* bevel = new Fl_Box(40, 416, 465, 17);
  bevel->box(FL_THIN_DOWN_FRAME);
  auto* create = new Fl_Button(8, 440, 89, 25, "&Create Device");
  Caption(create);
  auto* exit = new Fl_Button(432, 440, 75, 25, "E&xit");
  Caption(exit);
  RadioGroup(128, 8, 121, 81, "Background", "&Foreground", "&Background");
  Label(360, 8, 69, 13, "HelpTextLabel");
  window.end();
  window.show();
  return Fl::run();
}
