# The program's Windows resources (scenik.rc.in): its icon, rendered from the artwork at
# the sizes Windows asks for and packed as an .ico, and its version information.
# Sets SCENIK_PROGRAM_ICON, the .ico, for the installer (cmake/Packaging.cmake).
find_program(ICOTOOL icotool REQUIRED)

set(icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icon)
set(icon_file ${icon_dir}/scenik.ico)
scenik_icon_renderings(icon_pngs ${icon_dir} 16 24 32 48 64 256)
set(icon_arguments)
foreach(size 16 24 32 48 64 256)
    # The largest image stays PNG inside the .ico, as Windows expects of 256 x 256; the
    # others become the 32-bit bitmaps every Windows version reads.
    if(size EQUAL 256)
        list(APPEND icon_arguments --raw=${icon_dir}/${size}.png)
    else()
        list(APPEND icon_arguments ${icon_dir}/${size}.png)
    endif()
endforeach()
add_custom_command(OUTPUT ${icon_file}
    COMMAND ${ICOTOOL} --create --output=${icon_file} ${icon_arguments}
    DEPENDS ${icon_pngs}
    VERBATIM)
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
configure_file(${CMAKE_CURRENT_LIST_DIR}/scenik.rc.in ${CMAKE_CURRENT_BINARY_DIR}/scenik.rc @ONLY)

target_sources(scenik PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/scenik.rc ${icon_file})
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/scenik.rc PROPERTIES
                            OBJECT_DEPENDS ${icon_file})
