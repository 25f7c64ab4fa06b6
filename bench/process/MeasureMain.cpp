// Whole-process figures of the demo against the peer program: start-up, idle, timer
// rates, memory, a drag under a flood of motion events and fast mouse input. Needs an X server with
// XTest and no window manager (bench/run starts its own). Usage: scenik_measure --demo=PATH
// --peer=PATH --shim=PATH --alloc-shim=PATH
//                       [--rows=FILE] [--quick] [--only=start-up|flood|session|fast-mouse]
//                       [--fast-mouse-runs=N]
#include "Figures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    Options options;
    std::string rowsPath, only;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto value = [&](const char* name) -> const char* {
            const std::size_t length = std::strlen(name);
            return argument.compare(0, length, name) == 0 ? argv[i] + length : nullptr;
        };
        if (argument == "--quick")
            options.quick = true;
        else if (const char* v = value("--demo="))
            options.demo.path = v;
        else if (const char* v = value("--peer="))
            options.peer.path = v;
        else if (const char* v = value("--shim="))
            options.shim = v;
        else if (const char* v = value("--alloc-shim="))
            options.allocShim = v;
        else if (const char* v = value("--only="))
            only = v;
        else if (const char* v = value("--rows="))
            rowsPath = v;
        else if (const char* v = value("--fast-mouse-runs="))
            options.fastMouseRuns = std::atoi(v);
        else {
            std::fprintf(stderr, "scenik_measure: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    if (options.demo.path.empty() || options.peer.path.empty() || options.shim.empty() ||
        options.allocShim.empty()) {
        std::fprintf(stderr, "usage: scenik_measure --demo=PATH --peer=PATH --shim=PATH "
                             "--alloc-shim=PATH [--rows=FILE] [--quick] "
                             "[--only=start-up|flood|session|fast-mouse] [--fast-mouse-runs=N]\n");
        return 2;
    }
    XDriver x;
    if (!x.Connected() || !x.HasXTest()) {
        std::fprintf(stderr, "scenik_measure: needs an X server with XTest (DISPLAY)\n");
        return 2;
    }
    // The shim tells the input extension's motion events by its opcode on this server.
    setenv(SwapLog::kInputOpcodeVariable, std::to_string(x.InputOpcode()).c_str(), 1);
    Rows rows(rowsPath);
    const auto wanted = [&](const char* figure) { return only.empty() || only == figure; };
    const bool measured = (!wanted("start-up") || StartupFigure(options, rows)) &&
                          (!wanted("flood") || FloodFigure(options, rows)) &&
                          (!wanted("session") || SessionFigures(options, rows)) &&
                          (!wanted("fast-mouse") || FastMouseFigure(options, rows));
    return measured ? 0 : 2;
}
