// Forms are described as data: every backend builds the same window from these records.
#pragma once

#include <string>
#include <vector>

namespace ui {

// Design coordinates at 96 dots per inch; backends scale them to the screen.
struct TRect {
  int Left;
  int Top;
  int Width;
  int Height;
};

enum class TControlKind { Label, Bevel, GroupBox, RadioGroup, Button };

inline constexpr int NoTabStop = -1;

struct TControlSpec {
  std::string Name;
  TControlKind Kind;
  std::string Parent;  // a group box's name, or empty for the form itself
  TRect Bounds;        // relative to the parent's client area
  std::string Caption;
  std::vector<std::string> Items;  // radio groups only
  int TabOrder = NoTabStop;
};

// Every form of ours is a fixed-size dialog frame in the button-face colour with a caption,
// a system menu and a close box.
struct TFormSpec {
  std::string Caption;
  int Left;
  int Top;
  int ClientWidth;
  int ClientHeight;
  std::string FontName;
  int FontHeight;  // negative: character height in pixels at 96 dpi
  std::vector<TControlSpec> Controls;
};

}  // namespace ui
