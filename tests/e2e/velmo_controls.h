// The program's window as its user sees it: which control is where, and the three settings.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// Positions in the form's declaration order, which give the controls their dialog IDs.
enum TControlIndex {
  kCooperativeLevelGroup = 0,
  kDataStyleGroup = 1,
  kBehaviorBox = 2,
  kBehaviorLabel = 3,
  kDataLabel = 4,
  kDataText = 5,
  kCreateDeviceButton = 6,
  kBevel = 7,
  kExitButton = 8,
  kBackgroundGroup = 9,
  kHelpTextLabel = 10,
};

enum class TKind { RadioGroup, GroupBox, Label, Button, Bevel };

struct TDesignRect {
  int left;
  int top;
  int width;
  int height;
};

struct TExpectedControl {
  TControlIndex index;
  const char* name;
  TKind kind;
  bool inBehaviorBox;
  TDesignRect design;   // at 96 dpi; a label takes the size of its text instead
  const char* caption;  // null where the program writes the caption at run time
  std::vector<std::string> items;
};

const std::vector<TExpectedControl>& ExpectedControls();

HWND ControlOf(HWND form, TControlIndex index);
HWND RadioItemOf(HWND form, TControlIndex group, int item);

struct TSettings {
  bool exclusive;
  bool foreground;
  bool immediate;
  std::string Name() const;
};

}  // namespace e2e
