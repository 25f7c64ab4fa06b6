// UTF-8 checked byte by byte, with malformed sequences replaced (see internal/Utf8.h).
#include "internal/Utf8.h"

namespace scenik::host {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct Range {
    unsigned char low, high;
};

// The ranges the bytes after a lead byte must lie in; an empty list for a byte that begins
// no sequence.
int FollowersOf(unsigned char lead, Range (&followers)[3]) {
    constexpr Range kAny = {0x80, 0xBF};
    if (lead >= 0xC2 && lead <= 0xDF) {
        followers[0] = kAny;
        return 1;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        // No overlong forms after E0, no surrogates after ED.
        followers[0] = lead == 0xE0 ? Range{0xA0, 0xBF} : lead == 0xED ? Range{0x80, 0x9F} : kAny;
        followers[1] = kAny;
        return 2;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // No overlong forms after F0, nothing above U+10FFFF after F4.
        followers[0] = lead == 0xF0 ? Range{0x90, 0xBF} : lead == 0xF4 ? Range{0x80, 0x8F} : kAny;
        followers[1] = followers[2] = kAny;
        return 3;
    }
    return 0;
}

} // namespace

std::string WellFormedUtf8(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            result += text[at++];
            continue;
        }
        Range followers[3];
        const int needed = FollowersOf(lead, followers);
        int matched = 0;
        while (matched < needed && at + 1 + matched < text.size()) {
            const auto next = static_cast<unsigned char>(text[at + 1 + matched]);
            if (next < followers[matched].low || next > followers[matched].high)
                break;
            ++matched;
        }
        const std::size_t length = 1 + static_cast<std::size_t>(matched);
        if (needed > 0 && matched == needed)
            result += text.substr(at, length);
        else
            result += kReplacement;
        at += length;
    }
    return result;
}

} // namespace scenik::host
