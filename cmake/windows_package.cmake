# The release zip of one Windows program: velmo-VERSION-windows-x86.zip or -x64.zip, holding a
# folder of that name with the exe, README.md, CHANGELOG.md and LICENSE, and in docs/ the texts
# and pictures the README links to.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(velmo_package_arch x64)
else()
  set(velmo_package_arch x86)
endif()

# The texts get Windows line ends: Notepad before Windows 10 shows a file of bare line feeds as
# one long line.
set(velmo_package_texts ${PROJECT_BINARY_DIR}/package-texts)
file(GLOB velmo_docs RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
foreach(text README.md CHANGELOG.md LICENSE ${velmo_docs})
  file(READ ${PROJECT_SOURCE_DIR}/${text} content)
  string(REPLACE "\r\n" "\n" content "${content}")
  string(REPLACE "\n" "\r\n" content "${content}")
  file(WRITE ${velmo_package_texts}/${text} "${content}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${text})
endforeach()
list(TRANSFORM velmo_docs PREPEND ${velmo_package_texts}/)

install(TARGETS velmo RUNTIME DESTINATION .)
install(FILES ${velmo_package_texts}/README.md ${velmo_package_texts}/CHANGELOG.md
  ${velmo_package_texts}/LICENSE DESTINATION .)
install(FILES ${velmo_docs} ${PROJECT_SOURCE_DIR}/docs/velmo-window.png
  ${PROJECT_SOURCE_DIR}/docs/velmo-linux.png DESTINATION docs)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME velmo)
set(CPACK_PACKAGE_VENDOR "Velmo developers")
set(CPACK_PACKAGE_FILE_NAME velmo-${PROJECT_VERSION}-windows-${velmo_package_arch})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
