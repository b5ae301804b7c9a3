#include "ui/win32/stacking.h"

#include <windows.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "ui/win32/native_control.h"

namespace ui::win32 {
namespace {

bool PaintedOnParent(const TControl& control) {
  return control.Kind() == TControlKind::Label || control.Kind() == TControlKind::Bevel;
}

}  // namespace

void StackControls(const TForm& form) {
  const auto& controls = form.Controls();
  // (band, position within the band), top first.
  std::vector<std::pair<std::pair<int, int>, const TControl*>> order;
  for (int index = 0; index < static_cast<int>(controls.size()); ++index) {
    const TControl& control = *controls[index];
    if (PaintedOnParent(control))
      order.push_back({{2, -index}, &control});
    else if (control.TabOrder() >= 0)
      order.push_back({{0, control.TabOrder()}, &control});
    else
      order.push_back({{1, index}, &control});
  }
  std::sort(order.begin(), order.end());

  std::map<HWND, HWND> lowestPlaced;  // per parent window
  for (const auto& [rank, control] : order) {
    HWND window = TNativeControl::Of(*control).Window();
    HWND& above = lowestPlaced.try_emplace(GetParent(window), HWND_TOP).first->second;
    SetWindowPos(window, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    above = window;
  }
}

}  // namespace ui::win32
