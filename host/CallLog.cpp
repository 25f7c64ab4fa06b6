// The call and swap observers behind the test seams' record of the Win32 and WGL calls made.
#include "internal/CallLog.h"

#include "internal/Testing.h"

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace scenik::host {

namespace {

// Keeps two lists of callbacks, one for call texts and one for buffer swaps, each entry paired
// with the id that later removes it. The HostTesting functions add and remove entries, and the
// Notify functions run them in the order they were added.
std::vector<std::pair<int, std::function<void(const std::string&)>>> gCallObservers;
int gNextCallObserver = 1;
std::vector<std::pair<int, std::function<void(HDC)>>> gSwapObservers;
int gNextSwapObserver = 1;

} // namespace

bool CallsObserved() {
    return !gCallObservers.empty();
}

void NotifyCall(const std::string& call) {
    // Removing an entry from the list being walked would invalidate the loop's iterators. With the
    // copy, an observer removed during a round is still called in that round, and one added waits
    // for the next.
    const auto observers = gCallObservers; // an observer may remove itself
    for (const auto& [id, observer] : observers)
        observer(call);
}

bool SwapsObserved() {
    return !gSwapObservers.empty();
}

void NotifySwap(HDC dc) {
    const auto observers = gSwapObservers; // an observer may remove itself
    for (const auto& [id, observer] : observers)
        observer(dc);
}

std::string DescriptorText(const PIXELFORMATDESCRIPTOR* d) {
    if (!d)
        return "0";
    char flags[32];
    // At most 10 characters of prefix, 16 hex digits and the terminator, 27 in all, so 32 bytes
    // hold even a 64-bit value.
    std::snprintf(flags, sizeof flags, "dwFlags 0x%lx", static_cast<unsigned long>(d->dwFlags));
    std::string text = "{nSize " + std::to_string(d->nSize) + ", nVersion " +
                       std::to_string(d->nVersion) + ", " + flags;
    const std::pair<const char*, unsigned long> fields[] = {
        {"iPixelType", d->iPixelType},
        {"cColorBits", d->cColorBits},
        {"cRedBits", d->cRedBits},
        {"cRedShift", d->cRedShift},
        {"cGreenBits", d->cGreenBits},
        {"cGreenShift", d->cGreenShift},
        {"cBlueBits", d->cBlueBits},
        {"cBlueShift", d->cBlueShift},
        {"cAlphaBits", d->cAlphaBits},
        {"cAlphaShift", d->cAlphaShift},
        {"cAccumBits", d->cAccumBits},
        {"cAccumRedBits", d->cAccumRedBits},
        {"cAccumGreenBits", d->cAccumGreenBits},
        {"cAccumBlueBits", d->cAccumBlueBits},
        {"cAccumAlphaBits", d->cAccumAlphaBits},
        {"cDepthBits", d->cDepthBits},
        {"cStencilBits", d->cStencilBits},
        {"cAuxBuffers", d->cAuxBuffers},
        {"iLayerType", d->iLayerType},
        {"bReserved", d->bReserved},
        {"dwLayerMask", d->dwLayerMask},
        {"dwVisibleMask", d->dwVisibleMask},
        {"dwDamageMask", d->dwDamageMask},
    };
    // Zero fields are left out: with nSize 40, nVersion 1, dwFlags 0x25, cColorBits 24 and the
    // rest zero, the text is "{nSize 40, nVersion 1, dwFlags 0x25, cColorBits 24}".
    for (const auto& [name, value] : fields)
        if (value != 0)
            text += ", " + std::string(name) + " " + std::to_string(value);
    return text + "}";
}

namespace HostTesting {

int AddCallObserver(std::function<void(const std::string&)> observer) {
    gCallObservers.emplace_back(gNextCallObserver, std::move(observer));
    // Returns the id just stored, then advances the counter, so the first id is 1 and a removed id
    // is not handed out again.
    return gNextCallObserver++;
}

void RemoveCallObserver(int id) {
    // An id that is not in the list removes nothing.
    std::erase_if(gCallObservers, [id](const auto& entry) { return entry.first == id; });
}

int AddSwapObserver(std::function<void(HDC)> observer) {
    gSwapObservers.emplace_back(gNextSwapObserver, std::move(observer));
    return gNextSwapObserver++;
}

void RemoveSwapObserver(int id) {
    std::erase_if(gSwapObservers, [id](const auto& entry) { return entry.first == id; });
}

} // namespace HostTesting

} // namespace scenik::host
