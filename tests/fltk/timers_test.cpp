#include <gtest/gtest.h>

#include <FL/Fl.H>

#include <chrono>
#include <functional>
#include <vector>

#include "ui/fltk/timers.h"
#include "ui/form.h"
#include "ui/message.h"

namespace {

// FLTK's timeouts run without a display; the form is a bare one on the headless backend.
class TimersTest : public ::testing::Test {
 protected:
  TimersTest() : form(ui::TFormSpec{"timers", 0, 0, 10, 10, "", -11, {}}), timers(form) {
    form.BindMessage(ui::WmTimer, ui::Bind<&TimersTest::Tick>(*this));
  }

  void Tick(const ui::TMessage& message) {
    ticks.push_back(static_cast<unsigned>(message.WParam));
    if (onTick) onTick();
  }

  // Serves FLTK's loop until the condition holds or a generous deadline has passed.
  bool ServeUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds within = std::chrono::seconds(1)) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!done() && std::chrono::steady_clock::now() < deadline) Fl::wait(0.01);
    return done();
  }

  void Serve(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) Fl::wait(0.005);
  }

  ui::TForm form;
  ui::fltk::TTimers timers;
  std::vector<unsigned> ticks;
  std::function<void()> onTick;
};

TEST_F(TimersTest, TicksReachTheFormAsTimerMessagesUntilKilled) {
  timers.Set(7, 1);
  ASSERT_TRUE(ServeUntil([&] { return ticks.size() >= 3; }));
  for (unsigned id : ticks) EXPECT_EQ(id, 7u);
  timers.Kill(7);
  const std::size_t seen = ticks.size();
  Serve(30);
  EXPECT_EQ(ticks.size(), seen);
}

TEST_F(TimersTest, SettingAnIdAgainRestartsItRatherThanAddingOne) {
  timers.Set(0, 1000);
  timers.Set(0, 1000);
  ASSERT_TRUE(ServeUntil([&] { return ticks.size() >= 1; }, std::chrono::seconds(3)));
  // A second timer would be due at the same moment; the restarted one is not due again for
  // most of its period, however late a loaded machine delivered the first tick.
  Serve(50);
  EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(TimersTest, AHandlerMayKillTheTimerThatTicked) {
  onTick = [&] { timers.Kill(0); };
  timers.Set(0, 1);
  timers.Set(1, 1);
  ASSERT_TRUE(ServeUntil([&] {
    int ofOne = 0;
    for (unsigned id : ticks) ofOne += id == 1;
    return ofOne >= 1;
  }));
  onTick = nullptr;
  Serve(30);
  int ofZero = 0;
  for (unsigned id : ticks) ofZero += id == 0;
  EXPECT_EQ(ofZero, 1);
}

TEST_F(TimersTest, KillAllStopsEveryTimer) {
  timers.Set(0, 1);
  timers.Set(1, 1);
  timers.KillAll();
  Serve(30);
  EXPECT_TRUE(ticks.empty());
}

}  // namespace
