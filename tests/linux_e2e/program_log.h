// The program's log (--log) and its published controls (_VELMO_CONTROLS), as text read back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace linux_e2e {

struct TLogLine {
  long long ms;
  std::string kind;  // "data" or "box"
  std::string text;  // unescaped
};

// A line without its LF; nothing if it has not the form of a log line.
std::optional<TLogLine> ParseLogLine(std::string_view line);

// Undoes the escapes of the log and the property: \r \n \t \\.
std::optional<std::string> Unescaped(std::string_view text);

struct TControlState {
  std::string name;
  int x, y, w, h;
  bool enabled;
  bool focus;
  int itemIndex;
  std::string caption;  // unescaped, "&" markers kept
};

// The property's content, one control a line; nothing if any line is malformed.
std::optional<std::vector<TControlState>> ParseControls(std::string_view text);

}  // namespace linux_e2e
