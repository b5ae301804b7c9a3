// An owned text that is always followed by a NUL, for the platform calls that want one. Its
// buffer grows to the longest text it has held and is kept: a line rewritten 12 times a second
// allocates only until it has seen its longest text.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace ui {

class TText {
 public:
  explicit TText(std::string_view text = {});

  std::string_view View() const { return {chars_.get(), size_}; }
  const char* CString() const { return chars_.get(); }
  void Assign(std::string_view text);
  void Append(std::string_view text);

 private:
  std::unique_ptr<char[]> chars_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace ui
