// A label sizes itself to its caption, which may run over several lines and is never wrapped.
// It has no background of its own: it is drawn on its parent, beneath what is declared after it
// (the bevel around the data line).
#include "ui/fltk/control_peers.h"
#include "ui/fltk/text_block.h"
#include "ui/fltk/widget_control.h"

namespace ui::fltk {
namespace {

class TLabelPeer final : public TWidgetControl {
 public:
  TLabelPeer(TControl& label, TForm& form)
      : TWidgetControl(label, form, new TTextBlock(static_cast<TFormWindow&>(form.Peer()).Font())) {
    FitToCaption();
  }

  void CaptionChanged() override {
    TWidgetControl::CaptionChanged();
    FitToCaption();
  }

 private:
  void FitToCaption() {
    Fl_Widget& text = Widget();
    // What it covered before and what it covers now: both show what lies beneath again.
    text.window()->damage(FL_DAMAGE_EXPOSE, text.x(), text.y(), text.w(), text.h());
    static_cast<TTextBlock&>(text).FitToText();
    text.window()->damage(FL_DAMAGE_EXPOSE, text.x(), text.y(), text.w(), text.h());
  }
};

}  // namespace

std::unique_ptr<TControlPeer> CreateLabelPeer(TControl& label, TForm& form) {
  return std::make_unique<TLabelPeer>(label, form);
}

}  // namespace ui::fltk
