// The lines of the event log: "<milliseconds> data <text>" or "<milliseconds> box <caption>:
// <text>", each ending in LF. CR, LF and backslash in the text are written \r, \n and \\, so that
// every record stays on one line and can be read back exactly.
//
// Written piece by piece to any output with Append(std::string_view), a file or a test's string,
// so that a line of any length needs no buffer of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "window/decimal.h"

namespace velmo {

template <class Out>
void AppendEscaped(Out& out, std::string_view text) {
  std::size_t plain = 0;  // the start of the run of characters written as they are
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c != '\r' && c != '\n' && c != '\\') continue;
    out.Append({text.data() + plain, k - plain});
    out.Append(c == '\r' ? "\\r" : c == '\n' ? "\\n" : "\\\\");
    plain = k + 1;
  }
  out.Append({text.data() + plain, text.size() - plain});
}

// A data line carries the text.
template <class Out>
void AppendLogLine(Out& out, std::uint64_t milliseconds, std::string_view text) {
  AppendDecimal(out, milliseconds);
  out.Append(" data ");
  AppendEscaped(out, text);
  out.Append("\n");
}

// A box line carries the box's caption, ": " and its text.
template <class Out>
void AppendLogLine(Out& out, std::uint64_t milliseconds, std::string_view caption,
                   std::string_view text) {
  AppendDecimal(out, milliseconds);
  out.Append(" box ");
  AppendEscaped(out, caption);
  out.Append(": ");
  AppendEscaped(out, text);
  out.Append("\n");
}

}  // namespace velmo
