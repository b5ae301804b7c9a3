// The lines of the event log: "<milliseconds> data <text>" or "<milliseconds> box <caption>:
// <text>", each ending in LF. CR, LF and backslash in the text are written \r, \n and \\, so that
// every record stays on one line and can be read back exactly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmo {

enum class LogKind { Data, Box };

void AppendDecimal(std::string& out, std::uint64_t value);
void AppendEscaped(std::string& out, std::string_view text);

// A data line carries the text; a box line carries the box's caption, ": " and its text.
std::string LogLine(std::uint64_t milliseconds, std::string_view text);
std::string LogLine(std::uint64_t milliseconds, std::string_view caption, std::string_view text);

}  // namespace velmo
