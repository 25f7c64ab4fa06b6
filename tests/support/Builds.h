// Where the tests that install and package find what they work on: the source tree and
// the build folders.
#pragma once

#include "tests/support/Shell.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace builds {

namespace fs = std::filesystem;

inline const fs::path kSourceDir = fs::path(__FILE__).parent_path().parent_path().parent_path();

// The build folder of a program: the nearest one up from it with a CMake cache.
inline fs::path BuildFolderOf(const fs::path& program) {
    for (fs::path folder = program.parent_path(); !folder.empty() && folder != "/";
         folder = folder.parent_path())
        if (fs::exists(folder / "CMakeCache.txt"))
            return folder;
    return {};
}

// A build without sanitizers, to install and package as a developer would: a program on
// archives built with AddressSanitizer would need it too. That is SCENIK_PLAIN_BUILD
// (scripts/run-tests makes one), or else the tests' own build when it has no sanitizers;
// empty when there is neither.
inline fs::path PlainBuild() {
    if (const char* named = std::getenv("SCENIK_PLAIN_BUILD"); named && *named)
        return named;
    const char* binary = std::getenv("SCENIK_BINARY");
    const fs::path build = binary ? BuildFolderOf(binary) : fs::path();
    if (build.empty() ||
        shell::ReadFile(build / "CMakeCache.txt").find("SCENIK_SANITIZE:BOOL=OFF") ==
            std::string::npos)
        return {};
    return build;
}

} // namespace builds
