/*
 * Counts passed and failed checks and prints each failure as it is found. Check, Equal and Near
 * add exactly one to the counts per call: a success goes through Check, a failure through Fail.
 * Output is flushed after each message, so what was printed is kept even if the process is ended
 * abruptly. Finish turns the two counts into the exit code.
 */
#include "report.h"

#include <algorithm>
#include <cstdio>

namespace e2e {

bool TReport::Check(bool ok, std::string_view what) {
  if (ok)
    ++passed_;
  else
    Fail(what, "");
  return ok;
}

bool TReport::Equal(long long expected, long long actual, std::string_view what) {
  if (expected == actual) return Check(true, what);
  Fail(what, "expected " + std::to_string(expected) + ", got " + std::to_string(actual));
  return false;
}

bool TReport::Equal(std::string_view expected, std::string_view actual, std::string_view what) {
  if (expected == actual) return Check(true, what);
  // With both ends given, the search stops at the end of the shorter text: "OK" against "OK!"
  // differs at offset 2, the length of the first.
  const auto mismatch =
      std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
  const auto at = static_cast<std::size_t>(mismatch.first - expected.begin());
  Fail(what, "first difference at offset " + std::to_string(at) + " (lengths " +
                 std::to_string(expected.size()) + " and " + std::to_string(actual.size()) +
                 ")\n    expected " + Excerpt(expected, at) + "\n    got      " +
                 Excerpt(actual, at));
  return false;
}

bool TReport::Near(long long expected, long long actual, long long tolerance,
                   std::string_view what) {
  if (actual >= expected - tolerance && actual <= expected + tolerance) return Check(true, what);
  Fail(what, "expected " + std::to_string(expected) + " (within " + std::to_string(tolerance) +
                 "), got " + std::to_string(actual));
  return false;
}

void TReport::Note(std::string_view text) {
  // A string_view need not end in a null character, so its length goes along as the precision.
  std::printf("note: %.*s\n", static_cast<int>(text.size()), text.data());
  std::fflush(stdout);
}

int TReport::Finish() {
  std::printf("%d passed, %d failed\n", passed_, failed_);
  std::fflush(stdout);
  // A run without a single passed check gives 1 as well, so an area that checked nothing does not
  // count as a success.
  return failed_ == 0 && passed_ > 0 ? 0 : 1;
}

void TReport::Fail(std::string_view what, std::string_view detail) {
  ++failed_;
  std::printf("FAILED: %.*s%s%.*s\n", static_cast<int>(what.size()), what.data(),
              detail.empty() ? "" : ": ", static_cast<int>(detail.size()), detail.data());
  std::fflush(stdout);
}

std::string Excerpt(std::string_view text, std::size_t at) {
  // Enough to recognise the place in a long text without drowning the report in it.
  constexpr std::size_t kBefore = 30;
  constexpr std::size_t kAfter = 50;
  // Compared before subtracting, because the unsigned difference would wrap below zero: offset 20
  // starts at 0, while offset 100 starts at 70 and ends at 150 at the latest.
  const std::size_t from = at > kBefore ? at - kBefore : 0;
  const std::size_t to = std::min(text.size(), at + kAfter);
  return (from > 0 ? "..." : "") + Quoted(text.substr(from, to - from)) +
         (to < text.size() ? "..." : "");
}

// Backslashes are doubled, so a backslash and an n in the text cannot be mistaken for a line
// break.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '\r':
        quoted += "\\r";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      default:
        quoted += c;
    }
  }
  return quoted + "\"";
}

}  // namespace e2e
