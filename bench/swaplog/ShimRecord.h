// What the parts of the preloaded swap-log shim share: the process's record and the
// frame under way, which the swap wrappers close.
#pragma once

#include "SwapLog.h"

#include <dlfcn.h>

// The record named by the environment, opened on first use; nullptr without one.
SwapLog::Record* ShimRecord();

// The frame under way: its swap was called, and it returned at `nowNs`.
void FrameSwapCalled(std::uint64_t nowNs);
void FrameSwapped(std::uint64_t nowNs);

template <class Function> Function NextSymbol(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
