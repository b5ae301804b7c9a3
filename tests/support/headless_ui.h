// A ui backend without a screen: controls keep only their state, and what a form asks of the
// platform (timers, message boxes, focus, closing) is recorded for the tests to read.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/form.h"

namespace headless {

struct MessageBoxShown {
  std::string Text;
  std::string Caption;
  ui::TMessageIcon Icon;
};

struct FormRecord {
  std::map<unsigned, unsigned> RunningTimers;  // id -> period in milliseconds
  std::vector<MessageBoxShown> MessageBoxes;
  // Runs while a box is up, before it is answered: what the user faces at that moment.
  std::function<void()> WhileMessageBoxUp;
  const ui::TControl* Focused = nullptr;
  int CaptionWrites = 0;  // across all controls of the form
};

FormRecord& RecordOf(const ui::TForm& form);

}  // namespace headless
