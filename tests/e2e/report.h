// Collects the outcome of every check of a run and prints what went wrong as it happens.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace e2e {

// Thrown when a run cannot go on, for example because the program's window never appeared.
class TAbort : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TReport {
 public:
  // Returns ok, so that a caller can skip checks that depend on this one.
  bool Check(bool ok, std::string_view what);
  bool Equal(long long expected, long long actual, std::string_view what);
  bool Equal(std::string_view expected, std::string_view actual, std::string_view what);
  bool Near(long long expected, long long actual, long long tolerance, std::string_view what);
  void Note(std::string_view text);
  // Prints the totals as the last line; the run's exit code.
  int Finish();

 private:
  void Fail(std::string_view what, std::string_view detail);
  int passed_ = 0;
  int failed_ = 0;
};

// The text as a C literal, so that line breaks and blanks show.
std::string Quoted(std::string_view text);
// The part of a long text around an offset, quoted.
std::string Excerpt(std::string_view text, std::size_t at);

}  // namespace e2e
