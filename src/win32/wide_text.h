// Text between UTF-8, which the program keeps, and UTF-16, which the system's ...W entry points
// take: for what the user gives (paths on the command line) and what the system says back.
#pragma once

#include <memory>
#include <string_view>

#include "ui/text.h"

namespace ui::win32 {

class TWideText {
 public:
  // Invalid UTF-8 becomes U+FFFD.
  explicit TWideText(std::string_view utf8);
  const wchar_t* CString() const { return chars_.get(); }

 private:
  std::unique_ptr<wchar_t[]> chars_;
};

// Appends UTF-16 text as UTF-8; `length` in UTF-16 units.
void AppendUtf8(TText& out, const wchar_t* text, int length);

}  // namespace ui::win32
