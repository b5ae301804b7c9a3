// Text between UTF-8, which the program keeps, and UTF-16, which the system's ...W entry points
// take: for what the user gives (paths on the command line) and what the system says back. The
// window's start and its log use it as the Windows ui backend does.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace win32 {

class TWideText {
 public:
  // Invalid UTF-8 becomes U+FFFD.
  explicit TWideText(std::string_view utf8);
  const wchar_t* CString() const { return chars_.get(); }

 private:
  std::unique_ptr<wchar_t[]> chars_;
};

class TUtf8Text {
 public:
  // `length` in UTF-16 units; nothing for none or for text the system cannot convert.
  TUtf8Text(const wchar_t* text, int length);
  std::string_view View() const { return {chars_.get(), size_}; }

 private:
  std::unique_ptr<char[]> chars_;
  std::size_t size_ = 0;
};

}  // namespace win32
