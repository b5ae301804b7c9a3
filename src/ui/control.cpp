/*
 * Keeps each control's state and tells its peer of changes; without a peer the state is still
 * stored, but no widget is notified.
 */
#include "ui/control.h"

#include "ui/backend.h"

namespace ui {

TControl::TControl(const TControlSpec& spec, TControl* parent)
    : name_(spec.Name),
      kind_(spec.Kind),
      parent_(parent),
      bounds_(spec.Bounds),
      tabOrder_(spec.TabOrder),
      sizing_(spec.Sizing),
      caption_(spec.Caption) {}

// Defined here because destroying peer_ needs the complete TControlPeer, which the header only
// declares.
TControl::~TControl() = default;

bool TControl::SetCaption(std::string_view caption) {
  if (caption_.View() == caption) return false;
  caption_.Assign(caption);
  if (peer_) peer_->CaptionChanged();
  return true;
}

void TControl::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (peer_) peer_->EnabledChanged();
}

void TControl::SetFocus() {
  if (peer_) peer_->Focus();
}

void TControl::Click() {
  if (OnClick) OnClick();
}

void TControl::AttachPeer(std::unique_ptr<TControlPeer> peer) {
  peer_ = std::move(peer);
}

TRadioGroup::TRadioGroup(const TControlSpec& spec, TControl* parent)
    : TControl(spec, parent), items_(spec.Items) {}

void TRadioGroup::SetItemIndex(int index) {
  // An index out of range becomes NoItem: with three items, 3 and -2 both store -1. Storing before
  // notifying means that setting the same index again from the peer or a handler ends at the
  // equality test, without a second click.
  if (index < NoItem || index >= static_cast<int>(items_.size())) index = NoItem;
  if (itemIndex_ == index) return;
  itemIndex_ = index;
  if (Peer()) Peer()->ItemIndexChanged();
  Click();
}

}  // namespace ui
