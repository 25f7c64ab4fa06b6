# Cross-builds for 64-bit Windows with Debian's mingw-w64, the posix-threads variant (the
# win32-threads one has no std::thread). The C and C++ runtimes are linked in statically,
# so a program needs no DLL beyond the system's: no libwinpthread, libstdc++ or libgcc.
#   cmake -S . -B build/windows/release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
# A program built on an installed Scenik uses the same file, with the prefix it went into
# on CMAKE_PREFIX_PATH.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SCENIK_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SCENIK_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SCENIK_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${SCENIK_MINGW_TRIPLET}-windres)

# Libraries and headers come from the mingw tree only; programs run on the build machine.
# CMake packages are looked for in the mingw tree and, as they are, in the prefixes named
# on CMAKE_PREFIX_PATH: a Scenik installed into a prefix of the user's choice is found.
set(CMAKE_FIND_ROOT_PATH /usr/${SCENIK_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

# Installed beside Scenik's CMake package (lib/cmake/Scenik in the Windows kit), the file
# also finds that package for the project it builds, whatever CMAKE_FIND_ROOT_PATH says.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/ScenikConfig.cmake)
    set(Scenik_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE PATH "The folder of Scenik's CMake package")
endif()
