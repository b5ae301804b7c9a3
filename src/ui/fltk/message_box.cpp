/*
 * Builds a window on the stack and runs its own event loop until that window is hidden, so the
 * call blocks its caller while FLTK goes on serving other windows and timers. The text is measured
 * first, because the box's size and the places of the icon and the button all follow from it. The
 * button's callback and the window's both only hide the box, which ends the loop; the box then
 * deletes its children as it goes out of scope.
 */
#include "ui/fltk/message_box.h"

#include <algorithm>

#include "ui/fltk/pointer_motion.h"
#include "ui/fltk/push_button.h"
#include "ui/fltk/text_block.h"

// After ui's headers: X's define a macro None, which ui uses as a name.
#include <FL/Fl.H>
#include <FL/fl_draw.H>

namespace ui::fltk {
namespace {

// Windows' stop sign: a white cross on a red disc.
class TErrorIcon final : public Fl_Widget {
 public:
  TErrorIcon(int x, int y, int size) : Fl_Widget(x, y, size, size) {}

  void draw() override {
    fl_color(fl_rgb_color(200, 0, 0));
    fl_pie(x(), y(), w(), h(), 0, 360);
    fl_color(FL_WHITE);
    fl_line_style(FL_SOLID | FL_CAP_ROUND, std::max(2, w() / 8));
    // At size 32 the inset is 9, so the cross runs from 9 to 23 with strokes 4 wide.
    const int inset = w() * 3 / 10;
    fl_line(x() + inset, y() + inset, x() + w() - inset, y() + h() - inset);
    fl_line(x() + w() - inset, y() + inset, x() + inset, y() + h() - inset);
    // The line style is global to FLTK's drawing and would carry over to the next widget.
    fl_line_style(0);
  }
};

// Enter, Space and Escape all answer the one button, as in a Windows box.
class TOkButton final : public TPushButton {
 public:
  explicit TOkButton(const TFont& font) : TPushButton(font) { label("OK"); }

  int handle(int event) override {
    if ((event == FL_KEYBOARD || event == FL_SHORTCUT) && Fl::event_key() == FL_Escape) {
      do_callback();
      return 1;
    }
    return TPushButton::handle(event);
  }
};

}  // namespace

void RunMessageBox(const TMessageBoxSpec& spec, Fl_Window& owner, const TScale& scale,
                   const TFont& font) {
  // Windows' box metrics at 96 dpi.
  const int margin = scale(12);
  const int iconSize = spec.Icon == TMessageIcon::Error ? scale(32) : 0;
  const int iconGap = iconSize ? scale(12) : 0;
  const int buttonWidth = scale(75);
  const int buttonHeight = scale(23);

  // A new widget joins the current group; with none, the text stays free until the box exists.
  Fl_Group::current(nullptr);
  auto* text = new TTextBlock(font);
  text->copy_label(spec.Text.c_str());
  text->FitToText();
  const int textWidth = text->w();
  const int textHeight = text->h();
  const int contentHeight = std::max(textHeight, iconSize);
  // At 96 dpi a text 40 wide without icon needs 64, so the button's 75 + 24 = 99 wins.
  const int width =
      std::max(margin + iconSize + iconGap + textWidth + margin, buttonWidth + 2 * margin);
  const int height = margin + contentHeight + margin + buttonHeight + margin;

  Fl_Window box(width, height);
  box.copy_label(spec.Caption.c_str());
  // The window's constructor made it the current group, so the icon and the button add themselves.
  if (iconSize) new TErrorIcon(margin, margin, iconSize);
  box.add(text);
  text->position(margin + iconSize + iconGap, margin + (contentHeight - textHeight) / 2);
  auto* ok = new TOkButton(font);
  ok->resize((width - buttonWidth) / 2, height - margin - buttonHeight, buttonWidth, buttonHeight);
  ok->callback([](Fl_Widget* button, void*) { button->window()->hide(); });
  box.end();
  // The close box answers as OK does.
  box.callback([](Fl_Widget* window, void*) { window->hide(); });
  box.size_range(width, height, width, height);
  box.set_modal();
  box.position(owner.x() + (owner.w() - width) / 2, owner.y() + (owner.h() - height) / 2);
  box.show();
  // Only after show(), since the X window must exist for its event selection to be changed.
  SelectMotionOnlyWhileDragging(box);
  ok->take_focus();
  while (box.shown()) Fl::wait();
}

}  // namespace ui::fltk
