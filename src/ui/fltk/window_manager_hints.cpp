#include "ui/fltk/window_manager_hints.h"

#include <X11/X.h>
#include <X11/Xatom.h>

#include <cstddef>
#include <cstdint>

namespace ui::fltk {
namespace {

// The items of a 32-bit CARDINAL property, as the unsigned numbers they are: Xlib gives each in
// a long, sign-extended on 64-bit systems. Nothing for a property of another type or format.
std::optional<std::vector<std::uint32_t>> Cardinals(const TPropertyValue& property) {
  if (property.Type != XA_CARDINAL || property.Format != 32) return std::nullopt;
  std::vector<std::uint32_t> values;
  values.reserve(property.Items.size());
  for (const long item : property.Items) values.push_back(static_cast<std::uint32_t>(item));
  return values;
}

bool Within(std::uint64_t start, std::uint64_t size, int screenSize) {
  return start + size <= static_cast<std::uint64_t>(screenSize);
}

}  // namespace

std::optional<TRect> WorkAreaOf(const TPropertyValue& currentDesktop,
                                const TPropertyValue& workAreas, TScreenSize screen) {
  const auto areas = Cardinals(workAreas);
  // Four values a desktop: x, y, width, height.
  if (!areas || areas->empty() || areas->size() % 4 != 0) return std::nullopt;
  std::size_t desktop = 0;
  if (const auto index = Cardinals(currentDesktop);
      index && index->size() == 1 && (*index)[0] < areas->size() / 4)
    desktop = (*index)[0];
  const std::uint32_t* area = &(*areas)[desktop * 4];
  if (area[2] == 0 || area[3] == 0 || !Within(area[0], area[2], screen.Width) ||
      !Within(area[1], area[3], screen.Height))
    return std::nullopt;
  return TRect{static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
               static_cast<int>(area[3])};
}

std::optional<TFrameExtents> FrameExtentsOf(const TPropertyValue& extents, TScreenSize screen) {
  const auto borders = Cardinals(extents);
  // Left, right, top, bottom.
  if (!borders || borders->size() != 4 || !Within((*borders)[0], (*borders)[1], screen.Width) ||
      !Within((*borders)[2], (*borders)[3], screen.Height))
    return std::nullopt;
  return TFrameExtents{static_cast<int>((*borders)[0]), static_cast<int>((*borders)[1]),
                       static_cast<int>((*borders)[2]), static_cast<int>((*borders)[3])};
}

}  // namespace ui::fltk
