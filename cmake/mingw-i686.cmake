# The 32-bit Windows program. VELMO_WINDOWS_BITS is checked against the compiler found, which on
# Windows may be the other width.
set(VELMO_MINGW_ARCH i686)
set(VELMO_WINDOWS_BITS 32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
