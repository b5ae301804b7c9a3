# The window's code reaches the platform only through src/ui's and src/dinput's public headers and
# the layers below them: no file under src/window includes a ui backend's header. Run as
#   cmake -DSOURCE_DIR=<src/window> -P window_includes.cmake
file(GLOB_RECURSE sources "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
if(NOT sources)
  message(FATAL_ERROR "no sources under ${SOURCE_DIR}")
endif()
set(found "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]([^<\">]*/)?ui/(win32|fltk)/")
  foreach(line IN LISTS includes)
    string(APPEND found "\n  ${source}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "the window's code includes a ui backend's header:${found}")
endif()
