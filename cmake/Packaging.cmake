# The packages `cpack` makes in the build folder.
# On Linux, Debian packages, one per install component (`cpack -G DEB`):
#   scenik         the program, its manual page, desktop entry and icon (component Runtime)
#   libscenik-dev  headers, libraries, CMake and pkg-config files (component Development)
# Configure with -DCMAKE_INSTALL_PREFIX=/usr for Debian's multiarch library folder.
# On Windows, what a user downloads, both with the Runtime component only (`cpack`):
#   scenik-1.1-win64.zip  bin\scenik.exe, LICENSE.txt, README.txt
#   scenik-1.1-win64.exe  an installer (NSIS) into Program Files\Scenik, with an entry
#                         in the Start menu and an uninstaller
# The Development component is for `cmake --install ... --component Development`.
set(CPACK_PACKAGE_VENDOR "The Scenik authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)

if(WIN32)
    set(CPACK_GENERATOR "ZIP;NSIS")
    set(CPACK_PACKAGE_NAME Scenik)
    set(CPACK_PACKAGE_FILE_NAME scenik-${PROJECT_VERSION}-win64)
    set(CPACK_COMPONENTS_ALL Runtime)
    # A zip of the one component, named as the installer is; monolithic, it would hold
    # every component.
    set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
    set(CPACK_ARCHIVE_RUNTIME_FILE_NAME ${CPACK_PACKAGE_FILE_NAME})
    # The zip unpacks into a folder of its own, scenik-1.1-win64; the installer puts the
    # files straight into its folder. CPack reads this file once for each generator.
    set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/ScenikCPackOptions.cmake)
    file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT [[
if(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
]])
    set(CPACK_COMPONENT_RUNTIME_DISPLAY_NAME "Scenik")
    set(CPACK_COMPONENT_RUNTIME_REQUIRED ON)
    set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

    # The program is 64-bit; the installer, as every NSIS one, is a 32-bit program.
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
    set(CPACK_PACKAGE_INSTALL_DIRECTORY Scenik)
    set(CPACK_NSIS_DISPLAY_NAME Scenik)
    # Also the installer's title and the Start-menu folder.
    set(CPACK_NSIS_PACKAGE_NAME Scenik)
    # The Start-menu entry "Scenik" for bin\scenik.exe; its icon is the program's own.
    set(CPACK_PACKAGE_EXECUTABLES scenik Scenik)
    # The installer and the uninstaller wear the program's icon, and so does its line in
    # the system's list of installed programs (the path is written into CPackConfig.cmake,
    # hence the backslash escaped twice).
    set(CPACK_NSIS_MUI_ICON ${SCENIK_PROGRAM_ICON})
    set(CPACK_NSIS_MUI_UNIICON ${SCENIK_PROGRAM_ICON})
    set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\scenik.exe")
else()
    set(SCENIK_PACKAGE_MAINTAINER "The Scenik authors <scenik@example.org>"
        CACHE STRING "Maintainer named in the Debian packages")

    # Each package's changelog, as Debian keeps it: compressed, beside the copyright.
    scenik_gzipped(cmake/changelog ${PROJECT_BINARY_DIR}/debian/changelog.gz)
    install(FILES ${PROJECT_BINARY_DIR}/debian/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/scenik COMPONENT Runtime)
    install(FILES ${PROJECT_BINARY_DIR}/debian/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/libscenik-dev COMPONENT Development)

    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGE_CONTACT ${SCENIK_PACKAGE_MAINTAINER})
    set(CPACK_COMPONENTS_ALL Runtime Development)
    set(CPACK_DEB_COMPONENT_INSTALL ON)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    # Dependencies of the program's binary, as dpkg-shlibdeps finds them.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

    set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME scenik)
    set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION graphics)
    set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
        "OpenGL view with orbit, pan, zoom and inertia: the demo
Scenik shows a lit cube in a window drawn with fixed-function OpenGL. The left
mouse button turns it, with inertia after a flick, the right one moves it and
the wheel zooms; keys switch lights, fog, blending and an animation.")

    set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libscenik-dev)
    set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
    # What a program's build on the package needs: Qt 6, X11, GL and GLU to link, the
    # CMake packages and pkg-config files that find them.
    set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
        "qt6-base-dev (>= 6.4), libgl-dev, libglu1-mesa-dev, libx11-dev")
    set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
        "OpenGL view with orbit, pan, zoom and inertia: development files
Scenik's TScenik is a form class to derive from: it owns the OpenGL context,
the camera, mouse navigation with inertia, lighting, fog and an optional room
and axes, and calls the derived form to draw its scene and set its lights.
This package holds the headers, the static libraries, the CMake package
(find_package(Scenik)) and scenik.pc for pkg-config.")
endif()

include(CPack)
