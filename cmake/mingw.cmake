# The Windows programs, built with MinGW-w64's win32-thread-model compilers: the posix-thread ones
# link libwinpthread, whose imports Windows XP lacks. Included by the toolchain file of each
# width, which sets VELMO_MINGW_ARCH (i686 or x86_64) and VELMO_WINDOWS_BITS first.
set(triplet ${VELMO_MINGW_ARCH}-w64-mingw32)
if(CMAKE_HOST_WIN32)
  # On Windows itself: the MinGW-w64 on PATH (for example MSYS2's MINGW32 or MINGW64 shell)
  # builds and runs its programs natively.
  find_program(CMAKE_CXX_COMPILER NAMES ${triplet}-g++ g++ REQUIRED)
  find_program(CMAKE_C_COMPILER NAMES ${triplet}-gcc gcc REQUIRED)
  find_program(CMAKE_RC_COMPILER NAMES ${triplet}-windres windres REQUIRED)
else()
  set(CMAKE_SYSTEM_NAME Windows)
  set(CMAKE_SYSTEM_PROCESSOR ${VELMO_MINGW_ARCH})
  set(CMAKE_CXX_COMPILER ${triplet}-g++-win32)
  set(CMAKE_C_COMPILER ${triplet}-gcc-win32)
  set(CMAKE_RC_COMPILER ${triplet}-windres)
  set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
  # Tests of the Windows programs run under Wine on a Linux host.
  set(CMAKE_CROSSCOMPILING_EMULATOR wine)
endif()
unset(triplet)
