#include "ui/application.h"

#include <cstdlib>

#include "ui/backend.h"

namespace ui {

TApplication::TApplication() {
  backend::InitializeApplication();
}

bool TApplication::ReportStartupProblem(std::string_view text) {
  return backend::ReportStartupProblem(text);
}

int TApplication::Run() {
  if (!mainForm_) return 0;
  mainForm_->Show();
  const int exitCode = backend::RunMessageLoop(*mainForm_);
  return mainForm_->Failed() ? EXIT_FAILURE : exitCode;
}

}  // namespace ui
