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

# What the manual page says about the display and Wayland, which differs between the two.
if(VELMO_FLTK_WAYLAND)
  set(VELMO_MAN_NO_DISPLAY "No display could be opened: neither a Wayland compositor nor the X \
display.")
  set(VELMO_MAN_ENVIRONMENT [=[.TP
.B WAYLAND_DISPLAY
The Wayland compositor to show the window on:
where it is set and the compositor answers,
.B velmo
is a Wayland client and reads the mouse from the compositor.
.TP
.B FLTK_BACKEND
.B wayland
or
.BR x11 :
the one of the two to use, whatever is set.
.TP
.B DISPLAY
The X display to open the window on otherwise.]=])
  set(VELMO_MAN_ON_WAYLAND [=[On Wayland the compositor sends the mouse to a program
only while the pointer is over one of its windows or locked to it:
readings off the window, which nonexclusive and background modes give under X11,
are not possible there.
The exclusive hold is the compositor's pointer lock, which it may refuse
(sway, for example, grants it only with pointer constraints enabled);
the device then reads as unacquired.
FLTK 1.4.3 ends the program with a failed assertion
when the compositor sends its keyboard no keymap,
which sway was seen to do when a second virtual keyboard came and went.]=])
else()
  set(VELMO_MAN_NO_DISPLAY "The X display could not be opened.")
  set(VELMO_MAN_ENVIRONMENT [=[.TP
.B DISPLAY
The X display to open the window on; under Wayland, the Xwayland display.]=])
  set(VELMO_MAN_ON_WAYLAND [=[Under Wayland
.B velmo
runs through Xwayland, which sees the mouse only while the pointer is over an X window:
readings off the window, which nonexclusive and background modes give under X11,
are not possible there.
Movement made away from X windows arrives as one jump when the pointer comes back.
An exclusive hold binds X programs only;
whether the pointer is also kept inside the window is the compositor's choice
(sway, for example, only with pointer constraints enabled).]=])
endif()
