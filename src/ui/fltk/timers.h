// Window timers as Windows has them: each identifier ticks at its period until it is killed,
// setting it again restarts it, and every tick reaches the form as a WM_TIMER message.
#pragma once

#include <map>
#include <memory>

#include "ui/form.h"

namespace ui::fltk {

class TTimers {
 public:
  explicit TTimers(TForm& form) : form_(form) {}
  TTimers(const TTimers&) = delete;
  TTimers& operator=(const TTimers&) = delete;
  ~TTimers();

  void Set(unsigned id, unsigned milliseconds);
  void Kill(unsigned id);
  void KillAll();

 private:
  struct TTimer {
    TTimers* owner;
    unsigned id;
    double seconds;
  };
  static void Tick(void* timer);

  TForm& form_;
  std::map<unsigned, std::unique_ptr<TTimer>> running_;
};

}  // namespace ui::fltk
