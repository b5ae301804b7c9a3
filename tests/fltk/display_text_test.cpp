#include <gtest/gtest.h>

#include "ui/fltk/display_text.h"

namespace {

TEST(DisplayTextTest, BreaksLinesWhereWindowsDoes) {
  struct Case {
    const char* caption;
    const char* shown;
  } const cases[] = {
      {"", ""},
      {"one line", "one line"},
      {"first\r\nsecond", "first\nsecond"},
      // A paragraph ending in CR LF CR leaves one empty line before the next.
      {"end.\r\n\rNext", "end.\n\nNext"},
      {"a\rb\nc", "a\nb\nc"},
      {"\n\r\r", "\n\n\n"},
      {"\r\n\r\n", "\n\n"},
      {"&Create Device", "&Create Device"},
      {"@home", "@@home"},
      {"mail@home", "mail@home"},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::fltk::DisplayText(c.caption), c.shown) << c.caption;
}

}  // namespace
