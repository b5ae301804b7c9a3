#include "window/data_line.h"

#include <algorithm>
#include <cstdio>

namespace velmo {
namespace {

constexpr dinput::BYTE kButtonDown = 0x80;

constexpr const char* ButtonDigit(dinput::BYTE button) {
  return (button & kButtonDown) ? "1" : "0";
}

// Offsets of the objects in the state record of the mouse's data format.
constexpr dinput::DWORD kOffsetX = 0;
constexpr dinput::DWORD kOffsetY = 4;
constexpr dinput::DWORD kOffsetZ = 8;
constexpr dinput::DWORD kOffsetButton0 = 12;
constexpr dinput::DWORD kOffsetButton3 = 15;

void AppendEvent(const dinput::DIDEVICEOBJECTDATA& event, DataLine& line) {
  switch (event.dwOfs) {
    case kOffsetX:
    case kOffsetY:
    case kOffsetZ: {
      constexpr char kAxisNames[] = {'X', 'Y', 'Z'};
      line.Append({&kAxisNames[event.dwOfs / 4], 1});
      // An axis reports its movement as a signed number in the unsigned data word.
      line.AppendNumber(static_cast<dinput::LONG>(event.dwData));
      line.Append(" ");
      return;
    }
    default:
      if (event.dwOfs < kOffsetButton0 || event.dwOfs > kOffsetButton3) return;
      constexpr const char* kButtonNames[] = {"B0", "B1", "B2", "B3"};
      line.Append(kButtonNames[event.dwOfs - kOffsetButton0]);
      line.Append((event.dwData & kButtonDown) ? "D " : "U ");
      return;
  }
}

}  // namespace

void DataLine::Append(std::string_view text) {
  const std::size_t room = chars_.size() - size_;
  const std::size_t taken = std::min(room, text.size());
  std::copy_n(text.data(), taken, chars_.data() + size_);
  size_ += taken;
}

void DataLine::AppendNumber(dinput::LONG value) {
  char digits[16];
  const int length = std::snprintf(digits, sizeof digits, "%d", value);
  Append({digits, static_cast<std::size_t>(length)});
}

std::string_view FormatImmediateLine(const dinput::DIMOUSESTATE2& state, DataLine& line) {
  const dinput::BYTE* b = state.rgbButtons;
  char text[160];
  const int length =
      std::snprintf(text, sizeof text,
                    "(X= %3.3d, Y= %3.3d, Z= %3.3d) B0=%s B1=%s B2=%s B3=%s B4=%s B5=%sB6=%s B7=%s",
                    state.lX, state.lY, state.lZ, ButtonDigit(b[0]), ButtonDigit(b[1]),
                    ButtonDigit(b[2]), ButtonDigit(b[3]), ButtonDigit(b[4]), ButtonDigit(b[5]),
                    ButtonDigit(b[6]), ButtonDigit(b[7]));
  line.Clear();
  line.Append({text, static_cast<std::size_t>(length)});
  return line.View();
}

std::string_view FormatBufferedLine(std::span<const dinput::DIDEVICEOBJECTDATA> events,
                                    DataLine& line) {
  line.Clear();
  for (const dinput::DIDEVICEOBJECTDATA& event : events) AppendEvent(event, line);
  return line.View();
}

}  // namespace velmo
