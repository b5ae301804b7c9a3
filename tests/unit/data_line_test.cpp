/*
 * Checks the two texts made from mouse data: a fixed layout for a whole state, and a run of short
 * entries for a list of events. State and Event build the input, Immediate and Buffered format it
 * into a fresh DataLine and hand back a string, and the tests compare that with texts written by
 * hand or assembled by ExpectedImmediate. The last test leaves these wrappers aside and passes one
 * DataLine through several formats, since there the state kept between calls is what matters.
 */
#include "window/data_line.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace velmo {
namespace {

using dinput::BYTE;
using dinput::DIDEVICEOBJECTDATA;
using dinput::DIMOUSESTATE2;
using dinput::DWORD;
using dinput::LONG;

// The two ends of the range give the longest axis texts, 10 digits for kMax and 11 characters with
// the sign for kMin.
constexpr LONG kMax = std::numeric_limits<LONG>::max();
constexpr LONG kMin = std::numeric_limits<LONG>::min();

// ---------------------------------------------------------------------------------------------
// Immediate line

// Assembles the expected line from already formatted field texts, by stream rather than by the
// printf pattern under test, so the separators (including the missing blank before B6) are
// spelled out a second time.
std::string ExpectedImmediate(const std::string& x, const std::string& y, const std::string& z,
                              const std::array<char, 8>& buttons) {
  std::ostringstream out;
  out << "(X= " << x << ", Y= " << y << ", Z= " << z << ")";
  for (int i = 0; i < 8; ++i) {
    if (i != 6) out << ' ';
    out << 'B' << i << '=' << buttons[i];
  }
  return out.str();
}

constexpr std::array<char, 8> kAllUp = {'0', '0', '0', '0', '0', '0', '0', '0'};

// Buttons left out of the list are zero, so State(-5, 0, 0, {0x80}) has only button 0 down.
// Members not set here are zero too.
DIMOUSESTATE2 State(LONG x, LONG y, LONG z, std::array<BYTE, 8> buttons = {}) {
  DIMOUSESTATE2 state{};
  state.lX = x;
  state.lY = y;
  state.lZ = z;
  for (int i = 0; i < 8; ++i) state.rgbButtons[i] = buttons[i];
  return state;
}

// The result is copied into a string before the local line goes, so callers hold no view of it.
std::string Immediate(const DIMOUSESTATE2& state) {
  DataLine line;
  return std::string(FormatImmediateLine(state, line));
}

TEST(ImmediateLineTest, MatchesWrittenOutLines) {
  struct Case {
    DIMOUSESTATE2 state;
    const char* expected;
  };
  // Each button byte becomes one digit by its top bit: 7F FF 00 80 7F 80 FF 00 reads 0 1 0 1 0 1 1
  // 0. The expected texts are written in full, so they also check ExpectedImmediate's idea of the
  // layout independently.
  const Case cases[] = {
      {State(0, 0, 0), "(X= 000, Y= 000, Z= 000) B0=0 B1=0 B2=0 B3=0 B4=0 B5=0B6=0 B7=0"},
      {State(-5, 0, 0, {0x80}), "(X= -005, Y= 000, Z= 000) B0=1 B1=0 B2=0 B3=0 B4=0 B5=0B6=0 B7=0"},
      {State(7, -12, 1234, {0x7F, 0xFF, 0x00, 0x80, 0x7F, 0x80, 0xFF, 0x00}),
       "(X= 007, Y= -012, Z= 1234) B0=0 B1=1 B2=0 B3=1 B4=0 B5=1B6=1 B7=0"},
      {State(kMax, kMin, -1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
       "(X= 2147483647, Y= -2147483648, Z= -001) B0=1 B1=1 B2=1 B3=1 B4=1 B5=1B6=1 B7=1"},
      {State(100, -999, 12, {0, 0, 0, 0, 0, 0, 0x80, 0}),
       "(X= 100, Y= -999, Z= 012) B0=0 B1=0 B2=0 B3=0 B4=0 B5=0B6=1 B7=0"},
      {State(0, 0, 0, {0, 0, 0, 0, 0, 0x80, 0, 0x80}),
       "(X= 000, Y= 000, Z= 000) B0=0 B1=0 B2=0 B3=0 B4=0 B5=1B6=0 B7=1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Immediate(c.state), c.expected);
}

// The axis texts are written out here; only the surrounding line is assembled.
TEST(ImmediateLineTest, EachAxisZeroFillsAfterSignToThreeDigits) {
  struct Value {
    LONG value;
    const char* text;
  };
  // Three is the least number of digits and the sign is not counted: -5 becomes -005, four
  // characters, while 1234 and the extremes are not cut.
  const Value values[] = {{0, "000"},     {7, "007"},           {-5, "-005"},         {-12, "-012"},
                          {1234, "1234"}, {kMax, "2147483647"}, {kMin, "-2147483648"}};
  for (int axis = 0; axis < 3; ++axis) {
    for (const Value& v : values) {
      SCOPED_TRACE(testing::Message() << "axis " << axis << " value " << v.value);
      // The other two axes stay at zero, so a value printed in the wrong place fails: -5 on axis 1
      // must give X= 000, Y= -005, Z= 000.
      std::string texts[3] = {"000", "000", "000"};
      LONG axes[3] = {0, 0, 0};
      texts[axis] = v.text;
      axes[axis] = v.value;
      EXPECT_EQ(Immediate(State(axes[0], axes[1], axes[2])),
                ExpectedImmediate(texts[0], texts[1], texts[2], kAllUp));
    }
  }
}

TEST(ImmediateLineTest, EachButtonLooksOnlyAtBitSeven) {
  struct Byte {
    BYTE value;
    char shown;
  };
  // 0x7F has every bit but the seventh and 0x80 has that one alone, so a test for a nonzero byte
  // fails on the first and a test for 0xFF on the second.
  const Byte bytes[] = {{0x00, '0'}, {0x7F, '0'}, {0x80, '1'}, {0xFF, '1'}};
  for (int position = 0; position < 8; ++position) {
    for (const Byte& b : bytes) {
      SCOPED_TRACE(testing::Message() << "button " << position << " byte " << int{b.value});
      std::array<BYTE, 8> raw{};
      std::array<char, 8> shown = kAllUp;
      // One button is changed at a time, so a mix-up of two positions shows as well as a wrong
      // bit.
      raw[position] = b.value;
      shown[position] = b.shown;
      EXPECT_EQ(Immediate(State(0, 0, 0, raw)), ExpectedImmediate("000", "000", "000", shown));
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Buffered line

DIDEVICEOBJECTDATA Event(DWORD offset, DWORD data) {
  // Time stamp and sequence are filled so that a formatter reading the wrong field shows up.
  return DIDEVICEOBJECTDATA{offset, data, 0x11111111u, 0x22222222u, 0x33u};
}

// A movement travels as an unsigned 32-bit value; the conversion wraps modulo 2^32, so -2 becomes
// 0xFFFFFFFE and the formatter has to read it back as signed.
DWORD Movement(LONG value) {
  return static_cast<DWORD>(value);
}

// Like Immediate, starts from a new line and returns a copy.
std::string Buffered(const std::vector<DIDEVICEOBJECTDATA>& events) {
  DataLine line;
  return std::string(FormatBufferedLine(events, line));
}

TEST(BufferedLineTest, FormatsEventsInDeliveryOrder) {
  struct Case {
    const char* name;
    std::vector<DIDEVICEOBJECTDATA> events;
    const char* expected;
  };
  // Offsets 0, 4 and 8 give X, Y and Z with the signed movement, and 12 to 15 give B0 to B3 with D
  // or U. Each entry ends in a blank, the last one too. A movement of zero is still written, as
  // X0, while an empty list gives an empty text.
  const Case cases[] = {
      {"no events", {}, ""},
      {"move, then press and release",
       {Event(0, 3), Event(4, Movement(-2)), Event(12, 0x80), Event(12, 0x00)},
       "X3 Y-2 B0D B0U "},
      {"order kept", {Event(8, 1), Event(4, 2), Event(0, 3)}, "Z1 Y2 X3 "},
      {"zero movement", {Event(0, 0)}, "X0 "},
      {"minus one", {Event(8, 0xFFFFFFFFu)}, "Z-1 "},
      {"most negative", {Event(0, 0x80000000u)}, "X-2147483648 "},
      {"most positive", {Event(4, 0x7FFFFFFFu)}, "Y2147483647 "},
      {"large wheel", {Event(8, Movement(-1234567))}, "Z-1234567 "},
      {"all four buttons down",
       {Event(12, 0x80), Event(13, 0x80), Event(14, 0x80), Event(15, 0x80)},
       "B0D B1D B2D B3D "},
      {"all four buttons up",
       {Event(12, 0), Event(13, 0), Event(14, 0), Event(15, 0)},
       "B0U B1U B2U B3U "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Buffered(c.events), c.expected);
  }
}

// dwData is 32 bits wide; a test of the whole value or of the low byte against zero would get
// several of these wrong.
TEST(BufferedLineTest, ButtonStateIsBitSevenOfData) {
  struct Case {
    DWORD data;
    const char* shown;
  };
  // Only bit 7 counts: 0x100 is nonzero but has that bit clear, so U; 0x180 is 0x100 + 0x80, so D;
  // 0xFFFFFF7F has all the others set and is still U.
  const Case cases[] = {{0x00, "U "},       {0x7F, "U "},       {0x80, "D "},
                        {0xFF, "D "},       {0x100, "U "},      {0xFFFFFF7Fu, "U "},
                        {0x00000180, "D "}, {0x80000000u, "U "}};
  // The button's number is its offset less 12, so offset 14 must show as B2.
  for (DWORD offset = 12; offset <= 15; ++offset) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "offset " << offset << " data 0x" << std::hex << c.data);
      const std::string expected = "B" + std::to_string(offset - 12) + c.shown;
      EXPECT_EQ(Buffered({Event(offset, c.data)}), expected);
    }
  }
}

TEST(BufferedLineTest, UnknownOffsetsContributeNothing) {
  // Some of these lie inside an axis's four bytes, such as 1 and 3, others just past the last
  // button, such as 16. An offset has to match exactly; rounding it down to a field would print
  // something here.
  const DWORD unknown[] = {1, 3, 5, 11, 16, 19, 20, 0x100, 0xFFFFFFFFu};
  for (DWORD offset : unknown) {
    SCOPED_TRACE(testing::Message() << "offset " << offset);
    EXPECT_EQ(Buffered({Event(offset, 0x80)}), "");
    // An unknown event between two known ones must be skipped without ending the line or leaving a
    // blank.
    EXPECT_EQ(Buffered({Event(0, 1), Event(offset, 0x80), Event(12, 0x80)}), "X1 B0D ");
  }
}

TEST(BufferedLineTest, SixteenLongestEventsFitWhole) {
  // The longest entry is 13 characters with its blank, so 16 of them need 16 * 13 = 208
  // characters, and none may be cut.
  const std::vector<DIDEVICEOBJECTDATA> events(16, Event(0, 0x80000000u));
  std::string expected;
  for (int i = 0; i < 16; ++i) expected += "X-2147483648 ";
  EXPECT_EQ(Buffered(events), expected);
}

// ---------------------------------------------------------------------------------------------
// Reuse of one buffer across polls

// The poll keeps a single DataLine for the life of the window, so every format has to start
// from an empty line rather than append to the previous tick.
TEST(DataLineReuseTest, EachFormatReplacesThePreviousLine) {
  DataLine line;
  const std::vector<DIDEVICEOBJECTDATA> many(16, Event(4, 0x80000000u));
  // Fills the line with 208 characters first, so that leftovers would show behind the shorter
  // texts that follow.
  FormatBufferedLine(many, line);

  // With no events there is nothing to write, yet the old text must still go. View() is checked as
  // well as the returned text, since both have to describe the same line.
  EXPECT_EQ(FormatBufferedLine({}, line), "");
  EXPECT_EQ(line.View(), "");

  const std::vector<DIDEVICEOBJECTDATA> one = {Event(0, 3)};
  EXPECT_EQ(FormatBufferedLine(one, line), "X3 ");
  EXPECT_EQ(line.View(), "X3 ");

  // The two formats share the buffer, so the change is tried in both directions.
  EXPECT_EQ(FormatImmediateLine(State(0, 0, 0), line),
            "(X= 000, Y= 000, Z= 000) B0=0 B1=0 B2=0 B3=0 B4=0 B5=0B6=0 B7=0");
  EXPECT_EQ(FormatBufferedLine(one, line), "X3 ");
}

}  // namespace
}  // namespace velmo
