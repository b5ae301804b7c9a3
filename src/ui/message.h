#pragma once

#include <cstdint>

namespace ui {

// A window message as the platform delivers it; the numbers are the platform's own.
struct TMessage {
  unsigned Msg;
  std::uintptr_t WParam;
  std::intptr_t LParam;
};

inline constexpr unsigned WmTimer = 0x0113;

enum class TMessageIcon { None, Error };

}  // namespace ui
