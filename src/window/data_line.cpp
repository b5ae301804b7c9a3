#include "window/data_line.h"

#include <string_view>

#include "window/decimal.h"

namespace velmo {

// Literals as views of known length, which the size-optimised build would measure at run time.
using namespace std::string_view_literals;

namespace {

constexpr dinput::BYTE kButtonDown = 0x80;

// The mouse's data format has objects for the first four buttons only.
constexpr dinput::DWORD kLastButton = dinput::DIMOFS_BUTTON0 + 3;

void AppendButton(std::string_view name, dinput::BYTE button, DataLine& line) {
  line.Append(name);
  line.Append((button & kButtonDown) ? "1" : "0");
}

void AppendEvent(const dinput::DIDEVICEOBJECTDATA& event, DataLine& line) {
  switch (event.dwOfs) {
    case dinput::DIMOFS_X:
    case dinput::DIMOFS_Y:
    case dinput::DIMOFS_Z: {
      constexpr char kAxisNames[] = {'X', 'Y', 'Z'};
      line.Append({&kAxisNames[event.dwOfs / sizeof(dinput::LONG)], 1});
      // An axis reports its movement as a signed number in the unsigned data word.
      AppendDecimal(line, static_cast<dinput::LONG>(event.dwData));
      line.Append(" "sv);
      return;
    }
    default:
      if (event.dwOfs < dinput::DIMOFS_BUTTON0 || event.dwOfs > kLastButton) return;
      static constexpr std::string_view kButtonNames[] = {"B0", "B1", "B2", "B3"};
      line.Append(kButtonNames[event.dwOfs - dinput::DIMOFS_BUTTON0]);
      line.Append((event.dwData & kButtonDown) ? "D " : "U ");
      return;
  }
}

}  // namespace

std::string_view FormatImmediateLine(const dinput::DIMOUSESTATE2& state, DataLine& line) {
  // "(X= %3.3d, Y= %3.3d, Z= %3.3d) B0=%s B1=%s B2=%s B3=%s B4=%s B5=%sB6=%s B7=%s": the
  // missing blank before B6 is the original's.
  static constexpr std::string_view kButtonNames[] = {
      " B0=", " B1=", " B2=", " B3=", " B4=", " B5=", "B6=", " B7="};
  line.Clear();
  line.Append("(X= "sv);
  AppendDecimal(line, state.lX, 3);
  line.Append(", Y= "sv);
  AppendDecimal(line, state.lY, 3);
  line.Append(", Z= "sv);
  AppendDecimal(line, state.lZ, 3);
  line.Append(")"sv);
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
