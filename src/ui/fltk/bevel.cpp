// A lowered box: a one-pixel sunken edge, open inside so that what it surrounds shows through.
#include "ui/fltk/colors.h"
#include "ui/fltk/control_peers.h"
#include "ui/fltk/widget_control.h"

// After ui's headers: X's define a macro None, which ui uses as a name.
#include <FL/fl_draw.H>

namespace ui::fltk {
namespace {

class TSunkenEdge final : public Fl_Widget {
 public:
  TSunkenEdge() : Fl_Widget(0, 0, 0, 0) {}

  // The shadow above and left, white below and right.
  void draw() override {
    const int right = x() + w() - 1;
    const int bottom = y() + h() - 1;
    fl_color(fl_rgb_color(kShadowGrey));
    fl_xyline(x(), y(), right);
    fl_yxline(x(), y(), bottom);
    fl_color(FL_WHITE);
    fl_xyline(x(), bottom, right);
    fl_yxline(right, y(), bottom);
  }
};

class TBevelPeer final : public TWidgetControl {
 public:
  TBevelPeer(TControl& bevel, TForm& form) : TWidgetControl(bevel, form, new TSunkenEdge()) {}
};

}  // namespace

std::unique_ptr<TControlPeer> CreateBevelPeer(TControl& bevel, TForm& form) {
  return std::make_unique<TBevelPeer>(bevel, form);
}

}  // namespace ui::fltk
