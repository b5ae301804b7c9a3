#include "window/data_line.h"

#include <cstdint>

namespace velmo {
namespace {

constexpr dinput::BYTE kButtonDown = 0x80;

// Offsets of the objects in the state record of the mouse's data format.
constexpr dinput::DWORD kOffsetX = 0;
constexpr dinput::DWORD kOffsetY = 4;
constexpr dinput::DWORD kOffsetZ = 8;
constexpr dinput::DWORD kOffsetButton0 = 12;
constexpr dinput::DWORD kOffsetButton3 = 15;

// printf's "%.Nd": the sign, then the decimal digits, zero-filled to at least minDigits.
void AppendNumber(dinput::LONG value, int minDigits, DataLine& line) {
  // Ten digits and a sign hold every 32-bit value, the most negative included.
  char text[11];
  char* const end = text + sizeof text;
  char* first = end;
  std::uint32_t magnitude =
      value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  do {
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (end - first < minDigits) *--first = '0';
  if (value < 0) *--first = '-';
  line.Append({first, static_cast<std::size_t>(end - first)});
}

void AppendButton(std::string_view name, dinput::BYTE button, DataLine& line) {
  line.Append(name);
  line.Append((button & kButtonDown) ? "1" : "0");
}

void AppendEvent(const dinput::DIDEVICEOBJECTDATA& event, DataLine& line) {
  switch (event.dwOfs) {
    case kOffsetX:
    case kOffsetY:
    case kOffsetZ: {
      constexpr char kAxisNames[] = {'X', 'Y', 'Z'};
      line.Append({&kAxisNames[event.dwOfs / 4], 1});
      // An axis reports its movement as a signed number in the unsigned data word.
      AppendNumber(static_cast<dinput::LONG>(event.dwData), 1, line);
      line.Append(" ");
      return;
    }
    default:
      if (event.dwOfs < kOffsetButton0 || event.dwOfs > kOffsetButton3) return;
      constexpr std::string_view kButtonNames[] = {"B0", "B1", "B2", "B3"};
      line.Append(kButtonNames[event.dwOfs - kOffsetButton0]);
      line.Append((event.dwData & kButtonDown) ? "D " : "U ");
      return;
  }
}

}  // namespace

std::string_view FormatImmediateLine(const dinput::DIMOUSESTATE2& state, DataLine& line) {
  // "(X= %3.3d, Y= %3.3d, Z= %3.3d) B0=%s B1=%s B2=%s B3=%s B4=%s B5=%sB6=%s B7=%s": the
  // missing blank before B6 is the original's.
  constexpr std::string_view kButtonNames[] = {
      " B0=", " B1=", " B2=", " B3=", " B4=", " B5=", "B6=", " B7="};
  line.Clear();
  line.Append("(X= ");
  AppendNumber(state.lX, 3, line);
  line.Append(", Y= ");
  AppendNumber(state.lY, 3, line);
  line.Append(", Z= ");
  AppendNumber(state.lZ, 3, line);
  line.Append(")");
  for (int button = 0; button < 8; ++button)
    AppendButton(kButtonNames[button], state.rgbButtons[button], line);
  return line.View();
}

std::string_view FormatBufferedLine(std::span<const dinput::DIDEVICEOBJECTDATA> events,
                                    DataLine& line) {
  line.Clear();
  for (const dinput::DIDEVICEOBJECTDATA& event : events) AppendEvent(event, line);
  return line.View();
}

}  // namespace velmo
