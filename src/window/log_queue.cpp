#include "window/log_queue.h"

#include <cstring>

namespace velmo {

bool TLogQueue::Push(std::string_view line) {
  if (!wrapped_ && line.size() > kCapacity - end_) {
    if (line.size() > start_) return false;
    wrap_ = end_;
    end_ = 0;
    wrapped_ = true;
  } else if (wrapped_ && line.size() > start_ - end_) {
    return false;
  }
  std::memcpy(bytes_ + end_, line.data(), line.size());
  end_ += line.size();
  return true;
}

std::string_view TLogQueue::Oldest() const {
  return {bytes_ + start_, (wrapped_ ? wrap_ : end_) - start_};
}

void TLogQueue::Drop(std::size_t count) {
  start_ += count;
  if (wrapped_ && start_ == wrap_) {
    start_ = 0;
    wrapped_ = false;
  }
  // Empty: the next lines start at the ring's start, with all of it before them.
  if (!wrapped_ && start_ == end_) start_ = end_ = 0;
}

}  // namespace velmo
