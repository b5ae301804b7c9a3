// A radio group: its caption on a frame, its items in one column of round buttons inside it. The
// group's item index is what counts: the buttons report clicks and are set to show the index.
// The keyboard treats it as one stop, as a dialog does: Tab enters it on the selected item, the
// arrows move round its items and select as they go.
#include <FL/Fl.H>

#include <vector>

#include "ui/fltk/control_peers.h"
#include "ui/fltk/display_text.h"
#include "ui/fltk/framed_group.h"
#include "ui/fltk/radio_item.h"
#include "ui/fltk/widget_control.h"
#include "ui/radio_items.h"

namespace ui::fltk {
namespace {

class TRadioFrame final : public TFramedGroup {
 public:
  TRadioFrame(TRadioGroup& group, const TScale& scale) : TFramedGroup(scale), group_(group) {}

  int handle(int event) override {
    if (event == FL_KEYBOARD) {
      switch (Fl::event_key()) {
        case FL_Up:
        case FL_Left:
          return Step(-1);
        case FL_Down:
        case FL_Right:
          return Step(1);
        // The form moves between controls; FLTK's groups would move between the items.
        case FL_Tab:
          return 0;
      }
    }
    return TFramedGroup::handle(event);
  }

 private:
  int Step(int direction) {
    const int count = children();
    for (int k = 0; k < count; ++k) {
      if (child(k) != Fl::focus()) continue;
      const int next = (k + direction + count) % count;
      child(next)->take_focus();
      group_.SetItemIndex(next);
      return 1;
    }
    return 0;
  }

  TRadioGroup& group_;
};

class TRadioGroupPeer final : public TWidgetControl {
 public:
  TRadioGroupPeer(TRadioGroup& group, TForm& form)
      : TWidgetControl(
            group, form,
            new TRadioFrame(group, static_cast<const TFormWindow&>(form.Peer()).Scale())),
        group_(group) {
    const int count = static_cast<int>(group.Items().size());
    for (int k = 0; k < count; ++k) {
      TRect box = Form().Scale()(RadioItemBounds(group.Bounds(), k, count));
      auto* item = new TRadioItem(Form().Font(), Widget().x() + box.Left, Widget().y() + box.Top,
                                  box.Width, box.Height);
      item->copy_label(DisplayText(group.Items()[k]).c_str());
      item->callback(&ItemClicked, this);
      Widget().as_group()->add(item);
      items_.push_back(item);
    }
    ItemIndexChanged();
  }

  void ItemIndexChanged() override {
    Form().StateChanged();
    for (int k = 0; k < static_cast<int>(items_.size()); ++k)
      items_[k]->value(k == group_.ItemIndex());
  }

  // Entered on the selected item, or on the first while none is.
  bool TakeFocus() override {
    if (items_.empty() || !Widget().active_r()) return false;
    const int entry = group_.ItemIndex() == TRadioGroup::NoItem ? 0 : group_.ItemIndex();
    return items_[entry]->take_focus() != 0;
  }

 private:
  static void ItemClicked(Fl_Widget* item, void* self) {
    auto& peer = *static_cast<TRadioGroupPeer*>(self);
    for (int k = 0; k < static_cast<int>(peer.items_.size()); ++k)
      if (peer.items_[k] == item) peer.group_.SetItemIndex(k);
    // FLTK has set the button by itself; the group's index decides what it shows.
    peer.ItemIndexChanged();
  }

  TRadioGroup& group_;
  std::vector<TRadioItem*> items_;  // children of the frame, deleted with it
};

}  // namespace

std::unique_ptr<TControlPeer> CreateRadioGroupPeer(TRadioGroup& radioGroup, TForm& form) {
  return std::make_unique<TRadioGroupPeer>(radioGroup, form);
}

}  // namespace ui::fltk
