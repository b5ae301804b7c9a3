#include "x11/keyboard_focus.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace {

using x11::TKeyboardFocus;
using TFocus = TKeyboardFocus::TFocus;

// The mode and detail tell a real change from a grab or a move within the window. The focus flag
// matters for EnterNotify and LeaveNotify and stays false for focus events.
struct Event {
  int type;
  int mode;
  int detail;
  bool focus = false;  // of a crossing
};

// focus and pointerInside are the state before the events, hasKeyboard the answer after them.
struct Case {
  const char* name;
  TFocus focus;
  bool pointerInside;
  std::vector<Event> events;
  bool hasKeyboard;
};

// Where an event must be ignored, the start is chosen so that acting on it would flip the answer:
// "from a child" starts Elsewhere and must stay without the keyboard despite its FocusIn. The two
// "unseen" cases start from outdated focus knowledge, which the crossing's own flag must override.
// In "to the window, then the pointer leaves", FocusIn moves the focus from above the window onto
// it, so the later LeaveNotify no longer takes the keyboard away.
TEST(KeyboardFocusTest, FollowsTheFocusAndThePointerWhereTheFocusFollowsIt) {
  const Case cases[] = {
      {"at rest: focused", TFocus::OnWindow, false, {}, true},
      {"at rest: focus elsewhere", TFocus::Elsewhere, true, {}, false},
      {"at rest: PointerRoot, pointer inside", TFocus::AboveWindow, true, {}, true},
      {"at rest: PointerRoot, pointer outside", TFocus::AboveWindow, false, {}, false},
      // A window manager hands the focus over.
      {"gained", TFocus::Elsewhere, false, {{FocusIn, NotifyNormal, NotifyNonlinear}}, true},
      {"gained from a child's parent",
       TFocus::Elsewhere,
       false,
       {{FocusIn, NotifyNormal, NotifyAncestor}},
       true},
      {"gained while grabbed",
       TFocus::Elsewhere,
       false,
       {{FocusIn, NotifyWhileGrabbed, NotifyNonlinear}},
       true},
      {"lost", TFocus::OnWindow, true, {{FocusOut, NotifyNormal, NotifyNonlinear}}, false},
      {"lost to an ancestor",
       TFocus::OnWindow,
       false,
       {{FocusOut, NotifyNormal, NotifyAncestor}},
       false},
      {"lost from a child",
       TFocus::OnWindow,
       false,
       {{FocusOut, NotifyNormal, NotifyNonlinearVirtual}},
       false},
      // Inside the window, or a keyboard grab: no change.
      {"to a child", TFocus::OnWindow, false, {{FocusOut, NotifyNormal, NotifyInferior}}, true},
      {"from a child", TFocus::Elsewhere, false, {{FocusIn, NotifyNormal, NotifyInferior}}, false},
      {"keyboard grab starts",
       TFocus::OnWindow,
       false,
       {{FocusOut, NotifyGrab, NotifyNonlinear}},
       true},
      {"keyboard grab ends",
       TFocus::Elsewhere,
       false,
       {{FocusIn, NotifyUngrab, NotifyNonlinear}},
       false},
      {"not a focus event",
       TFocus::Elsewhere,
       false,
       {{KeyPress, NotifyNormal, NotifyNonlinear}},
       false},
      // The pointer crossing counts only where the focus follows it.
      {"focused: the pointer leaves",
       TFocus::OnWindow,
       true,
       {{LeaveNotify, NotifyNormal, NotifyNonlinear, true}},
       true},
      {"PointerRoot: the pointer leaves",
       TFocus::AboveWindow,
       true,
       {{LeaveNotify, NotifyNormal, NotifyNonlinear, true}},
       false},
      {"PointerRoot: the pointer goes into a child",
       TFocus::AboveWindow,
       true,
       {{LeaveNotify, NotifyNormal, NotifyInferior, true}},
       true},
      {"PointerRoot: the pointer comes back",
       TFocus::AboveWindow,
       false,
       {{EnterNotify, NotifyNormal, NotifyNonlinear, true}},
       true},
      {"the focus became PointerRoot unseen: the pointer enters",
       TFocus::Elsewhere,
       false,
       {{EnterNotify, NotifyNormal, NotifyNonlinear, true}},
       true},
      {"focus elsewhere: the pointer enters",
       TFocus::Elsewhere,
       false,
       {{EnterNotify, NotifyNormal, NotifyNonlinear, false}},
       false},
      {"the focus left PointerRoot unseen: the pointer comes back",
       TFocus::AboveWindow,
       false,
       {{EnterNotify, NotifyNormal, NotifyNonlinear, false}},
       false},
      {"a pointer grab starts",
       TFocus::AboveWindow,
       true,
       {{LeaveNotify, NotifyGrab, NotifyNonlinear, true}},
       true},
      // The focus moves to PointerRoot and away while the pointer is inside.
      {"from the window to PointerRoot",
       TFocus::OnWindow,
       true,
       {{FocusOut, NotifyNormal, NotifyNonlinear}, {FocusIn, NotifyNormal, NotifyPointer}},
       true},
      {"from PointerRoot to another window",
       TFocus::AboveWindow,
       true,
       {{FocusOut, NotifyNormal, NotifyPointer}},
       false},
      {"from PointerRoot to the window",
       TFocus::AboveWindow,
       true,
       {{FocusOut, NotifyNormal, NotifyPointer}, {FocusIn, NotifyNormal, NotifyNonlinear}},
       true},
      {"to the window, then the pointer leaves",
       TFocus::AboveWindow,
       true,
       {{FocusIn, NotifyNormal, NotifyNonlinear},
        {LeaveNotify, NotifyNormal, NotifyNonlinear, true}},
       true},
  };
  for (const Case& c : cases) {
    // Puts the case name into a failure message, since the cases share one assertion.
    SCOPED_TRACE(c.name);
    // A fresh object per case, so no state carries over from the case before.
    TKeyboardFocus focus;
    focus.Reset(c.focus, c.pointerInside);
    for (const Event& e : c.events) {
      // Both handlers get the event whatever its type, so each must ignore the types meant for the
      // other. A LeaveNotify passed to FocusChange must change nothing, as must a FocusIn passed
      // to Crossing.
      focus.FocusChange(e.type, e.mode, e.detail);
      focus.Crossing(e.type, e.mode, e.detail, e.focus);
    }
    // Does not stop the test on a mismatch, so the remaining cases still run.
    EXPECT_EQ(focus.HasKeyboard(), c.hasKeyboard);
  }
}

// Every event that moves the keyboard as the server sends it; the same sent by another client.
TEST(KeyboardFocusTest, TakesNoWordOfAnotherClient) {
  const struct {
    const char* name;
    TFocus focus;
    bool pointerInside;
    int type;
  } cases[] = {
      {"focus lost", TFocus::OnWindow, true, FocusOut},
      {"focus gained", TFocus::Elsewhere, false, FocusIn},
      {"the pointer leaves under PointerRoot", TFocus::AboveWindow, true, LeaveNotify},
      {"the pointer enters under PointerRoot", TFocus::AboveWindow, false, EnterNotify},
  };
  for (const auto& c : cases) {
    for (const bool forged : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (forged ? ", forged" : ""));
      XEvent event{};
      if (c.type == FocusIn || c.type == FocusOut)
        event.xfocus = {c.type, 0, forged, nullptr, 0, NotifyNormal, NotifyNonlinear};
      else
        event.xcrossing = {c.type, 0, forged,       nullptr,         0,    0,    0, 0, 0, 0,
                           0,      0, NotifyNormal, NotifyNonlinear, True, True, 0};
      TKeyboardFocus focus;
      focus.Reset(c.focus, c.pointerInside);
      const bool had = focus.HasKeyboard();
      EXPECT_EQ(focus.Follow(event), !forged);
      EXPECT_EQ(focus.HasKeyboard(), forged ? had : !had);
    }
  }
}

}  // namespace
