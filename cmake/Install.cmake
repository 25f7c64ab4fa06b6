# What `cmake --install` puts under the prefix, in two components:
#   Runtime      the program, its manual page, its entry in the applications menu, its
#                icon, the licence; on Windows the program, the licence and README.txt,
#                how to run it (the icon is in the program's resources)
#   Development  the headers under include/scenik/, the libraries, the CMake package
#                (find_package(Scenik)), scenik.pc for pkg-config (not on Windows), the
#                licence
# On Linux the licence goes in as each package's doc/<package>/copyright, the name Debian
# gives it.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# `output`, the file `source` (relative to the source tree) compressed with gzip -9n, made
# by the default build.
function(scenik_gzipped source output)
    get_filename_component(name ${output} NAME_WLE)
    get_filename_component(folder ${output} DIRECTORY)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${source} ${folder}/${name}
        COMMAND gzip -9nf ${folder}/${name}
        DEPENDS ${PROJECT_SOURCE_DIR}/${source}
        VERBATIM)
    string(MAKE_C_IDENTIFIER ${source} target)
    add_custom_target(scenik_gzipped_${target} ALL DEPENDS ${output})
endfunction()

install(TARGETS scenik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
if(WIN32)
    # Beside bin\, where a user who unpacks the zip looks first; .txt, so that a double
    # click opens them, with Windows' line ends (CR LF), which every Notepad shows.
    set(SCENIK_WINDOWS_TEXTS ${PROJECT_BINARY_DIR}/windows-texts)
    configure_file(LICENSE ${SCENIK_WINDOWS_TEXTS}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
    configure_file(app/windows/README.txt ${SCENIK_WINDOWS_TEXTS}/README.txt @ONLY
                   NEWLINE_STYLE CRLF)
    install(FILES ${SCENIK_WINDOWS_TEXTS}/LICENSE.txt ${SCENIK_WINDOWS_TEXTS}/README.txt
            DESTINATION . COMPONENT Runtime)
else()
    scenik_gzipped(desktop/scenik.1 ${PROJECT_BINARY_DIR}/man/scenik.1.gz)
    install(FILES ${PROJECT_BINARY_DIR}/man/scenik.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Runtime)
    install(FILES desktop/scenik.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT Runtime)
    install(FILES desktop/scenik.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT Runtime)
    install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/scenik RENAME copyright
            COMPONENT Runtime)
endif()

# The headers a derived form and its program include, as <scenik/Scenik.h> and
# <scenik/host/...>: exactly host/*.h. The tree keeps the source's shape below
# include/scenik/: Scenik.h includes "host/Forms.h", found beside it, and the host headers
# include each other by name. The host's own headers (host/internal/: its inner interfaces
# and the test seams) and the view's inner headers stay out.
file(GLOB SCENIK_PUBLIC_HOST_HEADERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/host/*.h)
set(SCENIK_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/scenik)
install(FILES scenik/Scenik.h DESTINATION ${SCENIK_INCLUDE_DIR} COMPONENT Development)
install(FILES ${SCENIK_PUBLIC_HOST_HEADERS} DESTINATION ${SCENIK_INCLUDE_DIR}/host
        COMPONENT Development)
# On Windows host/Windows.h brings in the system's API through this one.
if(WIN32)
    install(FILES host/win32/System.h DESTINATION ${SCENIK_INCLUDE_DIR}/host/win32
            COMPONENT Development)
endif()

# libscenik.a (the view), libscenik_host.a (the host on Qt or Win32) and libscenik_main.a
# (main).
set_target_properties(scenik_view PROPERTIES OUTPUT_NAME scenik EXPORT_NAME Scenik)
set_target_properties(scenik_host PROPERTIES OUTPUT_NAME scenik_host EXPORT_NAME Host)
set_target_properties(scenik_host_main PROPERTIES OUTPUT_NAME scenik_main EXPORT_NAME Main)
install(TARGETS scenik_view scenik_host scenik_host_main EXPORT ScenikTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(SCENIK_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Scenik)
install(EXPORT ScenikTargets NAMESPACE Scenik:: DESTINATION ${SCENIK_CMAKE_DIR}
        COMPONENT Development)
configure_package_config_file(cmake/ScenikConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/ScenikConfig.cmake
                              INSTALL_DESTINATION ${SCENIK_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ScenikConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ScenikConfig.cmake
              ${PROJECT_BINARY_DIR}/ScenikConfigVersion.cmake
        DESTINATION ${SCENIK_CMAKE_DIR} COMPONENT Development)

if(WIN32)
    install(FILES ${SCENIK_WINDOWS_TEXTS}/LICENSE.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/scenik
            COMPONENT Development)
else()
    # scenik.pc in two forms. Installed into the prefix the build was configured for (a
    # system install, also under DESTDIR, and the Debian package), it names that prefix, so
    # that pkg-config recognises /usr/include and /usr/lib as the system's and leaves them
    # out. Installed elsewhere (`cmake --install --prefix`), the prefix is found from the
    # file's own folder, so that the installed tree can move as a whole.
    set(SCENIK_PC_PREFIX ${CMAKE_INSTALL_PREFIX})
    configure_file(cmake/scenik.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/system/scenik.pc @ONLY)
    file(RELATIVE_PATH SCENIK_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
    string(REGEX REPLACE "/$" "" SCENIK_PC_TO_PREFIX ${SCENIK_PC_TO_PREFIX})
    set(SCENIK_PC_PREFIX "\${pcfiledir}/${SCENIK_PC_TO_PREFIX}")
    configure_file(cmake/scenik.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/relocatable/scenik.pc
                   @ONLY)
    install(CODE "
        if(CMAKE_INSTALL_PREFIX STREQUAL \"${CMAKE_INSTALL_PREFIX}\")
            set(scenik_pc_form system)
        else()
            set(scenik_pc_form relocatable)
        endif()
        file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig\"
             TYPE FILE FILES \"${PROJECT_BINARY_DIR}/pkgconfig/\${scenik_pc_form}/scenik.pc\")
        " COMPONENT Development)
    install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/libscenik-dev
            RENAME copyright COMPONENT Development)
endif()
