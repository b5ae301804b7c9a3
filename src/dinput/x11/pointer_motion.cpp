#include "dinput/x11/pointer_motion.h"

#include <algorithm>

namespace dinput::x11 {

void PointerMotion::Start() {
  holding_ = false;
  places_.clear();
}

PointerMotion::Point PointerMotion::Box::Clamp(const Point& point) const {
  return {std::clamp(point.x, left, right), std::clamp(point.y, top, bottom)};
}

void PointerMotion::Bound(const Box& screen, std::optional<Box> confinement) {
  screen_ = screen;
  confinement_ = confinement;
}

void PointerMotion::Place(int pointer, double x, double y) {
  places_[pointer] = {x, y};
}

void PointerMotion::KeepOnly(const std::vector<int>& pointers) {
  std::erase_if(places_, [&](const auto& place) {
    return std::find(pointers.begin(), pointers.end(), place.first) == pointers.end();
  });
}

void PointerMotion::Raw(int pointer, int device, unsigned long time, const Motion& raw,
                        const Position& applied, MotionKind kind, MouseInput* input) {
  Flush(input);
  if (kind == MotionKind::Movement) {
    Move(raw.dx, raw.dy, time, input);
    return;
  }
  held_ = {pointer, device, time, raw, applied, kind};
  holding_ = true;
}

void PointerMotion::Moved(int pointer, int device, unsigned long time, const Position& reached,
                          MouseInput* input) {
  const auto known = places_.find(pointer);
  if (holding_ && held_.device == device && held_.time == time) {
    holding_ = false;
    if (known != places_.end()) {
      const Point from = known->second;
      const Point to = {reached.hasX ? reached.x : from.x, reached.hasY ? reached.y : from.y};
      if (held_.kind == MotionKind::Position || WasPosition(from, held_.applied, to))
        Move(to.x - from.x, to.y - from.y, time, input);
      else
        Move(held_.raw.dx, held_.raw.dy, time, input);
    } else if (held_.kind == MotionKind::Either) {
      // With no place to count from, only movement can be told.
      Move(held_.raw.dx, held_.raw.dy, time, input);
    }
  }
  if (known == places_.end()) {
    if (!reached.hasX || !reached.hasY) return;
    places_[pointer] = {reached.x, reached.y};
    return;
  }
  if (reached.hasX) known->second.x = reached.x;
  if (reached.hasY) known->second.y = reached.y;
}

void PointerMotion::Flush(MouseInput* input) {
  if (!holding_) return;
  holding_ = false;
  if (held_.kind == MotionKind::Either) Move(held_.raw.dx, held_.raw.dy, held_.time, input);
}

// Where the pointer went tells: a position takes it to the place the motion names, a movement
// by the amount, each as far as the screen's edge or the confinement lets it. When the place
// reached fits only one of them, that one it was. It fits both when both end at the same edge
// or corner; then a place left of or above the screen's origin, where no screen lies, can only
// be movement, and one at or beyond it counts as a position: a remote desktop pushing the
// pointer into a corner sends the same as a movement larger than the window, and is by far the
// more common. When no bounds explain it (another client's confinement, a pointer barrier),
// it counts as movement.
bool PointerMotion::WasPosition(const Point& from, const Position& applied,
                                const Point& reached) const {
  const Point target = {applied.hasX ? applied.x : from.x, applied.hasY ? applied.y : from.y};
  const Point moved = {from.x + (applied.hasX ? applied.x : 0),
                       from.y + (applied.hasY ? applied.y : 0)};
  for (const Box* box : {confinement_ ? &*confinement_ : nullptr, &screen_}) {
    if (!box) continue;
    const bool position = box->Clamp(target) == reached;
    const bool movement = box->Clamp(moved) == reached;
    if (position && movement) return target.x >= 0 && target.y >= 0;
    if (position || movement) return position;
  }
  return false;
}

void PointerMotion::Move(double dx, double dy, unsigned long time, MouseInput* input) {
  if (input && (dx != 0 || dy != 0)) input->Motion(dx, dy, static_cast<DWORD>(time));
}

}  // namespace dinput::x11
