#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"
#include "ui/layout.h"
#include "ui/message.h"

namespace ui {

class TFormPeer;

class TForm {
 public:
  explicit TForm(const TFormSpec& spec);
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;
  virtual ~TForm();

  const TFormSpec& Spec() const { return spec_; }
  const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls_; }
  TControl* FindControl(std::string_view name) const;
  // For the form's own fields: the layout names a control of this kind, or the program is wrong.
  template <class Control>
  Control& Find(std::string_view name) const;

  std::function<void()> OnCreate;
  std::function<void()> OnActivate;
  std::function<void()> OnDestroy;
  void BindMessage(unsigned msg, std::function<void(const TMessage&)> handler);

  // The native window, for the platform services that need an owner.
  void* Handle() const;
  void Show();
  // Asks the window to close; OnDestroy runs as it is destroyed.
  void Close();
  bool Destroyed() const { return destroyed_; }
  // After a failure the program could not handle: the window goes at once, through OnDestroy as
  // when it is closed, and the run ends reporting the failure.
  void EndAfterFailure();
  bool Failed() const { return failed_; }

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
  TFormSpec spec_;
  std::unique_ptr<TFormPeer> peer_;
  // Declared after the form's peer so that they go first: their native widgets are children
  // of the form's window.
  std::vector<std::unique_ptr<TControl>> controls_;
  std::map<unsigned, std::function<void(const TMessage&)>> messageHandlers_;
  bool destroyed_ = false;
  bool failed_ = false;
};

[[noreturn]] void LayoutMismatch(std::string_view name);

template <class Control>
Control& TForm::Find(std::string_view name) const {
  auto* control = dynamic_cast<Control*>(FindControl(name));
  if (!control) LayoutMismatch(name);
  return *control;
}

}  // namespace ui
