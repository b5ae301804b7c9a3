# The 64-bit Windows program, built with MinGW-w64's win32-thread-model compilers: the
# posix-thread ones link libwinpthread, whose imports Windows XP lacks.
if(CMAKE_HOST_WIN32)
  # On Windows itself: the MinGW-w64 on PATH (for example MSYS2's MINGW64 shell) builds and runs
  # its programs natively.
  find_program(CMAKE_CXX_COMPILER NAMES x86_64-w64-mingw32-g++ g++ REQUIRED)
  find_program(CMAKE_RC_COMPILER NAMES x86_64-w64-mingw32-windres windres REQUIRED)
else()
  set(CMAKE_SYSTEM_NAME Windows)
  set(CMAKE_SYSTEM_PROCESSOR x86_64)
  set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-win32)
  set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
  set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
  # Tests of the Windows programs run under Wine on a Linux host.
  set(CMAKE_CROSSCOMPILING_EMULATOR wine)
endif()
# Checked against the compiler found, which on Windows may be the other width.
set(VELMO_WINDOWS_BITS 64)
