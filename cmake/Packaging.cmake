# The packages `cpack` makes in the build folder, on Windows only: on Linux the Debian
# packages are built from debian/, as a distribution builds them.
# What a Windows user downloads (`cpack`):
#   scenik-1.1-win64.zip      the Runtime component: bin\scenik.exe, LICENSE.txt, README.txt
#   scenik-1.1-win64.exe      an installer (NSIS) of the Runtime component into Program
#                             Files\Scenik, with an entry in the Start menu and an uninstaller
#   scenik-dev-1.1-win64.zip  the Development component, the kit a view of one's own is
#                             built on (cmake/PackageWindowsKit.cmake)
set(CPACK_PACKAGE_VENDOR "The Scenik authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)

if(WIN32)
    set(CPACK_GENERATOR "ZIP;NSIS")
    set(CPACK_PACKAGE_NAME Scenik)
    set(CPACK_PACKAGE_FILE_NAME scenik-${PROJECT_VERSION}-win64)
    set(CPACK_COMPONENTS_ALL Runtime)
    # A zip of each component, the program's named as the installer is; monolithic, one
    # zip would hold every component.
    set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
    set(CPACK_ARCHIVE_RUNTIME_FILE_NAME ${CPACK_PACKAGE_FILE_NAME})
    include(${CMAKE_CURRENT_LIST_DIR}/PackageWindowsKit.cmake)
    # The zips make one zip of each component, and both unpack into the folder
    # scenik-1.1-win64 (CPack names it after the package), so that the program's and the
    # kit's make one tree; the installer, of the program alone, puts its files straight
    # into its folder. CPack reads this file once for each generator.
    set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/ScenikCPackOptions.cmake)
    file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT [[
if(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
    set(CPACK_COMPONENTS_ALL Runtime Development)
endif()
]])
    # The installer's components page: its one entry, always installed, with what it holds.
    set(CPACK_COMPONENT_RUNTIME_DISPLAY_NAME "Scenik")
    set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
        "The program, its entry in the Start menu and an uninstaller.")
    set(CPACK_COMPONENT_RUNTIME_REQUIRED ON)
    set(CPACK_RESOURCE_FILE_LICENSE ${SCENIK_WINDOWS_TEXTS}/LICENSE.txt)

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
    # The finish page offers to start the program (bin\scenik.exe).
    set(CPACK_NSIS_MUI_FINISHPAGE_RUN scenik.exe)
    # The installer's own version information, as the program's (app/windows). CPack's
    # NSIS script has no place for it that CPack leaves to the project: the project's
    # script is CPack's own with these lines at its top (NSIS's single quotes, as CPack
    # writes the text into CPackConfig.cmake unescaped).
    set(CPACK_SCENIK_NSIS_VERSION_INFO "
VIProductVersion ${SCENIK_VERSION_DOTS}
VIFileVersion ${SCENIK_VERSION_DOTS}
VIAddVersionKey ProductName Scenik
VIAddVersionKey ProductVersion ${SCENIK_VERSION_DOTS}
VIAddVersionKey FileVersion ${SCENIK_VERSION_DOTS}
VIAddVersionKey FileDescription 'Scenik ${PROJECT_VERSION} Setup'
VIAddVersionKey CompanyName '${SCENIK_HOLDER}'
VIAddVersionKey LegalCopyright '${SCENIK_COPYRIGHT}'")
    # The installer keeps its folder in the key Software\The Scenik authors\Scenik. CPack's
    # uninstaller removes that key, last of all, and leaves the vendor's key above it, empty:
    # the project's script removes that one after it, unless another program of the
    # vendor's keeps a key in it.
    set(nsis_product_key_removal
        [[DeleteRegKey /ifempty SHCTX "Software\@CPACK_PACKAGE_VENDOR@\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@"]])
    set(nsis_vendor_key_removal [[DeleteRegKey /ifempty SHCTX "Software\@CPACK_PACKAGE_VENDOR@"]])
    set(nsis_template_file ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in)
    if(EXISTS ${nsis_template_file})
        file(READ ${nsis_template_file} nsis_template)
        string(REPLACE "@CPACK_NSIS_DEFINES@"
               "@CPACK_NSIS_DEFINES@\n@CPACK_SCENIK_NSIS_VERSION_INFO@" nsis_template
               "${nsis_template}")
        string(FIND "${nsis_template}" "${nsis_product_key_removal}" product_key_removal_at)
        if(product_key_removal_at EQUAL -1)
            message(WARNING "${nsis_template_file} removes no product key as expected: the "
                            "uninstaller leaves the key Software\\${CPACK_PACKAGE_VENDOR}")
        endif()
        string(REPLACE "${nsis_product_key_removal}"
               "${nsis_product_key_removal}\n  ${nsis_vendor_key_removal}" nsis_template
               "${nsis_template}")
        file(WRITE ${PROJECT_BINARY_DIR}/nsis/NSIS.template.in "${nsis_template}")
        set(CPACK_MODULE_PATH ${PROJECT_BINARY_DIR}/nsis)
    else()
        message(WARNING "No ${nsis_template_file}: the installer has no version information, "
                        "and its uninstaller leaves the key Software\\${CPACK_PACKAGE_VENDOR}")
    endif()
    include(CPack)
endif()
