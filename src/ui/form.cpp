#include "ui/form.h"

#include <cstdio>
#include <cstdlib>

#include "ui/backend.h"
#include "ui/guard.h"

namespace ui {
namespace {

std::unique_ptr<TControl> MakeControl(const TControlSpec& spec, TControl* parent) {
  switch (spec.Kind) {
    case TControlKind::Label:
      return std::make_unique<TLabel>(spec, parent);
    case TControlKind::Bevel:
      return std::make_unique<TBevel>(spec, parent);
    case TControlKind::GroupBox:
      return std::make_unique<TGroupBox>(spec, parent);
    case TControlKind::RadioGroup:
      return std::make_unique<TRadioGroup>(spec, parent);
    case TControlKind::Button:
      return std::make_unique<TButton>(spec, parent);
  }
  LayoutMismatch(spec.Name);
}

}  // namespace

[[noreturn]] void LayoutMismatch(std::string_view name) {
  std::fprintf(stderr, "layout has no control %.*s of the expected kind\n",
               static_cast<int>(name.size()), name.data());
  std::abort();
}

TForm::TForm(const TFormSpec& spec) : spec_(spec), peer_(backend::CreateFormPeer(*this)) {
  for (const TControlSpec& controlSpec : spec_.Controls) {
    TControl* parent = nullptr;
    if (!controlSpec.Parent.empty()) {
      parent = FindControl(controlSpec.Parent);
      if (!parent) LayoutMismatch(controlSpec.Parent);
    }
    controls_.push_back(MakeControl(controlSpec, parent));
    controls_.back()->AttachPeer(backend::CreateControlPeer(*controls_.back(), *this));
  }
  peer_->ControlsCreated();
}

// Controls go first: their native widgets are children of the form's window.
TForm::~TForm() {
  controls_.clear();
}

TControl* TForm::FindControl(std::string_view name) const {
  for (const auto& control : controls_)
    if (control->Name() == name) return control.get();
  return nullptr;
}

void TForm::BindMessage(unsigned msg, std::function<void(const TMessage&)> handler) {
  messageHandlers_[msg] = std::move(handler);
}

void* TForm::Handle() const {
  return peer_->Handle();
}
void TForm::Show() {
  peer_->Show();
}

void TForm::Close() {
  if (!destroyed_) peer_->Close();
}

void TForm::EndAfterFailure() {
  // A failure while the form is already ending, in its OnDestroy for instance, leaves that
  // ending to go on.
  if (failed_) return;
  failed_ = true;
  if (!destroyed_)
    Guarded(*this, 0, [this] {
      peer_->Destroy();
      return 0;
    });
}

void TForm::SetTimer(unsigned id, unsigned milliseconds) {
  peer_->SetTimer(id, milliseconds);
}
void TForm::KillTimer(unsigned id) {
  peer_->KillTimer(id);
}

void TForm::ShowMessageBox(std::string_view text, std::string_view caption, TMessageIcon icon) {
  peer_->ShowMessageBox(text, caption, icon);
}

void TForm::Created() {
  if (OnCreate) OnCreate();
}

void TForm::Activated() {
  if (OnActivate) OnActivate();
}

bool TForm::Deliver(const TMessage& message) {
  auto handler = messageHandlers_.find(message.Msg);
  if (handler == messageHandlers_.end()) return false;
  handler->second(message);
  return true;
}

void TForm::WindowDestroyed() {
  if (destroyed_) return;
  destroyed_ = true;
  if (OnDestroy) OnDestroy();
}

}  // namespace ui
