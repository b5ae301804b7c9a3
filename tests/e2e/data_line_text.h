// The texts of the data line, written out from what a user is meant to see, and read back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

inline constexpr char kNoDevicePrompt[] =
    "Device not created. Choose settings and click \"Create Device\" then move mouse to see "
    "results";

struct TImmediateReading {
  int x = 0;
  int y = 0;
  int z = 0;
  bool buttons[8] = {};
};

// The line an immediate read of this state shows.
std::string ImmediateLine(const TImmediateReading& reading);
// The reading behind an immediate line, if the line has exactly the form of one.
std::optional<TImmediateReading> ParseImmediateLine(std::string_view line);

struct TBufferedEvent {
  std::string element;  // "X", "Y", "Z", or "B0" to "B3"
  long long value;      // the movement of an axis; for a button, 1 pressed and 0 released
  bool operator==(const TBufferedEvent&) const = default;
};

// The events behind a buffered line, if the line has exactly the form of one ("" has none).
std::optional<std::vector<TBufferedEvent>> ParseBufferedLine(std::string_view line);

}  // namespace e2e
