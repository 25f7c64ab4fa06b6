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

    # The packages are built as Debian builds its own, with the hardening flags of
    # dpkg-buildflags: stack protector, fortified functions, read-only relocations and
    # immediate binding. On by default for a build configured for /usr, as the packages'
    # is; the optimisation and debugging flags stay the build type's, and Debian's
    # -Werror=format-security stays out (warnings are errors only with SCENIK_WERROR).
    find_program(SCENIK_DPKG_BUILDFLAGS dpkg-buildflags)
    set(hardening_default OFF)
    if(SCENIK_DPKG_BUILDFLAGS AND CMAKE_INSTALL_PREFIX STREQUAL "/usr" AND NOT SCENIK_SANITIZE
       AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
        set(hardening_default ON)
    endif()
    option(SCENIK_DEB_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)"
           ${hardening_default})
    if(SCENIK_DEB_HARDENING)
        if(NOT SCENIK_DPKG_BUILDFLAGS)
            message(FATAL_ERROR "SCENIK_DEB_HARDENING needs dpkg-buildflags (Debian: dpkg-dev)")
        endif()
        foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
            execute_process(
                COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                        ${SCENIK_DPKG_BUILDFLAGS} --get ${kind}
                WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
            separate_arguments(flags UNIX_COMMAND "${flags}")
            list(FILTER flags EXCLUDE REGEX "^-(O|g|Werror)")
            set(SCENIK_DEB_${kind} ${flags})
        endforeach()
        foreach(target scenik_host scenik_host_main scenik_view scenik_demo scenik)
            target_compile_options(${target} PRIVATE ${SCENIK_DEB_CPPFLAGS} ${SCENIK_DEB_CXXFLAGS})
        endforeach()
        target_link_options(scenik PRIVATE ${SCENIK_DEB_LDFLAGS})
    endif()

    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGE_CONTACT ${SCENIK_PACKAGE_MAINTAINER})
    set(CPACK_COMPONENTS_ALL Runtime Development)
    set(CPACK_DEB_COMPONENT_INSTALL ON)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    # Dependencies of the program's binary, as dpkg-shlibdeps finds them.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

    set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME scenik)
    set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION graphics)
    # What the program loads that no library it links names: libOpenGL dispatches to a
    # GLX vendor library, Mesa's with its drivers (the software one too) or another.
    # dpkg-shlibdeps adds the linked libraries to this.
    set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "libglx-mesa0 | libglx-vendor")
    set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
        "OpenGL view with orbit, pan, zoom and inertia: the demo
Scenik shows a lit cube in a window drawn with fixed-function OpenGL. The left
mouse button turns it, with inertia after a flick, the right one moves it and
the wheel zooms; keys switch lights, fog, blending and an animation.")

    set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libscenik-dev)
    set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
    # What a program's build on the package needs: Qt 6, X11, xcb, GL and GLU to link, the
    # CMake packages and pkg-config files that find them. Qt's CMake package for its Gui
    # module looks for xkbcommon, which qt6-base-dev does not bring.
    set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
        "qt6-base-dev (>= 6.4), libxkbcommon-dev, libgl-dev, libglu1-mesa-dev, libx11-dev, libxcb1-dev")
    set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
        "OpenGL view with orbit, pan, zoom and inertia: development files
Scenik's TScenik is a form class to derive from: it owns the OpenGL context,
the camera, mouse navigation with inertia, lighting, fog and an optional room
and axes, and calls the derived form to draw its scene and set its lights.
This package holds the headers, the static libraries, the CMake package
(find_package(Scenik)) and scenik.pc for pkg-config.")
endif()

include(CPack)
