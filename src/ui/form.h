#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "ui/control.h"
#include "ui/event.h"
#include "ui/layout.h"
#include "ui/message.h"

namespace ui {

class TFormPeer;

using TMessageEvent = TEvent<const TMessage&>;

class TForm {
 public:
  // The layout is constant data that outlives the form: the controls keep views into it.
  explicit TForm(const TFormSpec& spec);
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;
  virtual ~TForm();

  const TFormSpec& Spec() const { return spec_; }
  std::span<const std::unique_ptr<TControl>> Controls() const {
    return {controls_.get(), spec_.Controls.size()};
  }
  TControl* FindControl(std::string_view name) const;
  // For the form's own fields: the layout names a control of this kind, or the program is wrong.
  template <class Control>
  Control& Find(std::string_view name) const;

  TNotifyEvent OnCreate;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDestroy;
  // A second binding of the same message replaces the first.
  void BindMessage(unsigned msg, TMessageEvent handler);

  // The native window, for the platform services that need an owner.
  void* Handle() const;
  void Show();
  // Asks the window to close; OnDestroy runs as it is destroyed.
  void Close();
  bool Destroyed() const { return destroyed_; }

  void SetTimer(unsigned id, unsigned milliseconds);
  void KillTimer(unsigned id);
  void ShowMessageBox(std::string_view text, std::string_view caption, TMessageIcon icon);

  // Entry points for the backend.
  void Created();
  void Activated();
  bool Deliver(const TMessage& message);
  void WindowDestroyed();
  TFormPeer& Peer() const { return *peer_; }

 private:
  struct TMessageBinding {
    unsigned Msg;
    TMessageEvent Handler;
  };
  // A form handles a few messages of its own; the rest go to the platform's default.
  static constexpr std::size_t MaxMessageBindings = 4;

  TFormSpec spec_;
  std::unique_ptr<TFormPeer> peer_;
  // Declared after the form's peer so that they go first: their native widgets are children
  // of the form's window. One per control of the layout, in its order.
  std::unique_ptr<std::unique_ptr<TControl>[]> controls_;
  TMessageBinding messageBindings_[MaxMessageBindings] = {};
  std::size_t messageBindingCount_ = 0;
  bool destroyed_ = false;
};

[[noreturn]] void LayoutMismatch(std::string_view name);

template <class Control>
Control& TForm::Find(std::string_view name) const {
  TControl* control = FindControl(name);
  if (!control || control->Kind() != Control::ClassKind) LayoutMismatch(name);
  return static_cast<Control&>(*control);
}

}  // namespace ui
