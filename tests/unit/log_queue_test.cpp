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

// A line that runs past the ring's end comes out in order, in two pieces, and the room it
// leaves is used again.
TEST(LogQueueTest, KeepsTheOrderAcrossTheRingsEnd) {
  TLogQueue queue;
  ASSERT_TRUE(queue.Push(std::string(TLogQueue::kCapacity - 4, 'a')));
  queue.Drop(TLogQueue::kCapacity - 6);
  ASSERT_TRUE(queue.Push("0123456789"));
  EXPECT_EQ(queue.Oldest(), "aa0123");
  queue.Drop(3);
  EXPECT_EQ(queue.Oldest(), "123");
  queue.Drop(3);
  EXPECT_EQ(queue.Oldest(), "456789");
  ASSERT_TRUE(queue.Push(std::string(TLogQueue::kCapacity - 6, 'b')));
  EXPECT_FALSE(queue.Push("c"));
  EXPECT_EQ(TakeAll(queue), "456789" + std::string(TLogQueue::kCapacity - 6, 'b'));
  EXPECT_TRUE(queue.Oldest().empty());
}

}  // namespace
