#include <gtest/gtest.h>

#include <string>

#include "window/log_queue.h"

namespace {

using velmo::TLogQueue;

// Everything the queue holds, taken out piece by piece as the writer does.
std::string TakeAll(TLogQueue& queue) {
  std::string taken;
  for (std::string_view piece; !(piece = queue.Oldest()).empty();) {
    taken += piece;
    queue.Drop(piece.size());
  }
  return taken;
}

TEST(LogQueueTest, TakesWholeLinesUpToItsCapacityAndNoByteMore) {
  struct Case {
    std::size_t held;  // already in the queue
    std::size_t line;
    bool taken;
  } const cases[] = {
      {0, TLogQueue::kCapacity, true},       {0, TLogQueue::kCapacity + 1, false},
      {TLogQueue::kCapacity - 10, 10, true}, {TLogQueue::kCapacity - 10, 11, false},
      {TLogQueue::kCapacity, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.held) + " + " + std::to_string(c.line));
    TLogQueue queue;
    const std::string held(c.held, 'h');
    ASSERT_TRUE(queue.Push(held));
    EXPECT_EQ(queue.Push(std::string(c.line, 'l')), c.taken);
    // A line refused leaves nothing of itself behind.
    EXPECT_EQ(TakeAll(queue), c.taken ? held + std::string(c.line, 'l') : held);
  }
}

// A line that would run past the ring's end goes to its start, whole, once the writer has freed
// room there; the lines come out in order, each in one piece.
TEST(LogQueueTest, PutsALineThatWouldRunPastTheEndAtTheStart) {
  TLogQueue queue;
  ASSERT_TRUE(queue.Push(std::string(TLogQueue::kCapacity - 4, 'a')));
  // No room at the start yet.
  EXPECT_FALSE(queue.Push("0123456789"));
  queue.Drop(TLogQueue::kCapacity - 14);
  ASSERT_TRUE(queue.Push("0123456789"));
  EXPECT_EQ(queue.Oldest(), std::string(10, 'a'));
  // The room left at the start, between the new line and the oldest bytes.
  EXPECT_FALSE(queue.Push(std::string(TLogQueue::kCapacity - 23, 'x')));
  ASSERT_TRUE(queue.Push(std::string(TLogQueue::kCapacity - 24, 'b')));
  queue.Drop(4);
  EXPECT_EQ(queue.Oldest(), std::string(6, 'a'));
  queue.Drop(6);
  EXPECT_EQ(queue.Oldest(), "0123456789" + std::string(TLogQueue::kCapacity - 24, 'b'));
  queue.Drop(3);
  EXPECT_EQ(TakeAll(queue), "3456789" + std::string(TLogQueue::kCapacity - 24, 'b'));
  // Emptied, the whole ring is free again.
  EXPECT_TRUE(queue.Push(std::string(TLogQueue::kCapacity, 'c')));
}

}  // namespace
