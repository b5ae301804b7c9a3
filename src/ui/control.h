// Controls hold their own state; a backend peer mirrors it in a native widget and reports the
// user's actions back through Click and SetItemIndex.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/layout.h"

namespace ui {

class TControlPeer;

class TControl {
 public:
  TControl(const TControlSpec& spec, TControl* parent);
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  virtual ~TControl();

  const std::string& Name() const { return name_; }
  TControlKind Kind() const { return kind_; }
  TControl* Parent() const { return parent_; }
  const TRect& Bounds() const { return bounds_; }
  int TabOrder() const { return tabOrder_; }

  const std::string& Caption() const { return caption_; }
  // Writes through to the native widget only when the text differs.
  void SetCaption(std::string_view caption);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  void SetFocus();

  std::function<void()> OnClick;
  void Click();

  TControlPeer* Peer() const { return peer_.get(); }
  void AttachPeer(std::unique_ptr<TControlPeer> peer);

 private:
  std::string name_;
  TControlKind kind_;
  TControl* parent_;
  TRect bounds_;
  int tabOrder_;
  std::string caption_;
  bool enabled_ = true;
  std::unique_ptr<TControlPeer> peer_;
};

class TLabel final : public TControl {
  using TControl::TControl;
};

class TBevel final : public TControl {
  using TControl::TControl;
};

class TGroupBox final : public TControl {
  using TControl::TControl;
};

class TButton final : public TControl {
  using TControl::TControl;
};

class TRadioGroup final : public TControl {
 public:
  TRadioGroup(const TControlSpec& spec, TControl* parent);

  const std::vector<std::string>& Items() const { return items_; }
  static constexpr int NoItem = -1;
  int ItemIndex() const { return itemIndex_; }
  // A change raises OnClick, whether the user or the program made it.
  void SetItemIndex(int index);

 private:
  std::vector<std::string> items_;
  int itemIndex_ = NoItem;
};

}  // namespace ui
