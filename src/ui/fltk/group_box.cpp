// A group box that is clicked like any control: a press and release inside it, on its empty area
// or on a label in it, raises its click. It never takes the keyboard focus.
#include <FL/Fl.H>

#include "ui/fltk/control_peers.h"
#include "ui/fltk/framed_group.h"
#include "ui/fltk/widget_control.h"

namespace ui::fltk {
namespace {

class TClickableGroup final : public TFramedGroup {
 public:
  TClickableGroup(TControl& control, const TScale& scale)
      : TFramedGroup(scale), control_(control) {}

  int handle(int event) override {
    switch (event) {
      case FL_PUSH:
        // Taken, so that the release comes back here; the labels inside take no clicks.
        return Fl::event_button() == FL_LEFT_MOUSE ? 1 : 0;
      case FL_RELEASE:
        if (Fl::event_inside(this)) control_.Click();
        return 1;
    }
    return TFramedGroup::handle(event);
  }

 private:
  TControl& control_;
};

class TGroupBoxPeer final : public TWidgetControl {
 public:
  TGroupBoxPeer(TControl& groupBox, TForm& form)
      : TWidgetControl(
            groupBox, form,
            new TClickableGroup(groupBox, static_cast<const TFormWindow&>(form.Peer()).Scale())) {}

  Fl_Group* Container() const override { return Widget().as_group(); }
  bool TakeFocus() override { return false; }
};

}  // namespace

std::unique_ptr<TControlPeer> CreateGroupBoxPeer(TControl& groupBox, TForm& form) {
  return std::make_unique<TGroupBoxPeer>(groupBox, form);
}

}  // namespace ui::fltk
