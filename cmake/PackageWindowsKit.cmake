# The Windows development kit: the Development component (headers, archives, the CMake
# package, the licence) with what a developer on Windows needs beside it, zipped by cpack
# as scenik-dev-1.1-win64.zip, into the folder scenik-1.1-win64 as the program's zip:
#   README-Development.txt  the toolchain and C runtime the archives are built with, the
#                           link line, a CMake project on the kit (CR LF line ends)
#   examples\               the example programs' sources, each with its CMakeLists.txt
#   lib\cmake\Scenik\mingw-w64.cmake  the toolchain file of the kit's own build, for a
#                           cross-build from Debian; beside the package it finds it
# Included from cmake/Packaging.cmake on Windows.
configure_file(${PROJECT_SOURCE_DIR}/app/windows/README-Development.txt
               ${PROJECT_BINARY_DIR}/windows-texts/README-Development.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/windows-texts/README-Development.txt DESTINATION .
        COMPONENT Development)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION examples COMPONENT Development)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/mingw-w64.cmake DESTINATION lib/cmake/Scenik
        COMPONENT Development)

# The zip of the component, named after the Debian package of the same files.
set(CPACK_ARCHIVE_DEVELOPMENT_FILE_NAME scenik-dev-${PROJECT_VERSION}-win64)
