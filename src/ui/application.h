#pragma once

#include <memory>
#include <utility>

#include "ui/form.h"

namespace ui {

class TApplication {
 public:
  TApplication();

  template <class FormClass, class... Args>
  FormClass& CreateForm(Args&&... args) {
    auto form = std::make_unique<FormClass>(std::forward<Args>(args)...);
    FormClass& created = *form;
    mainForm_ = std::move(form);
    created.Created();
    return created;
  }

  // Shows the main form and serves its messages until it has been destroyed. The exit code:
  // non-zero if the form ended after a failure.
  int Run();

 private:
  std::unique_ptr<TForm> mainForm_;
};

}  // namespace ui
