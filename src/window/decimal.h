// Decimal numbers, written without printf into any text that takes Append(std::string_view): the
// data line's axes and the log's times.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace velmo {

// Divides a magnitude by ten and gives the remainder's digit. In the width of the value's own
// type, so that a 32-bit axis costs no 64-bit division on a 32-bit system; and a 64-bit value is
// divided in 16-bit steps of 32-bit arithmetic, since there a 64-bit division is a call into
// the compiler's run-time library, which would bring a kilobyte of code into the program.
template <std::unsigned_integral Magnitude>
constexpr char TakeLastDigit(Magnitude& magnitude) {
  if constexpr (sizeof(Magnitude) <= sizeof(std::uint32_t)) {
    const char digit = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
    return digit;
  } else {
    static_assert(sizeof(Magnitude) == sizeof(std::uint64_t));
    Magnitude quotient = 0;
    std::uint32_t remainder = 0;
    for (int shift = 48; shift >= 0; shift -= 16) {
      // Below ten times 2^16: the remainder so far, then the next 16 bits.
      const std::uint32_t part =
          remainder << 16 | static_cast<std::uint32_t>((magnitude >> shift) & 0xFFFF);
      quotient |= static_cast<Magnitude>(part / 10) << shift;
      remainder = part % 10;
    }
    magnitude = quotient;
    return static_cast<char>('0' + remainder);
  }
}

// As printf's "%.Nd": the sign, then the digits, zero-filled to at least minDigits.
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
    *--first = TakeLastDigit(magnitude);
  } while (magnitude != 0);
  while (end - first < minDigits) *--first = '0';
  if (value < 0) *--first = '-';
  out.Append({first, static_cast<std::size_t>(end - first)});
}

}  // namespace velmo
