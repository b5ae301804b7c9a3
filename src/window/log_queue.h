// The log's lines that its writer has yet to write, in a ring of fixed size: lines go in whole and
// come out in the order given, in as few pieces as the ring's end allows. It is not locked: its
// owner holds a lock around each call, and the bytes Oldest() gives stay put until Drop() frees
// them, so that they can be written with the lock let go meanwhile.
#pragma once

#include <cstddef>
#include <string_view>

namespace velmo {

class TLogQueue {
 public:
  // How far a reader of the log may fall behind, beyond what the system holds for it.
  static constexpr std::size_t kCapacity = 16 * 1024;

  // The whole line, or false and nothing when there is not room for all of it.
  bool Push(std::string_view line);
  // The oldest bytes still held, as many as lie in one piece: empty when none are.
  std::string_view Oldest() const;
  // The first `count` bytes of Oldest() have been written.
  void Drop(std::size_t count);

 private:
  char bytes_[kCapacity];
  std::size_t start_ = 0;  // of the oldest byte
  std::size_t size_ = 0;
};

}  // namespace velmo
