#include "ui/fltk/radio_item.h"

// After ui's headers: X's define a macro None, which ui uses as a name.
#include <FL/Fl.H>
#include <FL/fl_draw.H>

namespace ui::fltk {

// The well is as tall as a line less a pixel: 12 pixels at 96 dpi, as in Windows.
TRadioItem::TRadioItem(const TFont& font, int x, int y, int w, int h)
    : TReleaseJudgedButton(x, y, w, h),
      wellSize_(font.LineHeight - 1),
      lineHeight_(font.LineHeight) {
  type(FL_RADIO_BUTTON);
  box(FL_NO_BOX);
  down_box(FL_NO_BOX);
  labelfont(font.Face);
  labelsize(font.Size);
  align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
}

void TRadioItem::draw() {
  const bool active = active_r();
  const int wellX = x();
  const int wellY = y() + (h() - wellSize_) / 2;
  fl_color(active ? FL_WHITE : color());
  fl_pie(wellX, wellY, wellSize_, wellSize_, 0, 360);
  fl_color(active ? fl_rgb_color(128, 128, 128) : fl_rgb_color(176, 176, 176));
  fl_arc(wellX, wellY, wellSize_, wellSize_, 0, 360);
  if (value()) {
    const int dot = wellSize_ / 2;
    fl_color(active ? FL_BLACK : fl_rgb_color(128, 128, 128));
    fl_pie(wellX + (wellSize_ - dot) / 2, wellY + (wellSize_ - dot) / 2, dot, dot, 0, 360);
  }

  const int gap = wellSize_ / 2 - 1;
  const int textX = wellX + wellSize_ + gap;
  // The caption on the baseline of a line of text centred in the item, as labels place theirs;
  // the focus marks that line around the caption.
  fl_font(labelfont(), labelsize());
  int textWidth = 0;
  int textHeight = 0;
  measure_label(textWidth, textHeight);
  const int lineTop = y() + (h() - lineHeight_) / 2;
  const int baseline = lineTop + lineHeight_ - fl_descent();
  draw_label(textX, baseline - (fl_height() - fl_descent()), w() - (textX - x()), fl_height(),
             FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  if (Fl::focus() == this) draw_focus(FL_NO_BOX, textX - 2, lineTop, textWidth + 4, lineHeight_);
}

}  // namespace ui::fltk
