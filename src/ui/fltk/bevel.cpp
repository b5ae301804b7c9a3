// A lowered box: a one-pixel sunken edge, open inside so that what it surrounds shows through.
#include <FL/Fl_Box.H>

#include "ui/fltk/control_peers.h"
#include "ui/fltk/widget_control.h"

namespace ui::fltk {
namespace {

class TBevelPeer final : public TWidgetControl {
 public:
  TBevelPeer(TControl& bevel, TForm& form) : TWidgetControl(bevel, form, MakeFrame()) {}

 private:
  static Fl_Box* MakeFrame() {
    auto* frame = new Fl_Box(0, 0, 0, 0);
    frame->box(FL_THIN_DOWN_FRAME);
    return frame;
  }
};

}  // namespace

std::unique_ptr<TControlPeer> CreateBevelPeer(TControl& bevel, TForm& form) {
  return std::make_unique<TBevelPeer>(bevel, form);
}

}  // namespace ui::fltk
