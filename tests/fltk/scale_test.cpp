/*
 * Checks the conversion from design units at 96 dpi to pixels at another density, and the reading
 * of that density from a text setting.
 */
#include <gtest/gtest.h>

#include "ui/fltk/scale.h"

namespace {

using ui::fltk::TScale;

// The result is design * dpi / 96, with halves going away from zero: 81 at 144 dpi is 121.5 and
// gives 122, -11 is -16.5 and gives -17.
TEST(ScaleTest, RoundsToTheNearestPixelAsWindowsDoes) {
  struct Case {
    int dpi;
    int design;
    int scaled;
  } const cases[] = {
      {96, 516, 516}, {96, -11, -11},  {120, 516, 645}, {120, 13, 16}, {120, 11, 14},
      {144, 81, 122}, {144, -11, -17}, {144, 0, 0},     {100, 12, 13}, {100, 11, 11},
      {192, 25, 50},  {72, 3, 2},      {72, -3, -2},    {120, 2, 3},   {120, -2, -3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TScale(c.dpi)(c.design), c.scaled) << c.dpi << " " << c.design;
}

TEST(ScaleTest, ScalesEveryEdgeOfABox) {
  const ui::TRect box = TScale(144)({8, 440, 89, 25});
  EXPECT_EQ(box.Left, 12);
  EXPECT_EQ(box.Top, 660);
  EXPECT_EQ(box.Width, 134);
  EXPECT_EQ(box.Height, 38);
}

// Fractions round, so "120.5" gives 121; missing, malformed or out-of-range settings fall back to
// 96.
TEST(ScaleTest, TakesTheDensityFromXftDpiWhenItMakesSense) {
  struct Case {
    const char* setting;
    int dpi;
  } const cases[] = {
      {nullptr, 96}, {"96", 96},    {"144", 144}, {"120.4", 120}, {"120.5", 121}, {"", 96},
      {"abc", 96},   {"96dpi", 96}, {"0", 96},    {"-96", 96},    {"100000", 96},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ui::fltk::DpiFromSetting(c.setting), c.dpi) << (c.setting ? c.setting : "(none)");
}

}  // namespace
