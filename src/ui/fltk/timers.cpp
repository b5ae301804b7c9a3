#include "ui/fltk/timers.h"

#include <FL/Fl.H>

#include "ui/message.h"

namespace ui::fltk {

TTimers::~TTimers() {
  KillAll();
}

void TTimers::KillAll() {
  for (const auto& [id, timer] : running_) Fl::remove_timeout(&Tick, timer.get());
  running_.clear();
}

void TTimers::Set(unsigned id, unsigned milliseconds) {
  Kill(id);
  auto timer = std::make_unique<TTimer>(TTimer{this, id, milliseconds / 1000.0});
  Fl::add_timeout(timer->seconds, &Tick, timer.get());
  running_[id] = std::move(timer);
}

void TTimers::Kill(unsigned id) {
  const auto timer = running_.find(id);
  if (timer == running_.end()) return;
  Fl::remove_timeout(&Tick, timer->second.get());
  running_.erase(timer);
}

void TTimers::Tick(void* data) {
  auto* timer = static_cast<TTimer*>(data);
  // Scheduled from the due time, so that the period does not drift; and before the message,
  // whose handler may kill this very timer.
  Fl::repeat_timeout(timer->seconds, &Tick, timer);
  TForm& form = timer->owner->form_;
  form.Deliver({WmTimer, timer->id, 0});
}

}  // namespace ui::fltk
