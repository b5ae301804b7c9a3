/*
 * Turns the text of a table into cases and judges the lines a program showed against them.
 * ParseTable takes the text line by line, ParseCase cuts a line into three fields at '|', and
 * ParseInput and ParseLines read the second and third. A std::nullopt from any of these travels up
 * to ParseTable, which turns it into the table's error and stops there. The helpers pass views
 * into the caller's text, and only what goes into a TCase is copied. MatchLines and
 * TrackHeldButtons keep nothing between calls: the list of held buttons belongs to the caller.
 */
#include "input_table.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

namespace input_table {
namespace {

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Empty parts are kept, and there is at least one part even for empty text: "a||b" gives "a", ""
// and "b". Quotes mean nothing here, so a separator inside a quoted text splits it too.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(Trimmed(text.substr(0, at)));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// Words split at blanks, a "quoted text" being one word with its quotes.
std::optional<std::vector<std::string_view>> Words(std::string_view text) {
  std::vector<std::string_view> words;
  text = Trimmed(text);
  while (!text.empty()) {
    std::size_t end;
    if (text.front() == '"') {
      end = text.find('"', 1);
      if (end == std::string_view::npos) return std::nullopt;
      // Step past the closing quote, so that the word keeps both quotes. ParseLines tells a text
      // from "moves" by the first of them.
      ++end;
    } else {
      // With no space left, find gives npos, and the minimum turns that into the end of the text.
      end = std::min(text.find(' '), text.size());
    }
    words.push_back(text.substr(0, end));
    // This drops the blanks between words only. Blanks inside quotes are already in the word, so
    // "Z120 " keeps its last one.
    text = Trimmed(text.substr(end));
  }
  return words;
}

// The whole word must be the number: "1x", an empty word, a leading '+' and a value too large for
// T all give std::nullopt.
template <typename T>
std::optional<T> Number(std::string_view word) {
  T value{};
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

std::optional<TInput> ParseInput(std::string_view text) {
  const auto words = Words(text);
  if (!words || words->empty()) return std::nullopt;
  const std::string_view verb = (*words)[0];
  if (verb == "move" && words->size() == 3) {
    const auto dx = Number<int>((*words)[1]);
    const auto dy = Number<int>((*words)[2]);
    if (!dx || !dy) return std::nullopt;
    return TInput{TInput::TKind::Move, *dx, *dy, 0};
  }
  // A "move" with the wrong number of words also gets here. "move 1 2 3" stops at this check,
  // while "move 1" passes it as button 1 and then matches none of the verbs below.
  if (words->size() != 2) return std::nullopt;
  const auto button = Number<int>((*words)[1]);
  // The XTest pointer has buttons 1 to 10.
  if (!button || *button < 1 || *button > 10) return std::nullopt;
  if (verb == "press") return TInput{TInput::TKind::Press, 0, 0, *button};
  if (verb == "release") return TInput{TInput::TKind::Release, 0, 0, *button};
  if (verb == "click") return TInput{TInput::TKind::Click, 0, 0, *button};
  return std::nullopt;
}

std::optional<std::vector<TExpectedLine>> ParseLines(std::string_view text) {
  const auto words = Words(text);
  if (!words || words->empty()) return std::nullopt;
  std::vector<TExpectedLine> lines;
  for (std::size_t k = 0; k < words->size(); ++k) {
    const std::string_view word = (*words)[k];
    // Words yields no empty word, and a quoted one has at least its two quotes, so front() and
    // size() - 2 are in range. The word "" becomes an expected empty line.
    if (word.front() == '"') {
      lines.push_back({false, std::string(word.substr(1, word.size() - 2)), 0, 0});
      continue;
    }
    if (word != "moves" || k + 2 >= words->size()) return std::nullopt;
    const auto dx = Number<long long>((*words)[k + 1]);
    const auto dy = Number<long long>((*words)[k + 2]);
    if (!dx || !dy) return std::nullopt;
    lines.push_back({true, {}, *dx, *dy});
    // Skip the two numbers just read; the loop's own step skips "moves".
    k += 2;
  }
  return lines;
}

std::optional<TCase> ParseCase(std::string_view line, int lineNumber) {
  const std::vector<std::string_view> fields = Split(line, '|');
  if (fields.size() != 3) return std::nullopt;
  TCase c{lineNumber, std::string(line), TStyle::Immediate, {}, {}};
  if (fields[0] == "buffered")
    c.style = TStyle::Buffered;
  else if (fields[0] != "immediate")
    return std::nullopt;
  // An empty field still gives one empty part, which ParseInput refuses, so a case has at least
  // one input.
  for (const std::string_view text : Split(fields[1], ',')) {
    const auto input = ParseInput(text);
    if (!input) return std::nullopt;
    c.inputs.push_back(*input);
  }
  const auto lines = ParseLines(fields[2]);
  if (!lines) return std::nullopt;
  c.lines = *lines;
  return c;
}

// The X and Y movements of a line that holds moves only, none of them zero.
std::optional<std::pair<long long, long long>> MovesOf(std::string_view line) {
  // Without this check an empty line would pass as a movement of zero.
  if (line.empty()) return std::nullopt;
  long long x = 0;
  long long y = 0;
  while (!line.empty()) {
    const std::size_t blank = line.find(' ');
    // Each movement must end in a space and have something after its axis letter. "X7 Y-3 " gives
    // 7 and -3, while "X7" without the space is refused.
    if (blank == std::string_view::npos || blank < 2) return std::nullopt;
    const char axis = line.front();
    const auto value = Number<long long>(line.substr(1, blank - 1));
    if ((axis != 'X' && axis != 'Y') || !value || *value == 0) return std::nullopt;
    (axis == 'X' ? x : y) += *value;
    line.remove_prefix(blank + 1);
  }
  return std::pair{x, y};
}

}  // namespace

TTable ParseTable(std::string_view text) {
  TTable table;
  int lineNumber = 0;
  for (std::string_view line : Split(text, '\n')) {
    // Comments and empty lines count too, so the number is the one an editor shows.
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    const auto c = ParseCase(line, lineNumber);
    if (!c) {
      // The cases before the bad line stay in the table, so callers must look at the error before
      // they use the cases.
      table.error = "line " + std::to_string(lineNumber) + " is not a case: " + std::string(line);
      return table;
    }
    table.cases.push_back(*c);
  }
  if (table.cases.empty()) table.error = "the table holds no case";
  return table;
}

TTable ReadTable(const std::string& path) {
  // Binary mode leaves any '\r' in the text; Trimmed removes it from the line ends.
  std::ifstream file(path, std::ios::binary);
  if (!file) return {{}, "cannot read " + path};
  std::ostringstream text;
  text << file.rdbuf();
  return ParseTable(text.str());
}

std::vector<TCase> CasesOf(const TTable& table, TStyle style) {
  std::vector<TCase> cases;
  for (const TCase& c : table.cases)
    if (c.style == style) cases.push_back(c);
  return cases;
}

TMatch MatchLines(const std::vector<TExpectedLine>& expected,
                  const std::vector<std::string>& shown) {
  std::size_t next = 0;
  for (const TExpectedLine& line : expected) {
    if (!line.moves) {
      if (next == shown.size()) return TMatch::Pending;
      if (shown[next++] != line.text) return TMatch::Failed;
      continue;
    }
    long long x = 0;
    long long y = 0;
    // Lines are added up until both sums fit, and at least one is read. For 7 and -3, "X7 " gives
    // (7, 0) and "Y-3 " then gives (7, -3). Going past the target is no failure in itself, since
    // later lines could lead back: "X9 " alone is Pending.
    do {
      if (next == shown.size()) return TMatch::Pending;
      const auto moves = MovesOf(shown[next++]);
      if (!moves) return TMatch::Failed;
      x += moves->first;
      y += moves->second;
    } while (x != line.dx || y != line.dy);
  }
  return next == shown.size() ? TMatch::Matched : TMatch::Failed;
}

// Call this once per case, in the order the cases are run. A click leaves nothing held, and a
// release removes every entry of its button.
void TrackHeldButtons(const TCase& c, std::vector<int>& held) {
  for (const TInput& input : c.inputs) {
    if (input.kind == TInput::TKind::Press) held.push_back(input.button);
    if (input.kind == TInput::TKind::Release)
      held.erase(std::remove(held.begin(), held.end(), input.button), held.end());
  }
}

}  // namespace input_table
