// Text of one or more lines, left-aligned and never wrapped, with its lines spaced as the design
// spaces them rather than as the font would.
#pragma once

#include <FL/Fl_Widget.H>

#include "ui/fltk/font.h"

namespace ui::fltk {

class TTextBlock final : public Fl_Widget {
 public:
  explicit TTextBlock(const TFont& font);

  // The size the label's text takes; an empty text keeps the height of one line.
  void FitToText();

 protected:
  void draw() override;

 private:
  int lineHeight_;
};

}  // namespace ui::fltk
