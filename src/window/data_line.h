// The one-line readout of the mouse, formatted into a fixed buffer so that a poll allocates
// nothing.
#pragma once

#include <span>
#include <string_view>

#include "dinput/dinput8.h"
#include "window/fixed_text.h"

namespace velmo {

// Room for sixteen events of the longest kind ("X-2147483648 ").
using DataLine = TFixedText<256>;

// Axes and buttons of a state read: "(X= 007, Y= -003, Z= 000) B0=0 ... B5=0B6=0 B7=0".
std::string_view FormatImmediateLine(const dinput::DIMOUSESTATE2& state, DataLine& line);

// The events of one buffered read in delivery order, as "X3 Y-2 B0D B0U ".
std::string_view FormatBufferedLine(std::span<const dinput::DIDEVICEOBJECTDATA> events,
                                    DataLine& line);

}  // namespace velmo
