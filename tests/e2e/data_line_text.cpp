/*
 * Formats an immediate reading as the data line shows it, and parses immediate and buffered lines
 * back into values. Both parsers accept only the exact form and return nullopt for anything else,
 * so a parse also serves as a check of the format. ImmediateLine is the reference for the
 * immediate form: its parser scans loosely, then formats the result again and compares.
 */
#include "data_line_text.h"

#include <cstdio>

namespace e2e {
namespace {

const char* Bit(bool set) {
  return set ? "1" : "0";
}

// A decimal as %d writes it: an optional minus sign, then digits without leading zeros.
std::optional<long long> ParseDecimal(std::string_view text) {
  // Eleven characters hold the longest 32-bit value, -2147483648, and keep the sum below far from
  // overflowing a long long.
  if (text.empty() || text.size() > 11) return std::nullopt;
  long long value = 0;
  const bool negative = text.front() == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  if (digits.empty() || (digits.front() == '0' && digits.size() > 1)) return std::nullopt;
  if (negative && digits == "0") return std::nullopt;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

}  // namespace

std::string ImmediateLine(const TImmediateReading& r) {
  char text[160];
  const bool* b = r.buttons;
  // The precision pads the digits to three, not counting the sign: 7 becomes 007 and -3 becomes
  // -003. The missing blank between B5 and B6 belongs to the expected line.
  const int length = std::snprintf(
      text, sizeof text,
      "(X= %3.3d, Y= %3.3d, Z= %3.3d) B0=%s B1=%s B2=%s B3=%s B4=%s B5=%sB6=%s B7=%s", r.x, r.y,
      r.z, Bit(b[0]), Bit(b[1]), Bit(b[2]), Bit(b[3]), Bit(b[4]), Bit(b[5]), Bit(b[6]), Bit(b[7]));
  return {text, static_cast<std::size_t>(length)};
}

std::optional<TImmediateReading> ParseImmediateLine(std::string_view line) {
  TImmediateReading reading;
  char b[8];
  // sscanf needs a terminated string, which a string_view does not promise.
  const std::string copy(line);
  if (std::sscanf(copy.c_str(),
                  "(X= %d, Y= %d, Z= %d) B0=%c B1=%c B2=%c B3=%c B4=%c B5=%cB6=%c B7=%c",
                  &reading.x, &reading.y, &reading.z, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5],
                  &b[6], &b[7]) != 11)
    return std::nullopt;
  // Any character but 1 counts as released here; a stray one such as x comes back as 0 when
  // formatted and so fails the comparison.
  for (int k = 0; k < 8; ++k) reading.buttons[k] = b[k] == '1';
  // Formatted again, the reading must give back the very same line: that pins down the zero
  // fill, the blanks and the digits that the scan above let pass.
  if (ImmediateLine(reading) != line) return std::nullopt;
  return reading;
}

std::optional<std::vector<TBufferedEvent>> ParseBufferedLine(std::string_view line) {
  std::vector<TBufferedEvent> events;
  while (!line.empty()) {
    const std::size_t blank = line.find(' ');
    // Each token must end in a blank, the last one too: "X7 B0D " gives two events, "X7 B0D" gives
    // nullopt. A doubled blank leaves an empty token, which is rejected further down.
    if (blank == std::string_view::npos) return std::nullopt;
    const std::string_view token = line.substr(0, blank);
    line.remove_prefix(blank + 1);
    if (token.size() >= 2 && (token[0] == 'X' || token[0] == 'Y' || token[0] == 'Z')) {
      const std::optional<long long> movement = ParseDecimal(token.substr(1));
      if (!movement) return std::nullopt;
      events.push_back({std::string(1, token[0]), *movement});
    } else if (token.size() == 3 && token[0] == 'B' && token[1] >= '0' && token[1] <= '3' &&
               (token[2] == 'D' || token[2] == 'U')) {
      events.push_back({std::string(token.substr(0, 2)), token[2] == 'D' ? 1 : 0});
    } else {
      return std::nullopt;
    }
  }
  return events;
}

}  // namespace e2e
