# The version resource and the manifest take the project's version; both are made into the build
# tree, where the resource script finds them.
set(VELMO_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
configure_file(${PROJECT_SOURCE_DIR}/res/velmo_version.h.in
  ${PROJECT_BINARY_DIR}/res/velmo_version.h @ONLY)
# The manifest goes into the program without its comments and the layout between its elements,
# which only its readers here need: together they are nearly a quarter of its bytes.
file(READ ${PROJECT_SOURCE_DIR}/res/velmo.manifest.in velmo_manifest)
string(REGEX REPLACE "<!--[^>]*-->" "" velmo_manifest "${velmo_manifest}")
string(REGEX REPLACE ">[ \n]+<" "><" velmo_manifest "${velmo_manifest}")
string(REGEX REPLACE "[ \n]+" " " velmo_manifest "${velmo_manifest}")
string(STRIP "${velmo_manifest}" velmo_manifest)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/res/velmo.manifest CONTENT "${velmo_manifest}" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/res/velmo.manifest.in)
# windres reports no dependencies of its own: without these a new version would not be built in.
set_source_files_properties(${PROJECT_SOURCE_DIR}/res/velmo.rc PROPERTIES OBJECT_DEPENDS
  "${PROJECT_BINARY_DIR}/res/velmo_version.h;${PROJECT_BINARY_DIR}/res/velmo.manifest;${PROJECT_SOURCE_DIR}/res/icon/velmo.ico")
