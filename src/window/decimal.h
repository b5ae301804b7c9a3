// Decimal numbers, written without printf into any text that takes Append(std::string_view): the
// data line's axes and the log's times.
#pragma once

#include <concepts>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace velmo {

// As printf's "%.Nd": the sign, then the digits, zero-filled to at least minDigits. In the width
// of the value's own type, so that a 32-bit axis costs no 64-bit division on a 32-bit system.
template <class Out, std::integral Int>
void AppendDecimal(Out& out, Int value, int minDigits = 1) {
  using Magnitude = std::make_unsigned_t<Int>;
  // Twenty digits and a sign hold every 64-bit value, the most negative included.
  char text[21];
  char* const end = text + sizeof text;
  char* first = end;
  Magnitude magnitude =
      value < 0 ? Magnitude(0) - static_cast<Magnitude>(value) : static_cast<Magnitude>(value);
  do {
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (end - first < minDigits) *--first = '0';
  if (value < 0) *--first = '-';
  out.Append({first, static_cast<std::size_t>(end - first)});
}

}  // namespace velmo
