/*
 * Builds a form from its constant layout and passes calls between the program and the native
 * backend. The constructor makes the form's peer first, then each control with a peer of its own,
 * and finally tells the form's peer that the controls are there. Requests such as Show or SetTimer
 * go out through that peer; the backend comes back in through Created, Activated, Deliver and
 * WindowDestroyed, which run the program's handlers. An error in the layout ends the program.
 */
#include "ui/form.h"

#include <cstdlib>
#include <string_view>

#include "ui/backend.h"

namespace ui {

// Literals as views of known length, which the size-optimised build would measure at run time.
using namespace std::string_view_literals;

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
  // Reached only when Kind holds a value outside the enumeration, since each case returns.
  LayoutMismatch(spec.Name);
}

// The program is wrong about its own form: said on the error stream, and the program ends.
[[noreturn]] void Fail(std::string_view what, std::string_view name) {
  backend::WriteError(what);
  backend::WriteError(name);
  backend::WriteError("\n"sv);
  std::abort();
}

}  // namespace

[[noreturn]] void LayoutMismatch(std::string_view name) {
  Fail("layout has no control of the expected kind: "sv, name);
}

// The peer is created before the control array and the message table exist, so its constructor may
// read the spec but nothing declared after it.
TForm::TForm(const TFormSpec& spec)
    : spec_(spec),
      peer_(backend::CreateFormPeer(*this)),
      controls_(new std::unique_ptr<TControl>[spec.Controls.size()]) {
  // A parent must stand before its children in the layout: entries not yet made are null,
  // FindControl skips them, and a parent listed later ends the program.
  for (std::size_t index = 0; index < spec_.Controls.size(); ++index) {
    const TControlSpec& controlSpec = spec_.Controls[index];
    TControl* parent = nullptr;
    if (!controlSpec.Parent.empty()) {
      parent = FindControl(controlSpec.Parent);
      if (!parent) Fail("layout has no parent control "sv, controlSpec.Parent);
    }
    controls_[index] = MakeControl(controlSpec, parent);
    controls_[index]->AttachPeer(backend::CreateControlPeer(*controls_[index], *this));
  }
  peer_->ControlsCreated();
}

// Controls go first: their native widgets are children of the form's window.
TForm::~TForm() {
  controls_.reset();
}

TControl* TForm::FindControl(std::string_view name) const {
  for (const auto& control : Controls())
    if (control && control->Name() == name) return control.get();
  return nullptr;
}

void TForm::BindMessage(unsigned msg, TMessageEvent handler) {
  // A binding is replaced in place, so this still works when the table is full; only a fifth
  // distinct message fails.
  for (std::size_t i = 0; i < messageBindingCount_; ++i) {
    if (messageBindings_[i].Msg == msg) {
      messageBindings_[i].Handler = handler;
      return;
    }
  }
  if (messageBindingCount_ == MaxMessageBindings)
    Fail("too many message handlers in form "sv, spec_.Caption);
  messageBindings_[messageBindingCount_++] = {msg, handler};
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

// False means no binding matched, and the backend then gives the message its default handling.
bool TForm::Deliver(const TMessage& message) {
  for (std::size_t i = 0; i < messageBindingCount_; ++i) {
    if (messageBindings_[i].Msg == message.Msg) {
      messageBindings_[i].Handler(message);
      return true;
    }
  }
  return false;
}

void TForm::WindowDestroyed() {
  if (destroyed_) return;
  // Set before the event runs, so that OnDestroy already sees the form as destroyed, a Close from
  // it does nothing, and a second notification cannot run it again.
  destroyed_ = true;
  if (OnDestroy) OnDestroy();
}

}  // namespace ui
