#include "ui/text.h"

#include <algorithm>

namespace ui {

TText::TText(std::string_view text) {
  Assign(text);
}

void TText::Assign(std::string_view text) {
  if (!chars_ || text.size() > capacity_) {
    chars_.reset(new char[text.size() + 1]);
    capacity_ = text.size();
  }
  std::copy_n(text.data(), text.size(), chars_.get());
  chars_[text.size()] = '\0';
  size_ = text.size();
}

}  // namespace ui
