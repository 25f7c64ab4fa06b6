# The program's Windows resources (scenik.rc.in): its icon, the artwork rendered at the
# sizes Windows asks for (shipped as scenik.ico, so that a build on Windows needs no SVG
# renderer: scripts/render-windows-icon makes it), its version information and its
# application manifest (scenik.manifest).
# Sets SCENIK_PROGRAM_ICON, the .ico, for the installer (cmake/Packaging.cmake).
set(icon_file ${CMAKE_CURRENT_LIST_DIR}/scenik.ico)
set(SCENIK_PROGRAM_ICON ${icon_file} PARENT_SCOPE)

# The version as the resource compiler takes it (1,1,0,0) and as Explorer shows it, and
# the copyright line of the licence.
set(SCENIK_VERSION_DOTS ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0)
string(REPLACE "." "," SCENIK_VERSION_COMMAS ${SCENIK_VERSION_DOTS})
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE SCENIK_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
# The holder, "the Scenik authors", as the vendor's name: "The Scenik authors".
string(REGEX REPLACE "^Copyright \\(c\\) [0-9]+ " "" holder "${SCENIK_COPYRIGHT}")
string(SUBSTRING "${holder}" 0 1 initial)
string(SUBSTRING "${holder}" 1 -1 rest)
string(TOUPPER "${initial}" initial)
set(SCENIK_HOLDER "${initial}${rest}")
set(SCENIK_ICON_FILE ${icon_file})
set(SCENIK_MANIFEST_FILE ${CMAKE_CURRENT_BINARY_DIR}/scenik.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/scenik.manifest ${SCENIK_MANIFEST_FILE} @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/scenik.rc.in ${CMAKE_CURRENT_BINARY_DIR}/scenik.rc @ONLY)

target_sources(scenik PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/scenik.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/scenik.rc PROPERTIES
                            OBJECT_DEPENDS "${icon_file};${SCENIK_MANIFEST_FILE}")

# The installer's version information is the program's (cmake/Packaging.cmake).
set(SCENIK_VERSION_DOTS ${SCENIK_VERSION_DOTS} PARENT_SCOPE)
set(SCENIK_HOLDER ${SCENIK_HOLDER} PARENT_SCOPE)
set(SCENIK_COPYRIGHT ${SCENIK_COPYRIGHT} PARENT_SCOPE)
