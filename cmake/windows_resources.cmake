# The version resource and the manifest take the project's version; both are made into the build
# tree, where the resource script finds them.
set(VELMO_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
configure_file(${PROJECT_SOURCE_DIR}/res/velmo_version.h.in
  ${PROJECT_BINARY_DIR}/res/velmo_version.h @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/res/velmo.manifest.in
  ${PROJECT_BINARY_DIR}/res/velmo.manifest @ONLY)
# windres reports no dependencies of its own: without these a new version would not be built in.
set_source_files_properties(${PROJECT_SOURCE_DIR}/res/velmo.rc PROPERTIES OBJECT_DEPENDS
  "${PROJECT_BINARY_DIR}/res/velmo_version.h;${PROJECT_BINARY_DIR}/res/velmo.manifest;${PROJECT_SOURCE_DIR}/res/icon/velmo.ico")
