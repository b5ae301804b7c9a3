#include "ui/win32/wide_text.h"

#include <windows.h>

namespace ui::win32 {

TWideText::TWideText(std::string_view utf8) {
  const int size = static_cast<int>(utf8.size());
  // Zero for an empty text, which the call counts as a failure.
  const int length = size > 0 ? MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0) : 0;
  chars_.reset(new wchar_t[length + 1]);
  if (length > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, chars_.get(), length);
  chars_[length] = L'\0';
}

void AppendUtf8(TText& out, const wchar_t* text, int length) {
  if (length <= 0) return;
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return;
  std::unique_ptr<char[]> utf8(new char[size]);
  WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.get(), size, nullptr, nullptr);
  out.Append({utf8.get(), static_cast<std::size_t>(size)});
}

}  // namespace ui::win32
