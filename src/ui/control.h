// Controls hold their own state; a backend peer mirrors it in a native widget and reports the
// user's actions back through Click and SetItemIndex.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "ui/event.h"
#include "ui/layout.h"
#include "ui/text.h"

namespace ui {

class TControlPeer;

class TControl {
 public:
  TControl(const TControlSpec& spec, TControl* parent);
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  virtual ~TControl();

  std::string_view Name() const { return name_; }
  TControlKind Kind() const { return kind_; }
  TControl* Parent() const { return parent_; }
  const TRect& Bounds() const { return bounds_; }
  int TabOrder() const { return tabOrder_; }
  TLabelSizing Sizing() const { return sizing_; }

  std::string_view Caption() const { return caption_.View(); }
  const char* CaptionCString() const { return caption_.CString(); }
  // Writes through to the native widget only when the text differs; says whether it did.
  bool SetCaption(std::string_view caption);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  void SetFocus();

  TNotifyEvent OnClick;
  void Click();

  TControlPeer* Peer() const { return peer_.get(); }
  void AttachPeer(std::unique_ptr<TControlPeer> peer);

 private:
  std::string_view name_;
  TControlKind kind_;
  TControl* parent_;
  TRect bounds_;
  int tabOrder_;
  TLabelSizing sizing_;
  TText caption_;
  bool enabled_ = true;
  std::unique_ptr<TControlPeer> peer_;
};

class TLabel final : public TControl {
 public:
  static constexpr TControlKind ClassKind = TControlKind::Label;
  using TControl::TControl;
};

class TBevel final : public TControl {
 public:
  static constexpr TControlKind ClassKind = TControlKind::Bevel;
  using TControl::TControl;
};

class TGroupBox final : public TControl {
 public:
  static constexpr TControlKind ClassKind = TControlKind::GroupBox;
  using TControl::TControl;
};

class TButton final : public TControl {
 public:
  static constexpr TControlKind ClassKind = TControlKind::Button;
  using TControl::TControl;
};

class TRadioGroup final : public TControl {
 public:
  static constexpr TControlKind ClassKind = TControlKind::RadioGroup;
  TRadioGroup(const TControlSpec& spec, TControl* parent);

  std::span<const std::string_view> Items() const { return items_; }
  static constexpr int NoItem = -1;
  int ItemIndex() const { return itemIndex_; }
  // A change raises OnClick, whether the user or the program made it.
  void SetItemIndex(int index);

 private:
  std::span<const std::string_view> items_;  // the layout's, which outlives every form
  int itemIndex_ = NoItem;
};

}  // namespace ui
