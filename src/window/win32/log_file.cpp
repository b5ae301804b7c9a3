#include "window/log_file.h"

#include <windows.h>

#include "win32/wide_text.h"
#include "window/decimal.h"

namespace velmo {

// Literals as views of known length, which the size-optimised build would measure at run time.
using namespace std::string_view_literals;

namespace {

HANDLE HandleOf(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

TLogFile::~TLogFile() {
  if (ownsHandle_) CloseHandle(HandleOf(handle_));
}

bool TLogFile::Open(const char* path) {
  // Readers may watch the file while it is written.
  const HANDLE file = CreateFileW(win32::TWideText(path).CString(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error_ = GetLastError();
    return false;
  }
  handle_ = reinterpret_cast<std::intptr_t>(file);
  ownsHandle_ = true;
  return true;
}

bool TLogFile::OpenStandardOutput() {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (output == nullptr || output == INVALID_HANDLE_VALUE) return false;
  handle_ = reinterpret_cast<std::intptr_t>(output);
  return true;
}

bool TLogFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(HandleOf(handle_), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                   nullptr)) {
      error_ = GetLastError();
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

void TLogFile::AppendError(ui::TText& message) const {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(error_), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0) {
    message.Append("error "sv);
    AppendDecimal(message, error_);
    return;
  }
  // The system's sentence ends in a full stop and a line break, which the message has after it.
  DWORD end = length;
  while (end > 0 && (text[end - 1] == L'\r' || text[end - 1] == L'\n' || text[end - 1] == L'.'))
    --end;
  message.Append(win32::TUtf8Text(text, static_cast<int>(end)).View());
  LocalFree(text);
}

}  // namespace velmo
