/*
 * Builds the explanation of one choice of mouse settings by joining ready-made paragraphs in a
 * fixed order: window focus, sharing, how data is read, then the polling rate. Nothing is put
 * between the paragraphs, so each carries its own line breaks. The text lives in a fixed buffer
 * inside the returned object, and a view of it lasts only as long as that object.
 */
#include "window/behavior_text.h"

#include <algorithm>

namespace velmo {
namespace {

// The paragraphs keep their original line breaks, odd "\r\n\r" endings included.
constexpr std::string_view kForeground =
    "Foreground cooperative level means that the application has access to data only when in "
    "the \r\nforeground or, in other words, has the input focus. If the application moves to "
    "the background, \r\nthe device is automatically unacquired, or made unavailable.\r\n\r";

constexpr std::string_view kBackground =
    "Background cooperative level really means \r\nforeground and background. A device with a "
    "background cooperative level can be acquired \r\nand used by an application at any "
    "time.\r\n\r";

constexpr std::string_view kExclusive =
    "Exclusive mode prevents other applications from "
    "\r\n"
    "also acquiring the device exclusively. The fact "
    "that your application is using a device at the "
    "\r\n"
    "exclusive level does not mean that other "
    "applications cannot get data from the device. "
    "\r\n"
    "Windows itself requires exclusive access to the "
    "mouse because mouse events such as a click on  "
    "\r\n"
    "an inactive window could force an application "
    "to unacquire the device, with potentially harmful "
    "\r\n"
    "results, such as a loss of data from the input "
    "buffer. Therefore, when an application has "
    "\r\n"
    "exclusive access to the mouse, Windows is not "
    "allowed any access at all. No mouse messages are "
    "\r\n"
    "generated. A further side effect is that the "
    "cursor disappears. When accessing the menu, the sample "
    "\r\n"
    "releases the mouse so the mouse is displayed again."
    "\r\n\r";

constexpr std::string_view kNonexclusive =
    "Nonexclusive mode means that other applications "
    "can acquire device in exclusive or nonexclusive "
    "\r\n"
    "mode. "
    "\r\n"
    "\r\n\r";

// Ends in a single line break, as the buffered paragraph does, so that the rate text starts on the
// very next line.
constexpr std::string_view kImmediate =
    "Immediate data is a snapshot of the current "
    "\r\n"
    "state of a device. It provides no data about "
    "what has happened with the device since the "
    "\r\n"
    "last call, apart from implicit information that "
    "you can derive by comparing the current state with "
    "\r\n"
    "the last one. Events in between calls are lost."
    "\r\n";

constexpr std::string_view kBuffered =
    "Buffered data is a record of events that are stored "
    "\r\n"
    "until an application retrieves them. With buffered "
    "data, events are stored until you are ready to deal "
    "\r\n"
    "with them. If the buffer overflows, new data is lost."
    "\r\n";

// The rate is fixed text and has to agree with the form's poll timer: 83 ms between ticks gives
// 1000 / 83, about 12 reads a second.
constexpr std::string_view kRate =
    "The sample will read the mouse 12 times a second. "
    "\r\n"
    "Typically an application would poll the mouse "
    "much faster than this, but this slow rate is simply "
    "\r\n"
    "for the purposes of demonstration."
    "\r\n";

constexpr std::string_view kBackgroundExclusiveRefused =
    "For security reasons, background exclusive mouse access is not allowed.\n\r\r";

// Append silently drops what exceeds the buffer, so a paragraph that grew too long would be cut
// short at run time; here it stops the build instead. Adding the longer of each pair bounds every
// joined text. The refusal is used alone and is not counted.
static_assert(std::max(kForeground.size(), kBackground.size()) +
                      std::max(kExclusive.size(), kNonexclusive.size()) +
                      std::max(kImmediate.size(), kBuffered.size()) + kRate.size() <=
                  BehaviorTextBuffer::kCapacity,
              "the longest combination must fit");

}  // namespace

BehaviorTextBuffer BehaviorText(bool exclusive, bool foreground, bool immediate) {
  BehaviorTextBuffer text;
  // The system refuses this pair of settings, so the refusal replaces all the paragraphs and
  // `immediate` plays no part.
  if (exclusive && !foreground) {
    text.Append(kBackgroundExclusiveRefused);
    return text;
  }
  text.Append(foreground ? kForeground : kBackground);
  text.Append(exclusive ? kExclusive : kNonexclusive);
  text.Append(immediate ? kImmediate : kBuffered);
  text.Append(kRate);
  return text;
}

}  // namespace velmo
