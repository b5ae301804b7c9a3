// What the mouse answers to being set up: its data format, cooperative level and buffer.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "mouse_fixture.h"
#include "window/mouse_device.h"

namespace x11_test {
namespace {

using dinput::HRESULT;

// The program's data format with one thing changed.
struct FormatCase {
  const char* name;
  // Gets the format and a copy of its object table. A change to the table's length must also set
  // dwNumObjs, which the test does not bring into line.
  std::function<void(dinput::DIDATAFORMAT&, std::vector<dinput::DIOBJECTDATAFORMAT>&)> change;
  HRESULT expected;
};

// MouseTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DataFormatTest : public MouseTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(DataFormatTest, Answers) {
  dinput::DIDATAFORMAT format = velmo::MouseDataFormat();
  // Copying the format copies only the pointer to its object table, so the objects are copied as
  // well and each case changes its own.
  std::vector<dinput::DIOBJECTDATAFORMAT> objects(format.rgodf, format.rgodf + format.dwNumObjs);
  GetParam().change(format, objects);
  // Set after the change, which may have altered the vector, so that the format points at the
  // changed table and not at the program's.
  format.rgodf = objects.data();
  EXPECT_EQ(mouse->SetDataFormat(&format), GetParam().expected);
}

using Format = dinput::DIDATAFORMAT;
using Objects = std::vector<dinput::DIOBJECTDATAFORMAT>;
constexpr HRESULT kRefused = dinput::DIERR_INVALIDPARAM;

// Objects 0, 1 and 2 are the x, y and wheel axes, and buttons follow from 3. The mouse takes only
// the program's own layout; the one deviation accepted here is marking objects optional. A 16-byte
// state is refused although it is the size of DIMOUSESTATE, which has four buttons where
// DIMOUSESTATE2 has eight.
INSTANTIATE_TEST_SUITE_P(
    Formats, DataFormatTest,
    testing::Values(
        FormatCase{"asTheProgramSetsIt", [](Format&, Objects&) {}, dinput::DI_OK},
        FormatCase{"everyObjectOptional",
                   [](Format&, Objects& o) {
                     // Adds the flag to the type bits already there, so axes stay axes and buttons
                     // stay buttons.
                     for (auto& object : o) object.dwType |= dinput::DIDFT_OPTIONAL;
                   },
                   dinput::DI_OK},
        FormatCase{"recordSize", [](Format& f, Objects&) { f.dwSize += 4; }, kRefused},
        FormatCase{"objectSize", [](Format& f, Objects&) { f.dwObjSize -= 4; }, kRefused},
        FormatCase{"absoluteAxes", [](Format& f, Objects&) { f.dwFlags = 1; }, kRefused},
        FormatCase{"stateOf16Bytes", [](Format& f, Objects&) { f.dwDataSize = 16; }, kRefused},
        FormatCase{"sixObjects", [](Format& f, Objects&) { f.dwNumObjs = 6; }, kRefused},
        FormatCase{"noObjectTable", [](Format& f, Objects& o) { o.clear(), f.dwNumObjs = 0; },
                   kRefused},
        FormatCase{"xAndYSwapped", [](Format&, Objects& o) { std::swap(o[0].dwOfs, o[1].dwOfs); },
                   kRefused},
        FormatCase{"wheelNamedAsX", [](Format&, Objects& o) { o[2].pguid = &dinput::GUID_XAxis; },
                   kRefused},
        FormatCase{"axisWithoutName", [](Format&, Objects& o) { o[1].pguid = nullptr; }, kRefused},
        FormatCase{"buttonNamedAsAxis",
                   [](Format&, Objects& o) { o[3].pguid = &dinput::GUID_ZAxis; }, kRefused},
        FormatCase{"buttonWhereXShouldBe",
                   [](Format&, Objects& o) { o[0].dwType = dinput::DIDFT_ANYBUTTON; }, kRefused},
        FormatCase{"axisWhereAButtonShouldBe",
                   [](Format&, Objects& o) { o[6].dwType = dinput::DIDFT_ANYAXIS; }, kRefused},
        FormatCase{"buttonAtByte16", [](Format&, Objects& o) { o[6].dwOfs = 16; }, kRefused},
        FormatCase{"objectFlags", [](Format&, Objects& o) { o[4].dwFlags = 1; }, kRefused}),
    [](const auto& named) { return named.param.name; });

TEST_F(MouseTest, NoDataFormatIsRefused) {
  EXPECT_EQ(mouse->SetDataFormat(nullptr), dinput::DIERR_INVALIDPARAM);
}

struct LevelCase {
  const char* name;
  // A valid value holds exactly one of exclusive and nonexclusive, and exactly one of foreground
  // and background.
  dinput::DWORD flags;
  HRESULT expected;
};

class CooperativeLevelTest : public MouseTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(CooperativeLevelTest, Answers) {
  EXPECT_EQ(mouse->SetCooperativeLevel(desktop.FormHandle(), GetParam().flags),
            GetParam().expected);
}

using dinput::DISCL_BACKGROUND;
using dinput::DISCL_EXCLUSIVE;
using dinput::DISCL_FOREGROUND;
using dinput::DISCL_NONEXCLUSIVE;

// Exclusive in the background is well formed but not offered, so it answers DIERR_UNSUPPORTED.
// Flags that are missing, contradictory or unknown answer DIERR_INVALIDPARAM.
INSTANTIATE_TEST_SUITE_P(
    Levels, CooperativeLevelTest,
    testing::Values(LevelCase{"exclusiveForeground", kExclusiveForeground, dinput::DI_OK},
                    LevelCase{"nonexclusiveForeground", kNonexclusiveForeground, dinput::DI_OK},
                    LevelCase{"nonexclusiveBackground", kNonexclusiveBackground, dinput::DI_OK},
                    LevelCase{"exclusiveBackground", DISCL_EXCLUSIVE | DISCL_BACKGROUND,
                              dinput::DIERR_UNSUPPORTED},
                    LevelCase{"none", 0, kRefused},
                    LevelCase{"levelOnly", DISCL_EXCLUSIVE, kRefused},
                    LevelCase{"focusOnly", DISCL_FOREGROUND, kRefused},
                    LevelCase{"bothLevels", DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND,
                              kRefused},
                    LevelCase{"bothFocusModes",
                              DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_BACKGROUND, kRefused},
                    LevelCase{"unknownFlag", kNonexclusiveForeground | 0x100, kRefused}),
    [](const auto& named) { return named.param.name; });

TEST_F(MouseTest, AForegroundLevelNeedsAWindowThatExists) {
  EXPECT_EQ(mouse->SetCooperativeLevel(nullptr, kNonexclusiveForeground), kRefused);
  Window gone = desktop.MakeChild(desktop.form());
  XDestroyWindow(desktop.display(), gone);
  // XDestroyWindow only queues its request. Waiting for the server makes sure the window is gone
  // before the mouse is asked about it, even over another connection.
  XSync(desktop.display(), False);
  EXPECT_EQ(mouse->SetCooperativeLevel(reinterpret_cast<dinput::WindowHandle>(gone),
                                       kExclusiveForeground),
            kRefused);
  // In the background no window is followed.
  EXPECT_EQ(mouse->SetCooperativeLevel(nullptr, kNonexclusiveBackground), dinput::DI_OK);
}

// The window has to be checked before anything of the old level is given up. The refused call asks
// for the same flags, so only the followed window could differ afterwards.
TEST_F(MouseTest, ARefusedWindowLeavesTheLevelAsItWas) {
  ASSERT_EQ(Configure(kNonexclusiveForeground), dinput::DI_OK);
  Window gone = desktop.MakeChild(desktop.form());
  XDestroyWindow(desktop.display(), gone);
  XSync(desktop.display(), False);
  ASSERT_EQ(mouse->SetCooperativeLevel(reinterpret_cast<dinput::WindowHandle>(gone),
                                       kNonexclusiveForeground),
            kRefused);
  // Still following the form window's focus.
  ASSERT_EQ(mouse->Acquire(), dinput::DI_OK);
  // Takes the focus from the form window. The loss shows in the next read only if the mouse still
  // follows that window.
  desktop.Focus(desktop.other());
  dinput::DIMOUSESTATE2 state;
  EXPECT_EQ(ReadState(state), dinput::DIERR_INPUTLOST);
}

// Changing the level makes the mouse leave the child, which no longer exists. An X request naming
// a destroyed window raises BadWindow, and Xlib's default handler ends the process, so the switch
// to the form window must succeed without that happening.
TEST_F(MouseTest, AFollowedWindowThatHasGoneIsLeftQuietly) {
  Window child = desktop.MakeChild(desktop.form());
  ASSERT_EQ(mouse->SetCooperativeLevel(reinterpret_cast<dinput::WindowHandle>(child),
                                       kNonexclusiveForeground),
            dinput::DI_OK);
  XDestroyWindow(desktop.display(), child);
  XSync(desktop.display(), False);
  EXPECT_EQ(mouse->SetCooperativeLevel(desktop.FormHandle(), kNonexclusiveForeground),
            dinput::DI_OK);
}

// The program's buffer size with one thing changed.
struct BufferCase {
  const char* name;
  // Identifies the property by the pointer's own value, as kAxisMode below shows.
  const dinput::GUID* property;
  std::function<void(dinput::DIPROPDWORD&)> change;
  HRESULT expected;
};

class BufferSizeTest : public MouseTest, public testing::WithParamInterface<BufferCase> {};

TEST_P(BufferSizeTest, Answers) {
  // A copy of the program's record, so a case's change does not reach the next one.
  dinput::DIPROPDWORD value = velmo::MouseBufferSize();
  GetParam().change(value);
  // Only the header's address is passed; the value lies behind it in the same record, which is why
  // the sizes in the header have to be right.
  EXPECT_EQ(mouse->SetProperty(GetParam().property, &value.diph), GetParam().expected);
}

using Property = dinput::DIPROPDWORD;
// A small number in the form of a pointer, not the address of a GUID: it may be compared but not
// dereferenced.
const dinput::GUID* const kAxisMode = reinterpret_cast<const dinput::GUID*>(std::uintptr_t{2});

// The header is four DWORDs, 16 bytes, and the record with its value 20. The two size cases each
// put one of these sizes where the other belongs. The buffer is the whole device's, so setting it
// for one object is refused as invalid, while another property is unsupported.
INSTANTIATE_TEST_SUITE_P(
    Properties, BufferSizeTest,
    testing::Values(BufferCase{"asTheProgramSetsIt", dinput::DIPROP_BUFFERSIZE, [](Property&) {},
                               dinput::DI_OK},
                    BufferCase{"recordSize", dinput::DIPROP_BUFFERSIZE,
                               [](Property& p) { p.diph.dwSize = 16; }, kRefused},
                    BufferCase{"headerSize", dinput::DIPROP_BUFFERSIZE,
                               [](Property& p) { p.diph.dwHeaderSize = 20; }, kRefused},
                    BufferCase{"ofOneObject", dinput::DIPROP_BUFFERSIZE,
                               [](Property& p) { p.diph.dwObj = 12, p.diph.dwHow = 1; }, kRefused},
                    BufferCase{"anotherProperty", kAxisMode, [](Property&) {},
                               dinput::DIERR_UNSUPPORTED}),
    [](const auto& named) { return named.param.name; });

// The arguments are ones the mouse accepts when not acquired, so DIERR_ACQUIRED can come only from
// its being acquired.
TEST_F(MouseTest, NothingIsSetUpWhileAcquired) {
  Open(kNonexclusiveForeground);
  dinput::DIPROPDWORD size = velmo::MouseBufferSize();
  EXPECT_EQ(mouse->SetDataFormat(&velmo::MouseDataFormat()), dinput::DIERR_ACQUIRED);
  EXPECT_EQ(mouse->SetCooperativeLevel(desktop.FormHandle(), kNonexclusiveBackground),
            dinput::DIERR_ACQUIRED);
  EXPECT_EQ(mouse->SetProperty(dinput::DIPROP_BUFFERSIZE, &size.diph), dinput::DIERR_ACQUIRED);

  // Releasing the mouse lifts the refusal: the same device can then be set up again, here with
  // another level.
  ASSERT_EQ(mouse->Unacquire(), dinput::DI_OK);
  EXPECT_EQ(Configure(kNonexclusiveBackground, true), dinput::DI_OK);
}

}  // namespace
}  // namespace x11_test
