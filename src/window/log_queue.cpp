#include "window/log_queue.h"

#include <cstring>

namespace velmo {

bool TLogQueue::Push(std::string_view line) {
  if (line.size() > kCapacity - size_) return false;
  const std::size_t end = (start_ + size_) % kCapacity;
  const std::size_t first = line.size() < kCapacity - end ? line.size() : kCapacity - end;
  std::memcpy(bytes_ + end, line.data(), first);
  std::memcpy(bytes_, line.data() + first, line.size() - first);
  size_ += line.size();
  return true;
}

std::string_view TLogQueue::Oldest() const {
  return {bytes_ + start_, size_ < kCapacity - start_ ? size_ : kCapacity - start_};
}

void TLogQueue::Drop(std::size_t count) {
  start_ = (start_ + count) % kCapacity;
  size_ -= count;
}

}  // namespace velmo
