// Fault injection for tests: armed in-process or through SCENIK_HOST_FAULTS. Built only
// with the test seams.
#include "internal/Faults.h"

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace scenik::host {

namespace HostTesting {
namespace {

// Keeps one armed flag per fault and makes form creation throw while a form fault is armed. The
// flags start from the environment; SetFault and ClearFaults then change them in place. A name's
// position here is the index its Fault enumerator is cast to, so the two orders must match.
constexpr std::array<std::string_view, 6> kNames = {"pixel-format",   "set-pixel-format",
                                                    "create-context", "make-current",
                                                    "form-exception", "foreign-exception"};

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Empty and unknown items match no name and are skipped: "make-current, ,x" arms only
// make-current.
std::array<bool, kNames.size()> ArmedFromEnvironment() {
    std::array<bool, kNames.size()> armed{};
    const char* list = std::getenv("SCENIK_HOST_FAULTS");
    if (!list)
        return armed;
    std::string_view rest = list;
    while (true) {
        const auto comma = rest.find(',');
        // With no comma left, the npos count takes the whole rest, so the last item is still
        // matched before the loop ends.
        const std::string_view name = Trimmed(rest.substr(0, comma));
        for (std::size_t i = 0; i < kNames.size(); ++i)
            if (name == kNames[i])
                armed[i] = true;
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return armed;
}

std::array<bool, kNames.size()>& Armed() {
    // The environment is read on the first call only, so ClearFaults also drops what it armed.
    static std::array<bool, kNames.size()> armed = ArmedFromEnvironment();
    return armed;
}

} // namespace

void SetFault(Fault fault, bool armed) {
    Armed()[static_cast<std::size_t>(fault)] = armed;
}
void ClearFaults() {
    Armed().fill(false);
}
bool FaultArmed(Fault fault) {
    return Armed()[static_cast<std::size_t>(fault)];
}

} // namespace HostTesting

void RaiseArmedFormFault() {
    // Checked first, so it wins when both are armed.
    if (HostTesting::FaultArmed(HostTesting::Fault::FormException))
        throw Exception(HostTesting::FormExceptionMessage);
    if (HostTesting::FaultArmed(HostTesting::Fault::ForeignException))
        throw std::runtime_error("foreign failure while creating a form");
}

} // namespace scenik::host
