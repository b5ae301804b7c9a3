#include "win32/wide_text.h"

#include <windows.h>

namespace win32 {

TWideText::TWideText(std::string_view utf8) {
  const int size = static_cast<int>(utf8.size());
  // Zero for an empty text, which the call counts as a failure.
  const int length = size > 0 ? MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0) : 0;
  chars_.reset(new wchar_t[length + 1]);
  if (length > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, chars_.get(), length);
  chars_[length] = L'\0';
}

TUtf8Text::TUtf8Text(const wchar_t* text, int length) {
  if (length <= 0) return;
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return;
  chars_.reset(new char[size]);
  WideCharToMultiByte(CP_UTF8, 0, text, length, chars_.get(), size, nullptr, nullptr);
  size_ = static_cast<std::size_t>(size);
}

}  // namespace win32
