#include "window/split_command_line.h"

namespace velmo {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

TSplitCommandLine::TSplitCommandLine(std::string_view line)
    // No argument is longer than the text it came from, and each ends before a blank that the
    // text spends on it or at the text's end: the text's size and one NUL hold them all.
    : chars_(new char[line.size() + 1]), arguments_(new char*[line.size() / 2 + 1]) {
  // The program's name: past the quote that closes it, if it opens with one, else to a blank.
  std::size_t at = 0;
  if (line.starts_with('"')) {
    at = 1;
    while (at < line.size() && line[at++] != '"') {
    }
  } else {
    while (at < line.size() && !IsBlank(line[at])) ++at;
  }

  char* out = chars_.get();
  for (;;) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at == line.size()) break;
    arguments_[count_++] = out;
    bool quoted = false;
    while (at < line.size() && (quoted || !IsBlank(line[at]))) {
      const char c = line[at];
      if (c == '\\') {
        std::size_t backslashes = 0;
        while (at < line.size() && line[at] == '\\') ++backslashes, ++at;
        const bool beforeQuote = at < line.size() && line[at] == '"';
        for (std::size_t k = beforeQuote ? backslashes / 2 : backslashes; k > 0; --k) *out++ = '\\';
        if (beforeQuote && backslashes % 2 == 1) *out++ = line[at++];
      } else if (c == '"') {
        if (quoted && at + 1 < line.size() && line[at + 1] == '"') {
          *out++ = '"';
          at += 2;
        } else {
          quoted = !quoted;
          ++at;
        }
      } else {
        *out++ = c;
        ++at;
      }
    }
    *out++ = '\0';
  }
}

}  // namespace velmo
