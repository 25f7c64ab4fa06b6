// The OpenGL start-up failures, each armed through the host's fault seam, and the message
// the program shows for it: one table for the suites of both hosts.
#pragma once

#include "host/internal/Testing.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace startup_cases {

using HostTesting::Fault;

inline const std::string kPixelFormatText = "Nie uda\u0142o si\u0119 ustali\u0107 formatu pikseli";
inline const std::string kCreateContextText =
    "Nie uda\u0142o si\u0119 pobra\u0107 uchwytu kontekstu grafiki";
inline const std::string kMakeCurrentText = "Inicjacja grafiki OpenGL nie powiod\u0142a si\u0119";

struct Case {
    const char* name;
    Fault fault;
    std::string message;        // UTF-8: the box the failure shows first
    bool contextCurrent;        // whether a context can still be current after it
    bool win32MayShowLaterOnes; // on Win32 a DC without a pixel format takes no context
                                // either, so the later steps may show their messages too
};

inline void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

inline const Case kFailures[] = {
    {"PixelFormat", Fault::PixelFormat, kPixelFormatText, true, true},
    {"SetPixelFormat", Fault::SetPixelFormat, kPixelFormatText, true, true},
    {"CreateContext", Fault::CreateContext, kCreateContextText, false, false},
    {"MakeCurrent", Fault::MakeCurrent, kMakeCurrentText, false, false},
};

inline std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// Every start-up message there is, in the order the steps run.
inline const std::vector<std::string> kAllMessages = {kPixelFormatText, kCreateContextText,
                                                      kMakeCurrentText};

} // namespace startup_cases
