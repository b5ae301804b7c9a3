// The one-line readout of the mouse, formatted into a fixed buffer so that a poll allocates
// nothing.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "dinput/dinput8.h"

namespace velmo {

class DataLine {
 public:
  std::string_view View() const { return {chars_.data(), size_}; }
  void Clear() { size_ = 0; }
  void Append(std::string_view text);
  void AppendNumber(dinput::LONG value);

 private:
  // Room for sixteen events of the longest kind ("X-2147483648 ").
  std::array<char, 256> chars_{};
  std::size_t size_ = 0;
};

// Axes and buttons of a state read: "(X= 007, Y= -003, Z= 000) B0=0 ... B5=0B6=0 B7=0".
std::string_view FormatImmediateLine(const dinput::DIMOUSESTATE2& state, DataLine& line);

// The events of one buffered read in delivery order, as "X3 Y-2 B0D B0U ".
std::string_view FormatBufferedLine(std::span<const dinput::DIDEVICEOBJECTDATA> events,
                                    DataLine& line);

}  // namespace velmo
