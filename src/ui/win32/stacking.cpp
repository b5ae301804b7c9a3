#include "ui/win32/stacking.h"

#include <windows.h>

#include <memory>
#include <utility>

#include "ui/win32/native_control.h"

namespace ui::win32 {
namespace {

bool PaintedOnParent(const TControl& control) {
  return control.Kind() == TControlKind::Label || control.Kind() == TControlKind::Bevel;
}

// Where a control goes, top first: a band, then a position within the band.
struct TStackRank {
  int Band;
  int Position;
  const TControl* Control;

  bool operator<(const TStackRank& other) const {
    return Band != other.Band ? Band < other.Band : Position < other.Position;
  }
};

TStackRank RankOf(const TControl& control, int index) {
  if (PaintedOnParent(control)) return {2, -index, &control};
  if (control.TabOrder() >= 0) return {0, control.TabOrder(), &control};
  return {1, index, &control};
}

}  // namespace

void StackControls(const TForm& form) {
  const auto controls = form.Controls();
  const int count = static_cast<int>(controls.size());
  const std::unique_ptr<TStackRank[]> order(new TStackRank[count]);
  for (int index = 0; index < count; ++index) order[index] = RankOf(*controls[index], index);
  // A form has a dozen controls: an insertion sort orders them in a few instructions, where
  // std::sort brings in its introsort and heap sort for long ranges, a kilobyte of code.
  for (int next = 1; next < count; ++next)
    for (int k = next; k > 0 && order[k] < order[k - 1]; --k) std::swap(order[k], order[k - 1]);
  // Each window in turn goes to the bottom of its siblings, so that the first ends on top.
  for (int rank = 0; rank < count; ++rank) {
    HWND window = TNativeControl::Of(*order[rank].Control).Window();
    SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

}  // namespace ui::win32
