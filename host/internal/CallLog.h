// The host's side of HostTesting::AddCallObserver: reports a context call to the
// observers. The text is built only while somebody observes; a build without the test
// seams has no observers, and neither builds nor keeps any text.
#pragma once

#include "../Windows.h"

#include <string>

namespace scenik::host {

#ifdef SCENIK_HOST_SEAMS
bool CallsObserved();
void NotifyCall(const std::string& call);

// The host's side of HostTesting::AddSwapObserver: called before every swap with a
// current context.
bool SwapsObserved();
void NotifySwap(HDC dc);
#else
constexpr bool SwapsObserved() {
    return false;
}
inline void NotifySwap(HDC) {}
#endif

template <class Text> void ReportCall([[maybe_unused]] const Text& text) {
#ifdef SCENIK_HOST_SEAMS
    if (CallsObserved())
        NotifyCall(text());
#endif
}

// A handle as the reports write it: its name, or 0 when it is null.
inline std::string HandleText(const void* handle, const char* name) {
    return handle ? name : "0";
}

// A pixel-format descriptor as its non-zero fields, "{nSize 40, nVersion 1, dwFlags 0x25,
// ...}"; "0" for none.
std::string DescriptorText(const PIXELFORMATDESCRIPTOR* descriptor);

} // namespace scenik::host
