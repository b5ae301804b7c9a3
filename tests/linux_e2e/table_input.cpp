/*
 * Connects the shared input table to a running program: Inject plays one input of a case, and
 * WaitForLines then compares what the log has gained. The caller must take the data line count
 * before injecting and pass it as from, or earlier lines would be matched too.
 */
#include "table_input.h"

namespace input_table {

void PrintTo(TStyle style, std::ostream* out) {
  *out << (style == TStyle::Immediate ? "immediate" : "buffered");
}

}  // namespace input_table

namespace linux_e2e {

std::string StyleName(const ::testing::TestParamInfo<input_table::TStyle>& style) {
  return style.param == input_table::TStyle::Immediate ? "Immediate" : "Buffered";
}

void Inject(TVelmo& velmo, const input_table::TInput& input) {
  using TKind = input_table::TInput::TKind;
  switch (input.kind) {
    case TKind::Move:
      velmo.MoveBy(input.dx, input.dy);
      return;
    case TKind::Press:
      velmo.Press(input.button);
      return;
    case TKind::Release:
      velmo.Release(input.button);
      return;
    case TKind::Click:
      velmo.Press(input.button);
      velmo.Release(input.button);
      return;
  }
}

input_table::TMatch WaitForLines(TVelmo& velmo,
                                 const std::vector<input_table::TExpectedLine>& expected,
                                 std::size_t from) {
  input_table::TMatch match = input_table::TMatch::Pending;
  // Polling ends on a match or a mismatch alike; Pending comes back only when the deadline passes
  // with lines still due. The count in from must not exceed the lines logged.
  velmo.WaitUntil([&] {
    const std::vector<std::string> lines = velmo.DataLines();
    match =
        input_table::MatchLines(expected, {lines.begin() + static_cast<long>(from), lines.end()});
    return match != input_table::TMatch::Pending;
  });
  return match;
}

}  // namespace linux_e2e
