// A reader of the log that stops reading, as "velmo --log - | less" or a terminal stopped with
// Ctrl+S: the window goes on, and the log stops with one line that says so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "other_client.h"
#include "program_log.h"
#include "velmo_steps.h"
#include "velmo_under_test.h"
#include "x_server.h"

namespace linux_e2e {
namespace {

// Opens an exclusive device, which holds the pointer: a window that stops answering keeps it.
void OpenExclusiveDevice(TVelmo& velmo) {
  ASSERT_TRUE(ChooseSettings(velmo, {true, true, true}));
  velmo.Key("c", "Alt_L");
  ASSERT_TRUE(velmo.WaitUntil(
      [&] { return velmo.Control("CreateDeviceButton").caption == "Release Device"; }));
  ASSERT_TRUE(velmo.WaitUntil([&] { return !PointerGrabbable(velmo.XDisplay()); }));
}

// Moves the mouse so that the data line changes at every tick, until `enough` holds; false as
// soon as the window stops showing the changes.
bool KeepTheDataLineChanging(TVelmo& velmo, const std::function<bool()>& enough) {
  for (int step = 0; !enough(); ++step) {
    const std::string before = velmo.Control("DataText").caption;
    velmo.MoveBy(1 + step % 9, 0);
    if (!velmo.WaitUntil([&] { return velmo.Control("DataText").caption != before; }, 3000))
      return false;
  }
  return true;
}

// A reader that goes on slowly, a pipe's worth at a time, as a pager does: the program reaches its
// end with lines still queued for it.
std::string ReadSlowlyToTheEnd(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) != 0;) {
    if (got < 0) {
      if (errno == EINTR) continue;
      break;
    }
    text.append(buffer, static_cast<std::size_t>(got));
    usleep(50000);
  }
  return text;
}

TEST(StalledLogTest, AReaderFarBehindStopsTheLogWithOneLineAndTheWindowGoesOn) {
  const TXServer server;
  TVelmo velmo(server, {"--log", "-"}, TStandardOutput::Unread);
  OpenExclusiveDevice(velmo);
  const std::string& errors = velmo.Process().Errors();
  const auto reported = [&] { return errors.find('\n') != std::string::npos; };
  ASSERT_TRUE(KeepTheDataLineChanging(velmo, reported))
      << "the window stopped showing the mouse, and said nothing: " << errors;
  EXPECT_EQ(errors.substr(0, errors.find('\n') + 1),
            "velmo: cannot write the log to standard output: its reader fell 16 KiB behind; the "
            "log stops here\n");
  // It still answers the keyboard, and lets the pointer go.
  velmo.Key("Return");
  EXPECT_TRUE(velmo.WaitUntil(
      [&] { return velmo.Control("CreateDeviceButton").caption == "&Create Device"; }));
  EXPECT_TRUE(velmo.WaitUntil([&] { return PointerGrabbable(velmo.XDisplay()); }));
  // The end waits a bounded time for the reader, and says nothing more.
  velmo.Key("x", "Alt_L");
  EXPECT_EQ(velmo.WaitForExit(), 0);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

// More lines than the pipe holds, read only once the window is closing: the end waits for them.
TEST(StalledLogTest, LinesQueuedAtTheEndAreWrittenOnceTheReaderTakesThem) {
  const TXServer server;
  TVelmo velmo(server, {"--log", "-"}, TStandardOutput::Unread);
  OpenExclusiveDevice(velmo);
  int changes = 0;
  ASSERT_TRUE(KeepTheDataLineChanging(velmo, [&] { return ++changes > 200; }));
  velmo.Key("Return");
  ASSERT_TRUE(velmo.WaitUntil(
      [&] { return velmo.Control("CreateDeviceButton").caption == "&Create Device"; }));
  velmo.Key("x", "Alt_L");
  const std::string log = ReadSlowlyToTheEnd(velmo.Process().UnreadFd());
  EXPECT_EQ(velmo.WaitForExit(), 0);
  EXPECT_EQ(velmo.Process().Errors(), "");
  EXPECT_GT(log.size(), 3 * 4096u);
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = log.find('\n', start)) != std::string::npos;
       start = end + 1) {
    const auto line = ParseLogLine(std::string_view(log).substr(start, end - start));
    ASSERT_TRUE(line) << log.substr(start, end - start);
    lines.push_back(line->text);
  }
  EXPECT_EQ(log.back(), '\n');
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), kNoDevicePrompt);
}

}  // namespace
}  // namespace linux_e2e
