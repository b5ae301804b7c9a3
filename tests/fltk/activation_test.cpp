#include <gtest/gtest.h>

#include <X11/X.h>

#include "ui/fltk/activation.h"

namespace {

using ui::fltk::ActivationOf;
using ui::fltk::TActivation;

TEST(ActivationTest, OnlyTheFocusComingOrGoingChangesIt) {
  struct Case {
    int type;
    int mode;
    int detail;
    TActivation activation;
  } const cases[] = {
      // Another window had the focus; the window manager hands it over.
      {FocusIn, NotifyNormal, NotifyNonlinear, TActivation::Gained},
      {FocusIn, NotifyNormal, NotifyAncestor, TActivation::Gained},
      {FocusIn, NotifyWhileGrabbed, NotifyNonlinear, TActivation::Gained},
      {FocusOut, NotifyNormal, NotifyNonlinear, TActivation::Lost},
      {FocusOut, NotifyNormal, NotifyAncestor, TActivation::Lost},
      {FocusOut, NotifyNormal, NotifyNonlinearVirtual, TActivation::Lost},
      // Inside the window, or about the pointer's window: no change.
      {FocusIn, NotifyNormal, NotifyInferior, TActivation::Unchanged},
      {FocusOut, NotifyNormal, NotifyInferior, TActivation::Unchanged},
      {FocusIn, NotifyNormal, NotifyPointer, TActivation::Unchanged},
      {FocusOut, NotifyNormal, NotifyPointer, TActivation::Unchanged},
      // A keyboard grab starting and ending.
      {FocusOut, NotifyGrab, NotifyNonlinear, TActivation::Unchanged},
      {FocusIn, NotifyUngrab, NotifyNonlinear, TActivation::Unchanged},
      // Not a focus event at all.
      {KeyPress, NotifyNormal, NotifyNonlinear, TActivation::Unchanged},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ActivationOf(c.type, c.mode, c.detail), c.activation)
        << "type " << c.type << " mode " << c.mode << " detail " << c.detail;
}

}  // namespace
