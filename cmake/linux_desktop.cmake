# The Linux program as a desktop application: its icon at the sizes desktops ask for, made from
# res/icon/velmo.svg at build time; the same pixels built into the program for its windows; and
# the install rules that lay out /usr for the Debian package (debian/).
include(GNUInstallDirs)
find_program(VELMO_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(VELMO_IMAGEMAGICK_CONVERT convert REQUIRED)

# The AppStream id and the pages it points to: set here only.
set(VELMO_APP_ID org.example.velmo)
set(VELMO_HOMEPAGE https://velmo.example.org)

set(velmo_svg ${PROJECT_SOURCE_DIR}/res/icon/velmo.svg)
set(velmo_icons ${PROJECT_BINARY_DIR}/icons)
set(velmo_icon_files "")
foreach(size 16 32 48 64 128 256)
  set(png ${velmo_icons}/${size}x${size}/velmo.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${velmo_icons}/${size}x${size}
    COMMAND ${VELMO_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${velmo_svg}
    DEPENDS ${velmo_svg} VERBATIM)
  list(APPEND velmo_icon_files ${png})
  install(FILES ${png}
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${velmo_svg} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)

# The sizes the windows publish: the title bar's, the task switcher's and a dock's.
set(velmo_window_icon_sizes 16 32 48 64)
foreach(size IN LISTS velmo_window_icon_sizes)
  set(rgba ${velmo_icons}/velmo-${size}.rgba)
  add_custom_command(OUTPUT ${rgba}
    COMMAND ${VELMO_IMAGEMAGICK_CONVERT} ${velmo_icons}/${size}x${size}/velmo.png -depth 8
      RGBA:${rgba}
    DEPENDS ${velmo_icons}/${size}x${size}/velmo.png VERBATIM)
  list(APPEND velmo_icon_files ${rgba})
endforeach()
set(velmo_icon_source ${PROJECT_BINARY_DIR}/window_icon_pixels.cpp)
string(REPLACE ";" "," velmo_sizes_argument "${velmo_window_icon_sizes}")
add_custom_command(OUTPUT ${velmo_icon_source}
  COMMAND ${CMAKE_COMMAND} -DDIR=${velmo_icons} -DSIZES=${velmo_sizes_argument}
    -DOUTPUT=${velmo_icon_source} -P ${PROJECT_SOURCE_DIR}/cmake/embed_pixels.cmake
  DEPENDS ${velmo_icon_files} ${PROJECT_SOURCE_DIR}/cmake/embed_pixels.cmake VERBATIM)
add_custom_target(velmo_icons ALL DEPENDS ${velmo_icon_files} ${velmo_icon_source})
target_sources(velmo_ui_fltk PRIVATE ${velmo_icon_source})
add_dependencies(velmo_ui_fltk velmo_icons)

# The release that AppStream lists, and the manual page's date, are CHANGELOG.md's entry for
# this version.
file(READ ${PROJECT_SOURCE_DIR}/CHANGELOG.md velmo_changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
string(REPLACE "." "\\." velmo_version_pattern "${PROJECT_VERSION}")
if(NOT velmo_changelog MATCHES
    "\n## ${velmo_version_pattern} \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)")
  message(FATAL_ERROR "CHANGELOG.md has no entry \"## ${PROJECT_VERSION} (YYYY-MM-DD)\"")
endif()
set(VELMO_RELEASE_DATE ${CMAKE_MATCH_1})
configure_file(${PROJECT_SOURCE_DIR}/res/linux/velmo.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/${VELMO_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/docs/velmo.1.in ${PROJECT_BINARY_DIR}/velmo.1 @ONLY)
# The Debian package's own changelog names the same version and day (scripts/package-deb).
# Each Debian release has a package of its own, built there against that release's libraries: its
# revision names the release, 1~deb12 below 1~deb13, so that an upgrade of the system to the next
# release also replaces the package built for the older one.
file(STRINGS /etc/os-release velmo_os_release REGEX "^(ID|VERSION_ID|VERSION_CODENAME)=")
foreach(velmo_line IN LISTS velmo_os_release)
  string(REGEX REPLACE "^([A-Z_]+)=\"?([^\"]*)\"?$" "\\1;\\2" velmo_field "${velmo_line}")
  list(GET velmo_field 0 velmo_name)
  list(GET velmo_field 1 velmo_os_${velmo_name})
endforeach()
set(VELMO_DEBIAN_REVISION 1)
set(VELMO_DEBIAN_DISTRIBUTION unstable)
if(velmo_os_ID STREQUAL "debian" AND velmo_os_VERSION_ID MATCHES "^[0-9]+$")
  set(VELMO_DEBIAN_REVISION 1~deb${velmo_os_VERSION_ID})
  set(VELMO_DEBIAN_DISTRIBUTION ${velmo_os_VERSION_CODENAME})
endif()
execute_process(COMMAND date --rfc-email --utc --date=${VELMO_RELEASE_DATE}
  OUTPUT_VARIABLE VELMO_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${PROJECT_SOURCE_DIR}/debian/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog
  @ONLY)

install(TARGETS velmo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/res/linux/velmo.desktop
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/${VELMO_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${PROJECT_BINARY_DIR}/velmo.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(BUILD_TESTING)
  add_subdirectory(tests/package)
endif()
