/*
 * Appends one control's line to the caller's string, keeping what is already there, so that calls
 * in a row build the whole text.
 */
#include "ui/fltk/published_state.h"

namespace ui::fltk {
namespace {

// The backslash is doubled so that a caption holding a backslash and an n differs from one holding
// a line feed.
void AppendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        out += c;
    }
  }
}

}  // namespace

void AppendPublishedLine(std::string& out, const TPublishedControl& control) {
  out += control.Name;
  out += '\t';
  out += std::to_string(control.Box.Left) + ',' + std::to_string(control.Box.Top) + ',' +
         std::to_string(control.Box.Width) + ',' + std::to_string(control.Box.Height);
  out += control.Enabled ? "\t1" : "\t0";
  // Carries the tabs on both sides of the flag.
  out += control.Focused ? "\t1\t" : "\t0\t";
  out += std::to_string(control.ItemIndex);
  out += '\t';
  AppendEscaped(out, control.Caption);
  out += '\n';
}

}  // namespace ui::fltk
