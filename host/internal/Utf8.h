// UTF-8 as Unicode's rules have it, so that both hosts read ill-formed input alike.
#pragma once

#include <string>
#include <string_view>

namespace scenik::host {

// `text` with each maximal ill-formed part (Unicode's "maximal subpart": a byte that begins
// no sequence, or the start of a sequence cut short) replaced by U+FFFD; well-formed
// sequences are kept as they are.
std::string WellFormedUtf8(std::string_view text);

} // namespace scenik::host
