// A radio group: its caption on a frame, its items in one column of radio buttons inside it. The
// group's item index is what counts: the buttons report clicks, and are set to show the index.
#include <memory>
#include <span>

#include "ui/radio_items.h"
#include "ui/text.h"
#include "ui/win32/child_window.h"
#include "ui/win32/container.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/control_peers.h"

namespace ui::win32 {
namespace {

class TRadioGroupPeer final : public TContainer {
 public:
  TRadioGroupPeer(TRadioGroup& group, TForm& form)
      : TContainer(group, form),
        group_(group),
        count_(static_cast<int>(group.Items().size())),
        items_(new HWND[count_]) {
    for (int k = 0; k < count_; ++k) {
      // WS_GROUP on the first item alone makes the arrow keys cycle through this group's items,
      // up to the next control, which starts a group of its own; the dialog keys select an
      // automatic radio button as they move to it.
      const DWORD style = BS_AUTORADIOBUTTON | (k == 0 ? WS_GROUP : 0);
      items_[k] = CreateChildWindow(
          {"BUTTON", style, 0, TText(group.Items()[k]).CString(),
           RadioItemBounds(group.Bounds(), k, count_), Window(), RadioItemId(Index(), k)},
          Form());
    }
    ItemIndexChanged();
  }

  void Notified(HWND from, unsigned code) override {
    if (code != BN_CLICKED) return;
    for (int k = 0; k < count_; ++k)
      if (items_[k] == from) group_.SetItemIndex(k);
  }

  // Only the entry item is a tab stop, so that Tab enters the group on it.
  void ItemIndexChanged() override {
    if (!Window()) return;
    const int tabStop = EntryItem();
    for (int k = 0; k < count_; ++k) {
      SendMessageA(items_[k], BM_SETCHECK, k == group_.ItemIndex() ? BST_CHECKED : BST_UNCHECKED,
                   0);
      // A style reads the same through the Unicode entry points, which the program imports.
      const LONG_PTR style = GetWindowLongPtrW(items_[k], GWL_STYLE);
      SetWindowLongPtrW(items_[k], GWL_STYLE,
                        k == tabStop ? style | WS_TABSTOP : style & ~LONG_PTR{WS_TABSTOP});
    }
  }

  void EnabledChanged() override {
    TContainer::EnabledChanged();
    if (!Window()) return;
    for (HWND item : Items()) EnableWindow(item, group_.Enabled());
  }

  void Focus() override {
    if (Window() && count_ > 0) SetFocus(items_[EntryItem()]);
  }

 private:
  // A radio item is not a control of its own: its group answers for it.
  bool Owns(HWND window) const override {
    for (HWND item : Items())
      if (item == window) return true;
    return TContainer::Owns(window);
  }

  // The checked item, or the first one while none is.
  int EntryItem() const {
    return group_.ItemIndex() == TRadioGroup::NoItem ? 0 : group_.ItemIndex();
  }

  std::span<const HWND> Items() const { return {items_.get(), static_cast<std::size_t>(count_)}; }

  TRadioGroup& group_;
  int count_;
  std::unique_ptr<HWND[]> items_;  // children of the frame, destroyed with it
};

}  // namespace

std::unique_ptr<TControlPeer> CreateRadioGroupPeer(TRadioGroup& radioGroup, TForm& form) {
  return std::make_unique<TRadioGroupPeer>(radioGroup, form);
}

}  // namespace ui::win32
