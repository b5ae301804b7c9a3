/*
 * Writes the log's records into strings: time, kind, then escaped text. The line feed added last
 * is the only raw one, so a record stays on one line.
 */
#include "window/log_line.h"

namespace velmo {
namespace {

void AppendHead(std::string& out, std::uint64_t milliseconds, LogKind kind) {
  AppendDecimal(out, milliseconds);
  out += kind == LogKind::Data ? " data " : " box ";
}

}  // namespace

void AppendDecimal(std::string& out, std::uint64_t value) {
  // Room for 18446744073709551615, the largest 64-bit value. Digits come out last first: 120 is
  // stored as 0, 2, 1 and copied backwards. The do loop gives zero its one digit.
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) out += digits[--count];
}

void AppendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      // Without this, a backslash followed by n in the text would read back as a line feed.
      case '\\':
        out += "\\\\";
        break;
      default:
        out += c;
    }
  }
}

std::string LogLine(std::uint64_t milliseconds, std::string_view text) {
  std::string line;
  AppendHead(line, milliseconds, LogKind::Data);
  AppendEscaped(line, text);
  line += '\n';
  return line;
}

std::string LogLine(std::uint64_t milliseconds, std::string_view caption, std::string_view text) {
  std::string line;
  AppendHead(line, milliseconds, LogKind::Box);
  AppendEscaped(line, caption);
  line += ": ";
  AppendEscaped(line, text);
  line += '\n';
  return line;
}

}  // namespace velmo
