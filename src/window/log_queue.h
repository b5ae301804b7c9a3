// The log's lines that its writer has yet to write, in a ring of fixed size. Lines go in whole
// and come out in the order given, each in one piece: a line that does not fit before the ring's
// end goes to its start, so that a write never ends inside a line, and a program killed between
// two writes leaves no part of one. It is not locked: its owner holds a lock around each call,
// and the bytes Oldest() gives stay put until Drop() frees them, so that they can be written with
// the lock let go meanwhile.
#pragma once

#include <cstddef>
#include <string_view>

namespace velmo {

class TLogQueue {
 public:
  // How far a reader of the log may fall behind, beyond what the system holds for it.
  static constexpr std::size_t kCapacity = 16 * 1024;

  // The whole line, or false and nothing when there is not room for all of it in one piece.
  bool Push(std::string_view line);
  // The oldest lines still held, as many as lie in one piece: empty when none are.
  std::string_view Oldest() const;
  // The first `count` bytes of Oldest() have been written.
  void Drop(std::size_t count);

 private:
  char bytes_[kCapacity];
  // The lines held are [start_, end_); or, once new ones have gone to the ring's start,
  // [start_, wrap_) followed by [0, end_).
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  std::size_t wrap_ = 0;
  bool wrapped_ = false;
};

}  // namespace velmo
