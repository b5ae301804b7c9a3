// Where the platform calls back into the program (a window procedure, a callback), no exception
// may unwind into the platform's own frames: through user32 that is undefined on 64-bit Windows
// and ends the process on the spot on 32-bit. The guard stops it there; the form the call was for
// then ends as if it had been closed, through its OnDestroy, and the run reports the failure.
//
// The one place that knows about exceptions: built without them nothing can throw, and the guard
// is the call itself.
#pragma once

#include "ui/form.h"

namespace ui {

template <class Result, class Body>
Result Guarded(TForm& form, Result fallback, Body&& body) noexcept {
#if defined(__cpp_exceptions)
  try {
    return body();
  } catch (...) {
    form.EndAfterFailure();
    return fallback;
  }
#else
  static_cast<void>(form);
  static_cast<void>(fallback);
  return body();
#endif
}

}  // namespace ui
