// Fault injection for tests: armed in-process or through SCENIK_HOST_FAULTS.
#include "../Testing.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <cstdlib>

namespace HostTesting {
namespace {

// A name's position is the numeric value of its Fault, as SetFault and FaultArmed index the same
// array by the cast enum. Reordering one without the other arms the wrong fault.
constexpr std::array<const char*, 6> kNames = {"pixel-format",   "set-pixel-format",
                                               "create-context", "make-current",
                                               "form-exception", "foreign-exception"};

std::array<bool, kNames.size()> ArmedFromEnvironment() {
    std::array<bool, kNames.size()> armed{};
    const char* list = std::getenv("SCENIK_HOST_FAULTS");
    if (!list)
        return armed;
    for (const QByteArray& name : QByteArray(list).split(',')) {
        // Blanks around a name are trimmed and unknown names ignored: "make-current,
        // form-exception" sets entries 3 and 4.
        for (std::size_t i = 0; i < kNames.size(); ++i)
            if (name.trimmed() == kNames[i])
                armed[i] = true;
    }
    return armed;
}

std::array<bool, kNames.size()>& Armed() {
    // The environment is read once, at the first use, so ClearFaults also disarms what it had
    // armed.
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
