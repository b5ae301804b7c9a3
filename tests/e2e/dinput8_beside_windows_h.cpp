// Built, never run: the program's DirectInput declarations come after the whole of <windows.h>,
// whose macros they must not collide with, and their result codes are the system's own.
#include <windows.h>

#include "dinput/dinput8.h"

static_assert(dinput::DI_OK == S_OK);
static_assert(dinput::DIERR_UNSUPPORTED == E_NOTIMPL);
static_assert(dinput::DIERR_OTHERAPPHASPRIO == E_ACCESSDENIED);
static_assert(dinput::DIERR_NOTACQUIRED == HRESULT_FROM_WIN32(ERROR_INVALID_ACCESS));
static_assert(dinput::DIERR_INPUTLOST == HRESULT_FROM_WIN32(ERROR_READ_FAULT));
static_assert(dinput::DIERR_NOTFOUND == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
static_assert(sizeof(dinput::GUID) == sizeof(::GUID));
