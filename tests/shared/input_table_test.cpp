// The reading of the shared table and the matching of shown lines against a case: both
// end-to-end tests trust these to tell a right answer from a wrong one.
#include "input_table.h"

#include <gtest/gtest.h>

namespace input_table {
namespace {

// One row uses all four kinds of input and both kinds of expected line, with negative numbers and
// the highest button, 10.
TEST(InputTableTest, ReadsEachPartOfACase) {
  const TTable table = ParseTable(
      "# a comment\n"
      "\n"
      "buffered | click 4, move -3 7, press 1, release 10 | \"Z120 \" moves -3 7 \"B0D \" \"\"\n");
  ASSERT_EQ(table.error, "");
  ASSERT_EQ(table.cases.size(), 1u);
  const TCase& c = table.cases[0];
  EXPECT_EQ(c.lineNumber, 3);
  EXPECT_EQ(c.style, TStyle::Buffered);
  ASSERT_EQ(c.inputs.size(), 4u);
  EXPECT_EQ(c.inputs[0].kind, TInput::TKind::Click);
  EXPECT_EQ(c.inputs[0].button, 4);
  EXPECT_EQ(c.inputs[1].kind, TInput::TKind::Move);
  EXPECT_EQ(c.inputs[1].dx, -3);
  EXPECT_EQ(c.inputs[1].dy, 7);
  EXPECT_EQ(c.inputs[2].kind, TInput::TKind::Press);
  EXPECT_EQ(c.inputs[3].kind, TInput::TKind::Release);
  EXPECT_EQ(c.inputs[3].button, 10);
  ASSERT_EQ(c.lines.size(), 4u);
  EXPECT_EQ(c.lines[0].text, "Z120 ");
  EXPECT_TRUE(c.lines[1].moves);
  EXPECT_EQ(c.lines[1].dx, -3);
  EXPECT_EQ(c.lines[1].dy, 7);
  EXPECT_EQ(c.lines[2].text, "B0D ");
  EXPECT_FALSE(c.lines[3].moves);
  // A quoted nothing is an expectation of its own: the program must show an empty line here.
  EXPECT_EQ(c.lines[3].text, "");
}

// The rows each break a rule of a different step: the style, the count of words, the button range,
// the verb, the closing quote, the count of fields, an empty last field and a word that is no
// number.
TEST(InputTableTest, AMalformedLineIsNamed) {
  const char* bad[] = {
      "sideways | move 1 1 | \"\"",     "immediate | move 1 | \"\"",
      "immediate | press 11 | \"\"",    "immediate | press 0 | \"\"",
      "immediate | wiggle 1 | \"\"",    "immediate | move 1 1 | \"open",
      "immediate | move 1 1 | moves 1", "immediate | move 1 1",
      "immediate | move 1 1 |",         "immediate | move 1 x | \"\"",
  };
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    const TTable table = ParseTable(std::string("# first\n") + line + "\n");
    EXPECT_EQ(table.error, std::string("line 2 is not a case: ") + line);
  }
  EXPECT_EQ(ParseTable("# nothing\n").error, "the table holds no case");
}

TEST(InputTableTest, MatchesShownLinesAgainstACase) {
  const std::vector<TExpectedLine> exact{{false, "B0D ", 0, 0}, {false, "", 0, 0}};
  const std::vector<TExpectedLine> moved{{true, "", 7, -3}, {false, "", 0, 0}};
  // The rows point to the two lists above, so those must stay alive as long as the table does.
  struct TCaseOf {
    const std::vector<TExpectedLine>* expected;
    std::vector<std::string> shown;
    TMatch match;
  };
  const TCaseOf cases[] = {
      {&exact, {}, TMatch::Pending},
      {&exact, {"B0D "}, TMatch::Pending},
      {&exact, {"B0D ", ""}, TMatch::Matched},
      {&exact, {"B0U "}, TMatch::Failed},
      {&exact, {"B0D ", "", "B0U "}, TMatch::Failed},
      {&moved, {"X7 Y-3 ", ""}, TMatch::Matched},
      // Wine may split one move over two ticks.
      {&moved, {"X7 ", "Y-3 ", ""}, TMatch::Matched},
      {&moved, {"Y-3 ", "X7 ", ""}, TMatch::Matched},
      {&moved, {"X7 "}, TMatch::Pending},
      // A zero movement, anything but moves, or an empty line among them is wrong.
      {&moved, {"X0 X7 Y-3 ", ""}, TMatch::Failed},
      {&moved, {"X7 Y-3 B0D ", ""}, TMatch::Failed},
      {&moved, {"X7 ", "", "Y-3 "}, TMatch::Failed},
      {&moved, {"X7 Y-3 ", "X1 "}, TMatch::Failed},
  };
  for (const TCaseOf& c : cases) {
    std::string shown;
    // The quotes make trailing blanks and empty lines visible in the trace of a failing row.
    for (const std::string& line : c.shown) shown += "\"" + line + "\" ";
    SCOPED_TRACE(shown);
    EXPECT_EQ(MatchLines(*c.expected, c.shown), c.match);
  }
}

// The list is carried from case to case: two presses give 1 and 8, the release of 1 leaves 8 with
// the click adding nothing, and the last release empties it.
TEST(InputTableTest, TracksTheButtonsHeld) {
  const TTable table = ParseTable(
      "immediate | press 1, press 8 | \"\"\n"
      "immediate | release 1, click 4 | \"\"\n"
      "immediate | release 8 | \"\"\n");
  ASSERT_EQ(table.error, "");
  std::vector<int> held;
  TrackHeldButtons(table.cases[0], held);
  EXPECT_EQ(held, (std::vector<int>{1, 8}));
  TrackHeldButtons(table.cases[1], held);
  EXPECT_EQ(held, (std::vector<int>{8}));
  TrackHeldButtons(table.cases[2], held);
  EXPECT_TRUE(held.empty());
}

// The table both tests read must itself be readable, with cases of both styles.
TEST(InputTableTest, TheSharedTableReads) {
  const TTable table = ReadTable(VELMO_INPUT_TABLE);
  // This must hold before the checks below mean anything, since a table that stopped at a bad line
  // still has the cases before it.
  ASSERT_EQ(table.error, "");
  EXPECT_FALSE(CasesOf(table, TStyle::Immediate).empty());
  EXPECT_FALSE(CasesOf(table, TStyle::Buffered).empty());
}

}  // namespace
}  // namespace input_table
