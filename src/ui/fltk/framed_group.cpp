#include "ui/fltk/framed_group.h"

#include "ui/fltk/colors.h"

// After ui's headers: X's define a macro None, which ui uses as a name.
#include <FL/fl_draw.H>

namespace ui::fltk {
namespace {

// Where and in what the Windows program draws its group boxes, at 96 dpi.
constexpr int kDesignFrameTop = 5;
constexpr int kDesignCaptionLeft = 9;
constexpr int kDesignCaptionBaseline = 10;
constexpr int kDesignCaptionHeight = 13;

}  // namespace

TFramedGroup::TFramedGroup(const TScale& scale)
    : Fl_Group(0, 0, 0, 0),
      frameTop_(scale(kDesignFrameTop)),
      captionLeft_(scale(kDesignCaptionLeft)),
      captionBaseline_(scale(kDesignCaptionBaseline)),
      captionHeight_(scale(kDesignCaptionHeight)) {
  end();
  box(FL_NO_BOX);
  // Inside, so that the parent does not draw the caption too: draw() puts it on the frame.
  align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
}

void TFramedGroup::draw() {
  if (damage() & ~FL_DAMAGE_CHILD) {
    fl_push_clip(x(), y(), w(), h());
    fl_color(color());
    fl_rectf(x(), y(), w(), h());
    fl_color(fl_rgb_color(kFrameGrey));
    fl_rect(x(), y() + frameTop_, w(), h() - frameTop_);
    if (label() && *label()) {
      fl_font(labelfont(), labelsize());
      const int textWidth = static_cast<int>(fl_width(label()) + 0.5);
      // The frame stops a pixel short of the caption on either side.
      const int left = x() + captionLeft_;
      fl_color(color());
      fl_rectf(left - 1, y(), textWidth + 2, captionHeight_);
      fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
      fl_draw(label(), left, y() + captionBaseline_);
    }
    fl_pop_clip();
  }
  draw_children();
}

}  // namespace ui::fltk
