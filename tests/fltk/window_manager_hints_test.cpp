#include "ui/fltk/window_manager_hints.h"

#include <gtest/gtest.h>
// After gtest, whose names X's macros would clash with.
#include <X11/X.h>
#include <X11/Xatom.h>

#include <optional>
#include <vector>

namespace {

using ui::fltk::TPropertyValue;
using ui::fltk::TScreenSize;

constexpr TScreenSize kScreen{1024, 768};

TPropertyValue Cardinals(std::vector<long> items) {
  return {XA_CARDINAL, 32, std::move(items)};
}

// Xlib hands a 32-bit item over sign-extended: 0xFFFFFFFF arrives as -1, 0x80000000 as
// -2147483648.
constexpr long kAllOnes = -1;
constexpr long kTopBit = -2147483648L;

const TPropertyValue kNone{};

TEST(WindowManagerHintsTest, TakesTheCurrentDesktopsWorkAreaOnlyWhenItLiesOnTheScreen) {
  const TPropertyValue twoDesktops = Cardinals({0, 40, 1024, 728, 100, 0, 924, 768});
  struct Case {
    const char* name;
    TPropertyValue desktop;
    TPropertyValue areas;
    std::optional<ui::TRect> area;
  } const cases[] = {
      {"no desktop named: the first", kNone, twoDesktops, ui::TRect{0, 40, 1024, 728}},
      {"the second desktop", Cardinals({1}), twoDesktops, ui::TRect{100, 0, 924, 768}},
      {"the whole screen", Cardinals({0}), Cardinals({0, 0, 1024, 768}),
       ui::TRect{0, 0, 1024, 768}},
      {"no work area", Cardinals({0}), kNone, std::nullopt},
      {"an empty work area", Cardinals({0}), Cardinals({}), std::nullopt},
      {"desktop 0xFFFFFFFF", Cardinals({kAllOnes}), twoDesktops, ui::TRect{0, 40, 1024, 728}},
      {"desktop past the last", Cardinals({2}), twoDesktops, ui::TRect{0, 40, 1024, 728}},
      {"desktop as a string", {XA_STRING, 8, {}}, twoDesktops, ui::TRect{0, 40, 1024, 728}},
      {"desktop in 16 bits", {XA_CARDINAL, 16, {}}, twoDesktops, ui::TRect{0, 40, 1024, 728}},
      {"two desktops named", Cardinals({1, 1}), twoDesktops, ui::TRect{0, 40, 1024, 728}},
      {"desktop typed INTEGER", {XA_INTEGER, 32, {1}}, twoDesktops, ui::TRect{0, 40, 1024, 728}},
      {"work area typed INTEGER",
       Cardinals({0}),
       {XA_INTEGER, 32, {0, 0, 1024, 768}},
       std::nullopt},
      {"work area of three values", Cardinals({0}), Cardinals({0, 0, 1024}), std::nullopt},
      {"work area of six values", Cardinals({1}), Cardinals({0, 0, 1024, 768, 0, 0}), std::nullopt},
      {"empty width", Cardinals({0}), Cardinals({0, 0, 0, 768}), std::nullopt},
      {"empty height", Cardinals({0}), Cardinals({0, 0, 1024, 0}), std::nullopt},
      {"wider than the screen", Cardinals({0}), Cardinals({0, 0, 1025, 768}), std::nullopt},
      {"past the bottom", Cardinals({0}), Cardinals({0, 1, 1024, 768}), std::nullopt},
      {"x 0x80000000", Cardinals({0}), Cardinals({kTopBit, 0, 1024, 768}), std::nullopt},
      {"width 0x80000000", Cardinals({0}), Cardinals({0, 0, kTopBit, 768}), std::nullopt},
      {"height 0xFFFFFFFF", Cardinals({0}), Cardinals({0, 0, 1024, kAllOnes}), std::nullopt},
      {"y and height that wrap to fit", Cardinals({0}), Cardinals({0, kAllOnes, 1024, 2}),
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<ui::TRect> area = ui::fltk::WorkAreaOf(c.desktop, c.areas, kScreen);
    ASSERT_EQ(area.has_value(), c.area.has_value());
    if (!area) continue;
    EXPECT_EQ(area->Left, c.area->Left);
    EXPECT_EQ(area->Top, c.area->Top);
    EXPECT_EQ(area->Width, c.area->Width);
    EXPECT_EQ(area->Height, c.area->Height);
  }
}

TEST(WindowManagerHintsTest, TakesFrameExtentsOnlyWhenTheyFitOnTheScreen) {
  struct Case {
    const char* name;
    TPropertyValue extents;
    bool taken;
  } const cases[] = {
      {"openbox's", Cardinals({1, 1, 20, 1}), true},
      {"no frame", Cardinals({0, 0, 0, 0}), true},
      {"as wide as the screen", Cardinals({512, 512, 0, 0}), true},
      {"none", kNone, false},
      {"three values", Cardinals({1, 1, 20}), false},
      {"five values", Cardinals({1, 1, 20, 1, 1}), false},
      {"typed INTEGER", {XA_INTEGER, 32, {1, 1, 20, 1}}, false},
      {"in 16 bits", {XA_CARDINAL, 16, {}}, false},
      {"wider than the screen", Cardinals({512, 513, 0, 0}), false},
      {"taller than the screen", Cardinals({0, 0, 700, 69}), false},
      {"left 0x80000000", Cardinals({kTopBit, 1, 20, 1}), false},
      {"bottom 0xFFFFFFFF", Cardinals({1, 1, 20, kAllOnes}), false},
      {"right and left that wrap to fit", Cardinals({kAllOnes, 2, 20, 1}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto extents = ui::fltk::FrameExtentsOf(c.extents, kScreen);
    ASSERT_EQ(extents.has_value(), c.taken);
    if (!extents) continue;
    EXPECT_EQ(extents->Left, c.extents.Items[0]);
    EXPECT_EQ(extents->Right, c.extents.Items[1]);
    EXPECT_EQ(extents->Top, c.extents.Items[2]);
    EXPECT_EQ(extents->Bottom, c.extents.Items[3]);
  }
}

}  // namespace
