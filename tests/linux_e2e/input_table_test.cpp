// The shared table of injected input and the data lines it must produce, against our X11
// source. The Windows end-to-end test holds Wine's DirectInput to the same table.
#include <gtest/gtest.h>

#include "input_table.h"
#include "table_input.h"
#include "velmo_steps.h"
#include "velmo_under_test.h"
#include "x_server.h"

namespace linux_e2e {
namespace {

using input_table::TCase;
using input_table::TStyle;

class InputTableTest : public ::testing::TestWithParam<TStyle> {
 protected:
  TXServer server_;
};

TEST_P(InputTableTest, EveryCaseShowsItsLines) {
  const input_table::TTable table = input_table::ReadTable(VELMO_INPUT_TABLE);
  ASSERT_EQ(table.error, "");
  const bool immediate = GetParam() == TStyle::Immediate;
  const std::vector<TCase> cases = input_table::CasesOf(table, GetParam());
  ASSERT_FALSE(cases.empty());

  // The log's times are milliseconds since the program started, which lies between these two.
  const long long beforeStart = NowMs();
  TVelmo velmo(server_);
  const long long shown = NowMs();
  ASSERT_TRUE(ChooseSettings(velmo, {false, true, immediate}));
  velmo.ClickControl("CreateDeviceButton");
  ASSERT_EQ(WaitForDeviceOpen(velmo), "");
  const std::string rest = immediate ? kStillLine : "";
  ASSERT_TRUE(velmo.WaitUntil([&] { return LastDataLine(velmo) == rest; }))
      << DescribeDataLines(velmo);

  std::vector<int> held;
  for (const TCase& c : cases) {
    SCOPED_TRACE("table line " + std::to_string(c.lineNumber) + ": " + c.source);
    if (held.empty()) {
      // A warp: it moves the pointer without any motion for the device to read.
      const auto [x, y] = velmo.BareSpot();
      velmo.MoveTo(x, y);
    }
    const std::size_t before = velmo.DataLines().size();
    const std::size_t logged = velmo.Log().size();
    const long long sent = NowMs();
    for (const input_table::TInput& input : c.inputs) Inject(velmo, input);
    const input_table::TMatch match = WaitForLines(velmo, c.lines, before);
    const long long seen = NowMs();
    EXPECT_TRUE(match == input_table::TMatch::Matched)
        << (match == input_table::TMatch::Pending ? "more lines due at the deadline: " : "")
        << DescribeDataLines(velmo, before);
    // Measured on the test's own clock: a line made after the input was sent and before the test
    // read it.
    for (std::size_t k = logged; k < velmo.Log().size(); ++k) {
      EXPECT_GE(velmo.Log()[k].ms, sent - shown) << "log line " << k;
      EXPECT_LE(velmo.Log()[k].ms, seen - beforeStart) << "log line " << k;
    }
    input_table::TrackHeldButtons(c, held);
  }
  // Times in milliseconds since start, in the order the lines were written.
  for (std::size_t k = 1; k < velmo.Log().size(); ++k)
    EXPECT_LE(velmo.Log()[k - 1].ms, velmo.Log()[k].ms) << "log line " << k;
  EXPECT_GT(velmo.Log().back().ms, 0);
  velmo.ClickControl("ExitButton");
  EXPECT_EQ(velmo.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Styles, InputTableTest,
                         ::testing::Values(TStyle::Immediate, TStyle::Buffered), StyleName);

}  // namespace
}  // namespace linux_e2e
