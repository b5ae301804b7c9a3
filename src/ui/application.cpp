#include "ui/application.h"

#include "ui/backend.h"

namespace ui {

TApplication::TApplication() {
  backend::InitializeApplication();
}

int TApplication::Run() {
  if (!mainForm_) return 0;
  mainForm_->Show();
  return backend::RunMessageLoop(*mainForm_);
}

}  // namespace ui
