// Forms are described as constant data: every backend builds the same window from these records.
#pragma once

#include <span>
#include <string_view>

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

// How a label follows its caption: always exactly the size of its text, or as big as the largest
// text it has shown, for a readout rewritten many times a second, which would otherwise repaint
// what lies beneath it at every shorter line. The room kept beyond the text shows background.
enum class TLabelSizing { FitText, GrowToText };

struct TControlSpec {
  std::string_view Name;
  TControlKind Kind;
  std::string_view Parent;  // a group box's name, or empty for the form itself
  TRect Bounds;             // relative to the parent's client area
  std::string_view Caption;
  std::span<const std::string_view> Items = {};  // radio groups only
  int TabOrder = NoTabStop;
  TLabelSizing Sizing = TLabelSizing::FitText;  // labels only
};

// Every form of ours is a fixed-size dialog frame in the button-face colour with a caption,
// a system menu and a close box.
struct TFormSpec {
  std::string_view Caption;
  int Left;
  int Top;
  int ClientWidth;
  int ClientHeight;
  std::string_view FontName;
  int FontHeight;  // negative: character height in pixels at 96 dpi
  std::span<const TControlSpec> Controls;
};

}  // namespace ui
