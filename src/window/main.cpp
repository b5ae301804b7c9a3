#include "dinput/runtime.h"
#include "ui/application.h"
#include "window/velmo_form.h"

int main() {
  ui::TApplication application;
  const dinput::Runtime directInput = dinput::LoadRuntime();
  application.CreateForm<velmo::TVelmoForm>(directInput);
  return application.Run();
}
