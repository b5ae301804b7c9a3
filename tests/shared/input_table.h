// The table of injected input and the data lines it must produce (input_table.txt), read by the
// end-to-end tests of both programs. Plain standard C++, so that the Windows driver and the
// Linux test build it alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace input_table {

enum class TStyle { Immediate, Buffered };

struct TInput {
  enum class TKind { Move, Press, Release, Click };
  TKind kind;
  int dx = 0;  // for a move
  int dy = 0;
  int button = 0;  // the X server's number, for the others
};

// One text of the data line, or a run of lines of moves that add up.
struct TExpectedLine {
  bool moves = false;
  std::string text;  // when not moves
  long long dx = 0;  // when moves
  long long dy = 0;
};

struct TCase {
  int lineNumber;
  std::string source;  // the case as the table writes it, for a report
  TStyle style;
  std::vector<TInput> inputs;
  std::vector<TExpectedLine> lines;
};

struct TTable {
  std::vector<TCase> cases;
  std::string error;  // empty when the whole file was read
};

TTable ReadTable(const std::string& path);
TTable ParseTable(std::string_view text);

// The cases of one style, in table order.
std::vector<TCase> CasesOf(const TTable& table, TStyle style);

enum class TMatch { Matched, Pending, Failed };

// How the lines shown after a case's input, oldest first, stand against what it must produce.
// Pending: right so far, more to come. Lines after a complete match are a failure.
TMatch MatchLines(const std::vector<TExpectedLine>& expected,
                  const std::vector<std::string>& shown);

// The buttons still held after the cases so far, updated by one case's input.
void TrackHeldButtons(const TCase& c, std::vector<int>& held);

}  // namespace input_table
