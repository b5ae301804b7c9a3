// Where the log's lines go: a file or standard output of the system's, or a test's string.
#pragma once

#include <string_view>

#include "ui/text.h"

namespace velmo {

class TLogOutput {
 public:
  virtual ~TLogOutput() = default;
  // All of the bytes, or false when the system refused them.
  virtual bool Write(std::string_view bytes) = 0;
  // Why the last open or write failed, in the system's words: "No space left on device".
  virtual void AppendError(ui::TText& message) const = 0;
};

}  // namespace velmo
