// Which raw events count as movement. Apart from the server: Xvfb has no absolute device to
// show, its pointers are all relative.
#include <gtest/gtest.h>

#include <vector>

#include "dinput/x11/raw_event.h"

namespace x11_test {
namespace {

using dinput::x11::Motion;

struct Valuator {
  int number;
  int mode;
};

struct DeviceCase {
  const char* name;
  // The device's valuator classes. The test puts a button class ahead of them, so an empty list
  // still leaves the device with one class.
  std::vector<Valuator> valuators;
  bool absolute;
};

class DeviceTest : public testing::TestWithParam<DeviceCase> {};

// The device is absolute as soon as valuator 0 or 1 is, and the modes of higher valuators are
// ignored.
TEST_P(DeviceTest, MovesAbsolutely) {
  std::vector<XIValuatorClassInfo> valuators;
  for (const Valuator& v : GetParam().valuators) {
    XIValuatorClassInfo info{};
    info.type = XIValuatorClass;
    info.number = v.number;
    info.mode = v.mode;
    valuators.push_back(info);
  }
  // A class of another type comes first, so the valuators are found only by checking each class's
  // type, not by taking the first entries.
  XIButtonClassInfo buttons{};
  buttons.type = XIButtonClass;
  std::vector<XIAnyClassInfo*> classes{reinterpret_cast<XIAnyClassInfo*>(&buttons)};
  // Pointers are taken only now that the vector is full: an earlier push_back could have moved the
  // elements and left them dangling.
  for (auto& valuator : valuators) classes.push_back(reinterpret_cast<XIAnyClassInfo*>(&valuator));
  XIDeviceInfo device{};
  device.classes = classes.data();
  device.num_classes = static_cast<int>(classes.size());
  EXPECT_EQ(dinput::x11::MovesAbsolutely(device), GetParam().absolute);
}

constexpr int R = XIModeRelative;
constexpr int A = XIModeAbsolute;

INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceTest,
    testing::Values(DeviceCase{"mouse", {{0, R}, {1, R}}, false},
                    DeviceCase{"tablet", {{0, A}, {1, A}}, true},
                    DeviceCase{"absoluteYOnly", {{0, R}, {1, A}}, true},
                    // A pressure or scroll axis does not make the pointer absolute.
                    DeviceCase{"mouseWithAbsoluteThirdAxis", {{0, R}, {1, R}, {2, A}}, false},
                    DeviceCase{"noValuators", {}, false}),
    [](const auto& named) { return named.param.name; });

struct EventCase {
  const char* name;
  // Valuator numbers must stay below 16, the number of bits in the test's two-byte mask.
  std::vector<int> valuators;  // set in the event's mask
  std::vector<double> raw;     // their raw values, in valuator order
  bool moves;
  // Compared only if moves is true.
  Motion motion;
};

class RawMotionTest : public testing::TestWithParam<EventCase> {};

// Raw values are packed, one for each bit set in the mask, so an entry's index is not its valuator
// number. With valuators 0 and 3 and values -2 and 15, the 15 belongs to valuator 3 and dy must be
// 0. With valuator 1 alone, the first entry is y.
TEST_P(RawMotionTest, Reads) {
  const EventCase& c = GetParam();
  unsigned char mask[2] = {};
  for (int valuator : c.valuators) XISetMask(mask, valuator);
  // Copied because the event takes a pointer to non-const values and the case is const.
  std::vector<double> raw = c.raw;
  // The processed values differ, to show they are not the ones read.
  std::vector<double> processed(raw.size(), 1000);
  XIRawEvent event{};
  event.valuators.mask_len = sizeof mask;
  event.valuators.mask = mask;
  event.valuators.values = processed.data();
  event.raw_values = raw.data();

  // Starts at values no case expects, so an axis missing from the event must be set to 0 rather
  // than left alone: yOnly would otherwise show dx as 99.
  Motion motion{99, 99};
  EXPECT_EQ(dinput::x11::RawMotion(event, motion), c.moves);
  if (c.moves) {
    EXPECT_EQ(motion.dx, c.motion.dx);
    EXPECT_EQ(motion.dy, c.motion.dy);
  }
}

INSTANTIATE_TEST_SUITE_P(Events, RawMotionTest,
                         testing::Values(EventCase{"bothAxes", {0, 1}, {7, -3}, true, {7, -3}},
                                         EventCase{"yOnly", {1}, {4.5}, true, {0, 4.5}},
                                         EventCase{
                                             "xAndAScrollAxis", {0, 3}, {-2, 15}, true, {-2, 0}},
                                         EventCase{"scrollOnly", {2, 3}, {1, 1}, false, {}}),
                         [](const auto& named) { return named.param.name; });

// The scroll valuator read is the vertical one the server makes buttons 4 and 5 from; a
// device's own buttons stand for one it makes none from.
TEST(ScrollTest, ReadsTheVerticalValuatorInNotchesAwayFromTheUser) {
  struct Case {
    const char* name;
    int type;
    int flags;
    double increment;
    int valuator;  // the one the motion moves
    double value;
    double notches;
  } const cases[] = {
      {"toward the user", XIScrollTypeVertical, XIScrollFlagPreferred, 1, 3, 1, -1},
      {"part of a notch", XIScrollTypeVertical, 0, 1, 3, 0.3, -0.3},
      {"a wheel counted in degrees", XIScrollTypeVertical, 0, 15, 3, -30, 2},
      {"inverted", XIScrollTypeVertical, 0, -1, 3, 1, 1},
      {"another valuator moves", XIScrollTypeVertical, 0, 1, 2, 1, 0},
      {"horizontal", XIScrollTypeHorizontal, 0, 1, 3, 1, 0},
      {"with buttons of its own", XIScrollTypeVertical, XIScrollFlagNoEmulation, 1, 3, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XIScrollClassInfo scroll{};
    scroll.type = XIScrollClass;
    scroll.number = 3;
    scroll.scroll_type = c.type;
    scroll.increment = c.increment;
    scroll.flags = c.flags;
    XIAnyClassInfo* classes[] = {reinterpret_cast<XIAnyClassInfo*>(&scroll)};
    XIDeviceInfo device{};
    device.classes = classes;
    device.num_classes = 1;

    unsigned char mask[1] = {};
    XISetMask(mask, c.valuator);
    double value = c.value;
    XIRawEvent event{};
    event.valuators.mask_len = sizeof mask;
    event.valuators.mask = mask;
    event.raw_values = &value;
    EXPECT_DOUBLE_EQ(dinput::x11::RawScroll(event, dinput::x11::AxesOf(device)), c.notches);
  }
}

// The range includes both its ends: 0 to 32767 is 32768 steps, so 16384 lands on 16384 * 1024 /
// 32768 = 512 exactly. Dividing by 32767 would miss it. From an offset, (1512 - 1000) * 1024 /
// 1024 is 512 too. A maximum below the minimum means there is no range, and the value passes
// through unchanged.
TEST(ToScreenTest, SpreadsAnAbsoluteAxisRangeOverTheScreen) {
  struct Case {
    const char* name;
    bool absolute;
    double min, max, value;
    double pixel;
  } const cases[] = {
      {"tablet, middle", true, 0, 32767, 16384, 512},
      {"tablet, start", true, 0, 32767, 0, 0},
      {"range from an offset", true, 1000, 2023, 1512, 512},
      {"absolute, no range: screen pixels", true, 0, -1, 350, 350},
      {"relative: screen pixels", false, 0, 32767, 350, 350},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dinput::x11::Axes axes;
    axes.absolute = c.absolute;
    // Only axis 0 is filled in, the one ToScreen is asked about below.
    axes.min[0] = c.min;
    axes.max[0] = c.max;
    EXPECT_DOUBLE_EQ(dinput::x11::ToScreen(axes, 0, c.value, 1024), c.pixel);
  }
}

}  // namespace
}  // namespace x11_test
