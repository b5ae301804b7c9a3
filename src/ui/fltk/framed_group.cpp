#include "ui/fltk/framed_group.h"

#include <FL/fl_draw.H>

namespace ui::fltk {

TFramedGroup::TFramedGroup() : Fl_Group(0, 0, 0, 0) {
  end();
  box(FL_NO_BOX);
  // Drawn by draw() itself, on the frame.
  align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
}

void TFramedGroup::draw() {
  if (damage() & ~FL_DAMAGE_CHILD) {
    fl_font(labelfont(), labelsize());
    const int textHeight = fl_height();
    fl_push_clip(x(), y(), w(), h());
    fl_color(color());
    fl_rectf(x(), y(), w(), h());
    const int frameTop = y() + textHeight / 2;
    draw_box(FL_ENGRAVED_FRAME, x(), frameTop, w(), h() - (frameTop - y()), color());
    if (label() && *label()) {
      int textWidth = 0;
      int lineHeight = 0;
      fl_measure(label(), textWidth, lineHeight, 0);
      // Where Windows puts it: a character width in, with a little of the background around.
      const int left = x() + textHeight / 2 + 1;
      fl_color(color());
      fl_rectf(left - 2, y(), textWidth + 4, textHeight);
      draw_label(left, y(), textWidth, textHeight, FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    }
    fl_pop_clip();
  }
  draw_children();
}

}  // namespace ui::fltk
