/*
 * Runs ui::PlaceInside over a table of window and area rectangles and checks that a window is
 * moved just far enough to lie inside its area and is not resized. Where it cannot fit, its
 * top-left corner wins over its far edges.
 */
#include "ui/placement.h"

#include <gtest/gtest.h>

namespace {

TEST(PlacementTest, KeepsTheDesignPositionWhereTheWindowFitsAndMovesItNoFurtherOtherwise) {
  struct Case {
    const char* name;
    // Left, top, width and height, not right and bottom edges. In "too low", 114 + 740 = 854
    // passes the bottom at 768, so the top becomes 768 - 740 = 28.
    ui::TRect window;
    ui::TRect area;
    int left;
    int top;
  };
  const Case cases[] = {
      {"fits", {192, 114, 522, 501}, {0, 0, 1024, 768}, 192, 114},
      {"fits exactly", {192, 114, 832, 654}, {0, 0, 1024, 768}, 192, 114},
      {"too low: moved up only", {192, 114, 780, 740}, {0, 0, 1024, 768}, 192, 28},
      {"too far right: moved left only", {192, 114, 900, 600}, {0, 0, 1024, 768}, 124, 114},
      {"both", {192, 114, 900, 700}, {0, 0, 1024, 768}, 124, 68},
      // A taskbar at the top, or a second monitor above or to the left of the first.
      {"above the area", {192, 10, 522, 501}, {0, 40, 1024, 728}, 192, 40},
      {"area at negative coordinates",
       {-100, -900, 522, 501},
       {-1280, -1024, 1280, 1024},
       -522,
       -900},
      {"larger than the area: its top-left corner stays in it",
       {192, 114, 1200, 900},
       {0, 30, 1024, 738},
       0,
       30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ui::TRect placed = ui::PlaceInside(c.window, c.area);
    EXPECT_EQ(placed.Left, c.left);
    EXPECT_EQ(placed.Top, c.top);
    EXPECT_EQ(placed.Width, c.window.Width);
    EXPECT_EQ(placed.Height, c.window.Height);
  }
}

}  // namespace
