// The fuzz targets that need a desktop get an Xvfb of their own, started before the
// application connects: each process of a parallel run, and each replay, changes nothing on
// another's display.
#pragma once

#include "tests/support/PrivateX.h"

#include "host/Forms.h"

#include <dlfcn.h>
#include <glob.h>

#include <cstdio>
#include <cstdlib>

// Mesa unloads its driver when the display closes, before LeakSanitizer looks at the
// stacks at exit; pinned, the driver's own allocations can be told apart (lsan.supp).
inline void PinGlDriver() {
    glob_t found{};
    if (glob("/usr/lib/*/dri/swrast_dri.so", 0, nullptr, &found) == 0 && found.gl_pathc > 0)
        dlopen(found.gl_pathv[0], RTLD_LAZY | RTLD_NODELETE);
    globfree(&found);
}

// Starts the server and the application; false when either cannot start.
inline bool StartFuzzDesktop() {
    PinGlDriver();
    static PrivateXServer server;
    if (server.Name().empty()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return false;
    }
    setenv("DISPLAY", server.Name().c_str(), 1);
    try {
        scenik::host::Application->Initialize();
    } catch (...) {
        std::fprintf(stderr, "the application did not start on %s\n", server.Name().c_str());
        return false;
    }
    return true;
}

// The end of a run. The replay (ReplayMain.cpp) ends the forms and the toolkit before its
// main returns, as the program's entry does. libFuzzer has no such hook, and at exit the
// toolkit's statics are already gone: a run that ends normally leaves the process as it is.
extern "C" void FuzzTargetFinalize() {
    scenik::host::Application->Finalize();
}
inline void FinalizeAtExit() {
#ifndef SCENIK_REPLAY
    std::atexit([] { std::_Exit(0); });
#endif
}
