# Debian packages, one per install component: `cpack -G DEB` in the build folder makes
#   scenik         the program, its manual page, desktop entry and icon (component Runtime)
#   libscenik-dev  headers, libraries, CMake and pkg-config files (component Development)
# Configure with -DCMAKE_INSTALL_PREFIX=/usr for Debian's multiarch library folder.
set(SCENIK_PACKAGE_MAINTAINER "The Scenik authors <scenik@example.org>"
    CACHE STRING "Maintainer named in the Debian packages")

# Each package's changelog, as Debian keeps it: compressed, beside the copyright.
scenik_gzipped(cmake/changelog ${PROJECT_BINARY_DIR}/debian/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/debian/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/scenik COMPONENT Runtime)
install(FILES ${PROJECT_BINARY_DIR}/debian/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/libscenik-dev COMPONENT Development)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_VENDOR "The Scenik authors")
set(CPACK_PACKAGE_CONTACT ${SCENIK_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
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

include(CPack)
