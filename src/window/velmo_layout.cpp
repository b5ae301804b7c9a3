/*
 * Holds the main window as constant data: a table of controls and a form description that points
 * to it. TVelmoForm passes the result of VelmoLayout to its base class, then looks up each control
 * by its Name. A name changed here must therefore change in that constructor too.
 */
#include "window/velmo_layout.h"

namespace velmo {
namespace {

using ui::TControlKind;

// The order carries meaning: ReadSettings takes index 0 as exclusive, and likewise as immediate
// and foreground in the two lists below. The & marks the access key, and no two choices share one:
// Buffered has U because its & stands before the u, while Background has B.
constexpr std::string_view kCooperativeLevelItems[] = {"&Exclusive", "&Nonexclusive"};
constexpr std::string_view kDataStyleItems[] = {"&Immediate", "B&uffered"};
constexpr std::string_view kBackgroundItems[] = {"&Foreground", "&Background"};

// clang-format off
constexpr ui::TControlSpec kControls[] = {
    {"CooperativeLevelRadioGroup", TControlKind::RadioGroup, "", {8, 8, 113, 81},
     "Cooperative Level", kCooperativeLevelItems, 0},
    {"DataStyleRadioGroup", TControlKind::RadioGroup, "", {256, 8, 97, 81},
     "Data Style", kDataStyleItems, 1},
    {"ExpectedBehaviorGroupBox", TControlKind::GroupBox, "", {8, 96, 497, 313},
     "Expected Behavior", {}, 2},
    {"BehaviorLabel", TControlKind::Label, "ExpectedBehaviorGroupBox", {8, 16, 42, 13},
     "Behavior"},
    {"DataLabel", TControlKind::Label, "", {8, 416, 29, 13}, "Data :"},
    // Rewritten at every tick while the mouse moves.
    {.Name = "DataText", .Kind = TControlKind::Label, .Parent = "", .Bounds = {40, 416, 91, 13},
     .Caption = "Device not created", .Sizing = ui::TLabelSizing::GrowToText},
    {"CreateDeviceButton", TControlKind::Button, "", {8, 440, 89, 25},
     "&CreateDevice", {}, 3},
    {"Bevel1", TControlKind::Bevel, "", {40, 416, 465, 17}, ""},
    {"ExitButton", TControlKind::Button, "", {432, 440, 75, 25}, "E&xit", {}, 4},
    {"BackgroundRadioGroup", TControlKind::RadioGroup, "", {128, 8, 121, 81},
     "Background", kBackgroundItems, 5},
    {"HelpTextLabel", TControlKind::Label, "", {360, 8, 69, 13}, "HelpTextLabel"},
};
// clang-format on

constexpr ui::TFormSpec kLayout{
    .Caption = "Velmo Sample",
    .Left = 192,
    .Top = 114,
    .ClientWidth = 516,
    .ClientHeight = 472,
    .FontName = "MS Sans Serif",
    .FontHeight = -11,
    .Controls = kControls,
};

}  // namespace

// The reference stays valid for the whole run, since the table has static storage.
const ui::TFormSpec& VelmoLayout() {
  return kLayout;
}

}  // namespace velmo
