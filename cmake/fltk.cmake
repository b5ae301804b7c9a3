# FLTK, for the Linux program's window. Debian 12 has FLTK 1.3, which speaks X11 alone; Debian 13
# has FLTK 1.4, one library for X11 and Wayland, chosen when the program opens its display. With
# FLTK 1.4 built for Wayland, VELMO_FLTK_WAYLAND is set and the program reads the mouse from
# Wayland too.

# Only the core library: no OpenGL, forms, images or fluid.
set(FLTK_SKIP_OPENGL ON)
set(FLTK_SKIP_FORMS ON)
set(FLTK_SKIP_IMAGES ON)
set(FLTK_SKIP_FLUID ON)
# Debian's FLTKConfig.cmake names /usr/bin/fluid, which comes with another package and is not
# needed here: the module's own search finds the headers and libraries instead.
set(FLTK_DIR "${CMAKE_CURRENT_SOURCE_DIR}/no-fltk-config" CACHE PATH "")
find_package(FLTK REQUIRED)
find_package(X11 REQUIRED)

# FLTK as one target, for the backend and for the tests of its parts.
add_library(velmo_fltk_library INTERFACE)
target_include_directories(velmo_fltk_library SYSTEM INTERFACE ${FLTK_INCLUDE_DIR})
target_link_libraries(velmo_fltk_library INTERFACE ${FLTK_BASE_LIBRARY})

file(STRINGS ${FLTK_INCLUDE_DIR}/FL/Enumerations.H velmo_fltk_minor
     REGEX "^#define FL_MINOR_VERSION")
string(REGEX MATCH "[0-9]+$" velmo_fltk_minor "${velmo_fltk_minor}")
set(VELMO_FLTK_WAYLAND OFF)
if(velmo_fltk_minor GREATER_EQUAL 4)
  # FLTK 1.4's headers include cairo's.
  find_path(VELMO_CAIRO_INCLUDE_DIR cairo.h PATH_SUFFIXES cairo REQUIRED)
  target_include_directories(velmo_fltk_library SYSTEM INTERFACE ${VELMO_CAIRO_INCLUDE_DIR})
  file(STRINGS ${FLTK_INCLUDE_DIR}/FL/fl_config.h velmo_fltk_uses_wayland
       REGEX "^#define FLTK_USE_WAYLAND 1")
  if(velmo_fltk_uses_wayland)
    set(VELMO_FLTK_WAYLAND ON)
    # libwayland-dev's, found without pkg-config, which setup does not install.
    find_library(WAYLAND_CLIENT_LIBRARY wayland-client REQUIRED)
    find_path(WAYLAND_CLIENT_INCLUDE_DIR wayland-client.h REQUIRED)
    find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)
    target_include_directories(velmo_fltk_library SYSTEM INTERFACE ${WAYLAND_CLIENT_INCLUDE_DIR})
    target_link_libraries(velmo_fltk_library INTERFACE ${WAYLAND_CLIENT_LIBRARY})
    target_compile_definitions(velmo_fltk_library INTERFACE VELMO_FLTK_WAYLAND=1)
  endif()
endif()
message(STATUS "FLTK 1.${velmo_fltk_minor}, Wayland: ${VELMO_FLTK_WAYLAND}")
