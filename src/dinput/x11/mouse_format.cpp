/*
 * Decides whether a data format or a set of cooperative flags is one the mouse can serve. A format
 * passes when its header fields agree and each object matches the table entry at the same index,
 * so the same objects in another order are refused. Flags become an exclusive and foreground pair,
 * written only on success.
 */
#include "dinput/x11/mouse_format.h"

#include "dinput/x11/mouse_input.h"

namespace dinput::x11 {
namespace {

struct ExpectedObject {
  const GUID* guid;  // null: the object names no GUID
  DWORD offset;
  DWORD type;  // whether the object is optional does not matter: this mouse has them all
};

constexpr ExpectedObject kMouseObjects[] = {
    {&GUID_XAxis, DIMOFS_X, DIDFT_ANYAXIS},         {&GUID_YAxis, DIMOFS_Y, DIDFT_ANYAXIS},
    {&GUID_ZAxis, DIMOFS_Z, DIDFT_ANYAXIS},         {nullptr, DIMOFS_BUTTON0 + 0, DIDFT_ANYBUTTON},
    {nullptr, DIMOFS_BUTTON0 + 1, DIDFT_ANYBUTTON}, {nullptr, DIMOFS_BUTTON0 + 2, DIDFT_ANYBUTTON},
    {nullptr, DIMOFS_BUTTON0 + 3, DIDFT_ANYBUTTON},
};
constexpr DWORD kMouseObjectCount = sizeof kMouseObjects / sizeof kMouseObjects[0];

bool Matches(const DIOBJECTDATAFORMAT& object, const ExpectedObject& expected) {
  // An axis needs a GUID equal to the expected one, and the pointer is tested before it is read. A
  // button must come with none.
  const bool sameGuid =
      expected.guid ? object.pguid && *object.pguid == *expected.guid : object.pguid == nullptr;
  return sameGuid && object.dwOfs == expected.offset &&
         (object.dwType & ~DIDFT_OPTIONAL) == expected.type && object.dwFlags == 0;
}

}  // namespace

bool IsMouseDataFormat(const DIDATAFORMAT& format) {
  // The object count and the array pointer are settled here, which keeps the loop below within
  // rgodf.
  if (format.dwSize != sizeof(DIDATAFORMAT) || format.dwObjSize != sizeof(DIOBJECTDATAFORMAT) ||
      format.dwFlags != DIDF_RELAXIS || format.dwDataSize != sizeof(DIMOUSESTATE2) ||
      format.dwNumObjs != kMouseObjectCount || !format.rgodf)
    return false;
  for (DWORD i = 0; i < kMouseObjectCount; ++i)
    if (!Matches(format.rgodf[i], kMouseObjects[i])) return false;
  return true;
}

HRESULT ParseCooperativeLevel(DWORD flags, CooperativeLevel& level) {
  constexpr DWORD kKnown =
      DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_BACKGROUND;
  const bool exclusive = flags & DISCL_EXCLUSIVE;
  const bool foreground = flags & DISCL_FOREGROUND;
  // Equal values mean that both flags of a pair are set or both are missing. Flags of 0 give false
  // == false and are refused.
  if ((flags & ~kKnown) != 0 || exclusive == bool(flags & DISCL_NONEXCLUSIVE) ||
      foreground == bool(flags & DISCL_BACKGROUND))
    return DIERR_INVALIDPARAM;
  // Holding the mouse for a window the user is not looking at is refused, as on Windows.
  if (exclusive && !foreground) return DIERR_UNSUPPORTED;
  level = {exclusive, foreground};
  return DI_OK;
}

}  // namespace dinput::x11
