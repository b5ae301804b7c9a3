#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "ui/form.h"

namespace ui {

class TApplication {
 public:
  TApplication();

  // Tells the user, before any window exists, that the program cannot start as it was asked to.
  // Returns whether to go on anyway: a program with a console has printed the problem there and
  // ends, one without has shown it in a box and carries on without what failed.
  static bool ReportStartupProblem(std::string_view text);
  // Tells the user of a problem that belongs to no window: on Linux one line to standard error,
  // on Windows in a box. The text is UTF-8.
  static void ReportProblem(std::string_view text);
  // Gives the user what they asked for, in lines that end in LF, where the program has no
  // standard output to write it to: on Windows in a box, on Linux on standard error.
  static void ShowAnswer(std::string_view text);
  // Milliseconds on a clock that never goes back, for time stamps.
  static std::uint64_t SteadyMilliseconds();

  template <class FormClass, class... Args>
  FormClass& CreateForm(Args&&... args) {
    auto form = std::make_unique<FormClass>(std::forward<Args>(args)...);
    FormClass& created = *form;
    mainForm_ = std::move(form);
    created.Created();
    return created;
  }

  // Shows the main form and serves its messages until it has been destroyed.
  int Run();

 private:
  std::unique_ptr<TForm> mainForm_;
};

}  // namespace ui
