# Client code for a Wayland protocol, made from its XML description by wayland-scanner:
# velmo_wayland_protocol(SOURCES XML) adds the header and the C code, written under the current
# binary directory's generated/, to the list SOURCES. The target that lists them includes
# ${CMAKE_CURRENT_BINARY_DIR}/generated.
function(velmo_wayland_protocol sources xml)
  get_filename_component(name ${xml} NAME_WE)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated)
  set(header ${generated}/${name}-client-protocol.h)
  set(code ${generated}/${name}-protocol.c)
  add_custom_command(
    OUTPUT ${header} ${code}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
    COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${header}
    COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${code}
    DEPENDS ${xml})
  set(${sources} ${${sources}} ${header} ${code} PARENT_SCOPE)
endfunction()
