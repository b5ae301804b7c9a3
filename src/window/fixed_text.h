// A text built in place, in a buffer of a size fixed beforehand, so that building it allocates
// nothing.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace velmo {

template <std::size_t Capacity>
class TFixedText {
 public:
  static constexpr std::size_t kCapacity = Capacity;

  std::string_view View() const { return {chars_.data(), size_}; }
  void Clear() { size_ = 0; }
  // Whatever does not fit is dropped: each use sizes its text for its longest case.
  void Append(std::string_view text) {
    const std::size_t taken = std::min(Capacity - size_, text.size());
    std::copy_n(text.data(), taken, chars_.data() + size_);
    size_ += taken;
  }

 private:
  std::array<char, Capacity> chars_{};
  std::size_t size_ = 0;
};

}  // namespace velmo
