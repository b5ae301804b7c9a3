#include "ui/text.h"

#include <algorithm>
#include <utility>

namespace ui {

TText::TText(std::string_view text) {
  Assign(text);
}

void TText::Assign(std::string_view text) {
  size_ = 0;
  Append(text);
}

void TText::Append(std::string_view text) {
  const std::size_t size = size_ + text.size();
  if (!chars_ || size > capacity_) {
    // The text may be a view into the old buffer, which is kept until it has been copied.
    std::unique_ptr<char[]> grown(new char[size + 1]);
    if (chars_) std::copy_n(chars_.get(), size_, grown.get());
    std::copy_n(text.data(), text.size(), grown.get() + size_);
    chars_ = std::move(grown);
    capacity_ = size;
  } else {
    std::copy_n(text.data(), text.size(), chars_.get() + size_);
  }
  chars_[size] = '\0';
  size_ = size;
}

}  // namespace ui
