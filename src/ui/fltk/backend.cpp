// The FLTK backend: the form's window and its controls as FLTK widgets on the X or Wayland
// display.
#include "ui/backend.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "ui/fltk/colors.h"
#include "ui/fltk/control_peers.h"
#include "ui/fltk/display_connection.h"
#include "ui/fltk/form_window.h"
#include "ui/fltk/window_icon.h"

#include <FL/Fl.H>

namespace ui::backend {

// Without a display there is no window to show; the program says so and ends.
void InitializeApplication() {
  fltk::OpenDisplay();
  fltk::UseProgramIdentity();
  // FLTK's plain look, whatever scheme the user's X resources or FLTK_SCHEME name: the controls
  // draw themselves after the Windows program's.
  Fl::scheme("base");
  Fl::background(fltk::kFaceGrey, fltk::kFaceGrey, fltk::kFaceGrey);
}

std::uint64_t SteadyMilliseconds() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void ReportProblem(std::string_view text) {
  std::fputs((std::string(text) + "\n").c_str(), stderr);
}

void WriteError(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void ShowAnswer(std::string_view text) {
  WriteError(text);
}

bool ReportStartupProblem(std::string_view text) {
  ReportProblem(text);
  return false;
}

std::unique_ptr<TFormPeer> CreateFormPeer(TForm& form) {
  return std::make_unique<fltk::TFormWindow>(form);
}

std::unique_ptr<TControlPeer> CreateControlPeer(TControl& control, TForm& form) {
  switch (control.Kind()) {
    case TControlKind::Label:
      return fltk::CreateLabelPeer(control, form);
    case TControlKind::Bevel:
      return fltk::CreateBevelPeer(control, form);
    case TControlKind::GroupBox:
      return fltk::CreateGroupBoxPeer(control, form);
    case TControlKind::RadioGroup:
      // The form makes a TRadioGroup for every control of this kind.
      return fltk::CreateRadioGroupPeer(static_cast<TRadioGroup&>(control), form);
    case TControlKind::Button:
      return fltk::CreateButtonPeer(control, form);
  }
  LayoutMismatch(control.Name());
}

int RunMessageLoop(TForm& mainForm) {
  while (!mainForm.Destroyed()) Fl::wait();
  return 0;
}

}  // namespace ui::backend
