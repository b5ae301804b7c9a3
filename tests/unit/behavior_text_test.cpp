/*
 * Checks the text that BehaviorText composes for all eight settings of its three flags. The
 * paragraphs are built once as constants, and each row joins those it expects in a fixed order:
 * foreground or background, exclusive or not, data style, reading rate. The one test body runs for
 * each row and compares the whole text, so every blank, '\r' and '\n' counts.
 */
#include "window/behavior_text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

namespace velmo {
namespace {

// The paragraphs are kept as the pieces they were written in, so that a mistyped line break or
// blank shows up against the piece it belongs to rather than somewhere in a 1 KB string.
std::string Join(std::initializer_list<std::string_view> pieces) {
  // Nothing is put between the pieces, so each must bring its own blanks and line breaks.
  std::string text;
  for (std::string_view piece : pieces) text += piece;
  return text;
}

// Ends in two line breaks and a lone '\r', after which the next paragraph starts directly. The
// breaks inside the sentences sit at the start or in the middle of a piece, so look for them there
// when a row fails.
const std::string kForeground = Join({
    "Foreground cooperative level means that the application has access to data only when in the "
    "\r\nforeground or, in other words, has the input focus. If the application moves to the "
    "background, \r\nthe device is automatically unacquired, or made unavailable.\r\n\r",
});

// Ends in one line break and a lone '\r', one break fewer than the foreground paragraph. The two
// endings are not interchangeable.
const std::string kBackground = Join({
    "Background cooperative level really means \r\nforeground and background. A device with a "
    "background cooperative level can be acquired \r\nand used by an application at any "
    "time.\r\n\r",
});

// The two blanks after "click on" are part of the expected text. Tidying them here would make both
// exclusive foreground rows fail.
const std::string kExclusive = Join({
    "Exclusive mode prevents other applications from ",
    "\r\n",
    "also acquiring the device exclusively. The fact ",
    "that your application is using a device at the ",
    "\r\n",
    "exclusive level does not mean that other ",
    "applications cannot get data from the device. ",
    "\r\n",
    "Windows itself requires exclusive access to the ",
    "mouse because mouse events such as a click on  ",
    "\r\n",
    "an inactive window could force an application ",
    "to unacquire the device, with potentially harmful ",
    "\r\n",
    "results, such as a loss of data from the input ",
    "buffer. Therefore, when an application has ",
    "\r\n",
    "exclusive access to the mouse, Windows is not ",
    "allowed any access at all. No mouse messages are ",
    "\r\n",
    "generated. A further side effect is that the ",
    "cursor disappears. When accessing the menu, the sample ",
    "\r\n",
    "releases the mouse so the mouse is displayed again.",
    "\r\n\r",
});

// The blank after "mode." and the two line breaks before the lone '\r' all count. The exclusive
// paragraph has just one break at that place.
const std::string kNonexclusive = Join({
    "Nonexclusive mode means that other applications ",
    "can acquire device in exclusive or nonexclusive ",
    "\r\n",
    "mode. ",
    "\r\n",
    "\r\n\r",
});

// Ends in a plain line break without the lone '\r' of the paragraphs before it, so the rate
// paragraph starts on the very next line.
const std::string kImmediate = Join({
    "Immediate data is a snapshot of the current ",
    "\r\n",
    "state of a device. It provides no data about ",
    "what has happened with the device since the ",
    "\r\n",
    "last call, apart from implicit information that ",
    "you can derive by comparing the current state with ",
    "\r\n",
    "the last one. Events in between calls are lost.",
    "\r\n",
});

// Takes the place of the immediate paragraph when that flag is false, and ends the same way.
const std::string kBuffered = Join({
    "Buffered data is a record of events that are stored ",
    "\r\n",
    "until an application retrieves them. With buffered ",
    "data, events are stored until you are ready to deal ",
    "\r\n",
    "with them. If the buffer overflows, new data is lost.",
    "\r\n",
});

// The last paragraph in the six rows that are not refused; their text ends with its line break.
const std::string kRate = Join({
    "The sample will read the mouse 12 times a second. ",
    "\r\n",
    "Typically an application would poll the mouse ",
    "much faster than this, but this slow rate is simply ",
    "\r\n",
    "for the purposes of demonstration.",
    "\r\n",
});

// The ending is '\n' followed by two '\r', an order none of the other paragraphs has. This
// sentence is the whole text of its rows, without even the rate paragraph.
const std::string kSecurity =
    "For security reasons, background exclusive mouse access is not allowed.\n\r\r";

// The rows fill this in by position. The three flags stand in the order in which the test passes
// them to BehaviorText, and since all are bool, a swapped pair would still compile.
struct Combination {
  // Becomes the last part of the test's name, so it must be unique among the rows and hold only
  // letters, digits and underscores, as GoogleTest demands.
  const char* name;
  bool exclusive;
  bool foreground;
  bool immediate;
  std::string expected;
};

// Without this a failing row is reported as a dump of the struct's bytes.
void PrintTo(const Combination& c, std::ostream* os) {
  *os << c.name;
}

// Holds no state; it only ties the test to its type of row.
class BehaviorTextTest : public testing::TestWithParam<Combination> {};

TEST_P(BehaviorTextTest, ComposesParagraphsForSettings) {
  const Combination& c = GetParam();
  // Compares the full length, so a paragraph too many at the end fails just as a missing one does.
  EXPECT_EQ(BehaviorText(c.exclusive, c.foreground, c.immediate).View(), c.expected);
}

// Background exclusive access is refused by DirectInput, so the data style must not leak into
// the text: both of those rows carry the bare security sentence.
INSTANTIATE_TEST_SUITE_P(
    AllSettings, BehaviorTextTest,
    testing::Values(Combination{"ExclusiveForegroundImmediate", true, true, true,
                                kForeground + kExclusive + kImmediate + kRate},
                    Combination{"ExclusiveForegroundBuffered", true, true, false,
                                kForeground + kExclusive + kBuffered + kRate},
                    Combination{"ExclusiveBackgroundImmediate", true, false, true, kSecurity},
                    Combination{"ExclusiveBackgroundBuffered", true, false, false, kSecurity},
                    Combination{"NonexclusiveForegroundImmediate", false, true, true,
                                kForeground + kNonexclusive + kImmediate + kRate},
                    Combination{"NonexclusiveForegroundBuffered", false, true, false,
                                kForeground + kNonexclusive + kBuffered + kRate},
                    Combination{"NonexclusiveBackgroundImmediate", false, false, true,
                                kBackground + kNonexclusive + kImmediate + kRate},
                    Combination{"NonexclusiveBackgroundBuffered", false, false, false,
                                kBackground + kNonexclusive + kBuffered + kRate}),
    [](const testing::TestParamInfo<Combination>& param_info) {
      // Without this function GoogleTest would number the rows, and a failing one could not be
      // picked by its settings.
      return std::string(param_info.param.name);
    });

}  // namespace
}  // namespace velmo
