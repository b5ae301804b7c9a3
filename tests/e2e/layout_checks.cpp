/*
 * Compares the live window with its expected design by asking for styles, rectangles, classes and
 * texts, and records each result in the report, so one failed check does not stop the next.
 * CheckControls walks ExpectedControls(), finds each control by its index and hands it on to the
 * checks of kind, bounds, caption and radio items. Design sizes pass through Scaled before they
 * are compared, while a label is measured against the text it holds. No state is kept between
 * calls.
 */
#include "layout_checks.h"

#include <string>

#include "screen_pixels.h"
#include "text_extent.h"
#include "velmo_controls.h"
#include "wait.h"
#include "window_query.h"

namespace e2e {
namespace {

// The whole mask is compared because WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME: a test for
// non-zero would accept a window that has only a border.
bool HasAll(LONG style, LONG bits) {
  return (style & bits) == bits;
}

// The type is a number in the low bits of the style, not a set of flags, so callers must compare
// it with ==. BS_GROUPBOX, 7, and BS_AUTORADIOBUTTON, 9, share a bit and a test with & would
// confuse them.
LONG ButtonType(HWND button) {
  return StyleOf(button) & BS_TYPEMASK;
}

// Rounding may differ by a pixel once the design is scaled.
int Tolerance(int dpi) {
  // At 96 dpi Scaled returns the design value itself, so nothing is rounded and an exact match is
  // asked for.
  return dpi == 96 ? 0 : 1;
}

void CheckStyles(TReport& report, HWND form) {
  const LONG style = StyleOf(form);
  report.Check(HasAll(style, WS_CAPTION), "the window has a caption");
  report.Check(HasAll(style, WS_SYSMENU), "the window has a system menu and close box");
  report.Check(!(style & WS_THICKFRAME), "the window cannot be resized");
  report.Check(!(style & WS_MINIMIZEBOX), "the window has no minimise box");
  report.Check(!(style & WS_MAXIMIZEBOX), "the window has no maximise box");
  report.Check(HasAll(ExStyleOf(form), WS_EX_DLGMODALFRAME), "the window has a dialog frame");
}

// The title bar is plain caption, as a dialog frame's. The program's icon is what the window
// answers to WM_GETICON, which Wine cannot carry from another process ("not supported yet"), so
// that answer is not asked here.
void CheckNoCaptionIcon(TReport& report, HWND form) {
  const RECT frame = ScreenRectOf(form);
  POINT client{0, 0};
  ClientToScreen(form, &client);
  // The client's origin marks the lower end of the title bar, so the point halfway between it and
  // the frame's top is inside the caption: with the frame at 114 and the client at 140, y is 127.
  // A caption icon at this left end would answer HTSYSMENU instead.
  const POINT leftOfCaption{client.x + 4, (frame.top + client.y) / 2};
  report.Equal(HTCAPTION, Ask(form, WM_NCHITTEST, 0, MAKELPARAM(leftOfCaption.x, leftOfCaption.y)),
               "hit test at the left end of the title bar (HTCAPTION: no icon there)");
}

void CheckBounds(TReport& report, HWND control, const TExpectedControl& expected, int dpi) {
  const RECT actual = RectInParent(control);
  const std::string name = expected.name;
  const int tolerance = Tolerance(dpi);
  report.Near(Scaled(expected.design.left, dpi), actual.left, tolerance, name + " left");
  report.Near(Scaled(expected.design.top, dpi), actual.top, tolerance, name + " top");
  // The position of a label is checked like any other, but it leaves before the design's width and
  // height are compared.
  if (expected.kind == TKind::Label) {
    CheckLabelFitsText(report, control, dpi, name);
    return;
  }
  // At 120 dpi a design width of 75 becomes 94, and the tolerance of one pixel then accepts 93 to
  // 95.
  report.Near(Scaled(expected.design.width, dpi), actual.right - actual.left, tolerance,
              name + " width");
  report.Near(Scaled(expected.design.height, dpi), actual.bottom - actual.top, tolerance,
              name + " height");
}

void CheckKind(TReport& report, HWND control, const TExpectedControl& expected) {
  const std::string name = expected.name;
  switch (expected.kind) {
    case TKind::RadioGroup:
    case TKind::GroupBox:
      report.Check(IsClass(control, "Button") && ButtonType(control) == BS_GROUPBOX,
                   name + " is a group box (class " + ClassOf(control) + ")");
      break;
    case TKind::Button:
      // A push button carries BS_DEFPUSHBUTTON while it is the default one, so either type passes.
      report.Check(IsClass(control, "Button") && (ButtonType(control) == BS_PUSHBUTTON ||
                                                  ButtonType(control) == BS_DEFPUSHBUTTON),
                   name + " is a push button (class " + ClassOf(control) + ")");
      break;
    case TKind::Label: {
      const LONG type = StyleOf(control) & SS_TYPEMASK;
      // The program's own static class, whose windows keep their DCs.
      report.Check(IsClass(control, "VelmoLabel") && (type == SS_LEFT || type == SS_LEFTNOWORDWRAP),
                   name + " is a left-aligned static text (class " + ClassOf(control) + ")");
      // CS_OWNDC and CS_PARENTDC are styles of the class, not of the window, so StyleOf could not
      // show them.
      const DWORD classStyle = GetClassLongA(control, GCL_STYLE);
      report.Check((classStyle & CS_OWNDC) != 0, name + " has a DC of its own");
      report.Check((classStyle & CS_PARENTDC) == 0, name + " does not also borrow its parent's DC");
      break;
    }
    case TKind::Bevel:
      report.Check(IsClass(control, "Static"),
                   name + " is a static control (class " + ClassOf(control) + ")");
      // The edge may come from the static's own style or from an extended window style; one of the
      // three is enough.
      report.Check((StyleOf(control) & SS_SUNKEN) ||
                       (ExStyleOf(control) & (WS_EX_STATICEDGE | WS_EX_CLIENTEDGE)),
                   name + " has a sunken edge");
      break;
  }
}

// Goes through the items in order and carries the bottom of the last one along, so items that
// overlap or are out of order fail. Group and buttons are both read in screen coordinates, which
// makes the comparison independent of which window is the buttons' parent.
void CheckItems(TReport& report, HWND form, HWND group, const TExpectedControl& expected) {
  const RECT box = ScreenRectOf(group);
  LONG previousBottom = box.top;
  for (int item = 0; item < static_cast<int>(expected.items.size()); ++item) {
    const std::string name = std::string(expected.name) + " item " + std::to_string(item);
    HWND button = RadioItemOf(form, expected.index, item);
    report.Check(IsClass(button, "Button") && (ButtonType(button) == BS_AUTORADIOBUTTON ||
                                               ButtonType(button) == BS_RADIOBUTTON),
                 name + " is a radio button");
    report.Equal(expected.items[item], TextOf(button), name + " caption");
    report.Check(IsWindowVisible(button), name + " is visible");
    const RECT r = ScreenRectOf(button);
    report.Check(r.left >= box.left && r.right <= box.right && r.bottom <= box.bottom,
                 name + " lies inside its group");
    // Items may touch: a RECT's bottom lies one past its last row, so a top equal to the bottom
    // before it is no overlap.
    report.Check(r.top >= previousBottom, name + " lies below the caption or the item before it");
    previousBottom = r.bottom;
  }
}

}  // namespace

int Scaled(int designPixels, int dpi) {
  // MulDiv rounds to the nearest pixel where an integer division would cut off: 75 at 120 dpi is
  // 93.75 and gives 94, not 93.
  return MulDiv(designPixels, dpi, 96);
}

void CheckFrame(TReport& report, HWND form, int dpi) {
  report.Equal("Velmo Sample", TextOf(form), "window caption");
  const SIZE client = ClientSizeOf(form);
  // The client size gets no tolerance, unlike the controls: at 120 dpi it must be exactly 645 by
  // 590.
  report.Equal(Scaled(516, dpi), client.cx, "client width");
  report.Equal(Scaled(472, dpi), client.cy, "client height");
  CheckStyles(report, form);
  CheckNoCaptionIcon(report, form);
}

void CheckDesignPosition(TReport& report, HWND form) {
  const RECT frame = ScreenRectOf(form);
  // The position is compared as it stands, without Scaled, so these numbers are screen pixels.
  report.Equal(192, frame.left, "window left (design position, not centred)");
  report.Equal(114, frame.top, "window top (design position, not centred)");
}

void CheckControls(TReport& report, HWND form, int dpi) {
  for (const TExpectedControl& expected : ExpectedControls()) {
    const std::string name = expected.name;
    HWND control = ControlOf(form, expected.index);
    // Asking for the exact parent catches a control that lies at the right place on the screen but
    // belongs to the wrong window.
    HWND parent = expected.inBehaviorBox ? ControlOf(form, kBehaviorBox) : form;
    report.Check(GetParent(control) == parent,
                 name + (expected.inBehaviorBox ? " lies inside the behaviour box"
                                                : " is a child of the window"));
    report.Check(IsWindowVisible(control), name + " is visible");
    CheckKind(report, control, expected);
    CheckBounds(report, control, expected, dpi);
    // A null caption means that there is none to compare, and an empty list of items skips the
    // radio button checks.
    if (expected.caption) report.Equal(expected.caption, TextOf(control), name + " caption");
    if (!expected.items.empty()) CheckItems(report, form, control, expected);
  }
}

void CheckDataLineDrawn(TReport& report, HWND form) {
  HWND dataText = ControlOf(form, kDataText);
  // The text may reach the screen later than the window does, so the screen is read repeatedly,
  // with the control's rectangle taken afresh each time.
  report.Check(WaitUntil([&] { return ShowsText(ScreenRectOf(dataText)); }),
               "the data line's text is drawn on the screen");
}

void CheckLabelFitsText(TReport& report, HWND label, int dpi, std::string_view labelName) {
  // Measures the text the label holds at this moment, so a label that is about to change must have
  // settled before the call. Both sizes must match to the pixel.
  const SIZE text = TextExtent(TextOf(label), dpi);
  const RECT actual = RectInParent(label);
  const std::string name(labelName);
  report.Equal(text.cx, actual.right - actual.left, name + " width fits its text");
  report.Equal(text.cy, actual.bottom - actual.top, name + " height fits its text");
}

}  // namespace e2e
