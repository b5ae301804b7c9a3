// A Windows command line cut into its arguments, as CommandLineToArgvW cuts it: the program's
// name first, up to a space or tab or, if it starts with a quote, up to the next quote, where the
// arguments start with or without a blank between (as the system itself finds the program);
// then arguments apart at spaces and tabs outside quotes. A quote opens or closes a quoted part
// and is dropped; two quotes inside a quoted part are one quote kept. Backslashes are kept as
// they are unless a quote follows them: then each pair of them is one backslash, and an odd one
// left over makes the quote a plain character.
//
// The text is UTF-8: the rules concern only spaces, tabs, quotes and backslashes, which UTF-8
// keeps as single bytes that occur in no other character.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

namespace velmo {

class TSplitCommandLine {
 public:
  explicit TSplitCommandLine(std::string_view commandLine);

  // The arguments after the program's name, each ending in NUL.
  std::span<char* const> Arguments() const { return {arguments_.get(), count_}; }

 private:
  std::unique_ptr<char[]> chars_;
  std::unique_ptr<char*[]> arguments_;
  std::size_t count_ = 0;
};

}  // namespace velmo
