#include "ui/application.h"

#include "ui/backend.h"

namespace ui {

TApplication::TApplication() {
  backend::InitializeApplication();
}

bool TApplication::ReportStartupProblem(std::string_view text) {
  return backend::ReportStartupProblem(text);
}

void TApplication::ReportProblem(std::string_view text) {
  backend::ReportProblem(text);
}

void TApplication::ShowAnswer(std::string_view text) {
  backend::ShowAnswer(text);
}

std::uint64_t TApplication::SteadyMilliseconds() {
  return backend::SteadyMilliseconds();
}

int TApplication::Run() {
  if (!mainForm_) return 0;
  mainForm_->Show();
  return backend::RunMessageLoop(*mainForm_);
}

}  // namespace ui
