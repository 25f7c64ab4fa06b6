// The demo form's floating-point state checked as a whole: the names and values of the
// fields that are infinite or NaN.
#pragma once

#include "tests/support/ProbeForms.h"

#include <cmath>
#include <string>
#include <utility>

// Collects one line of text that names every listed value that is infinite or NaN, so an empty
// string means all of them are finite. It reads the form and changes nothing in it, apart from
// whatever the ambient getter does when it is called.
inline std::string NonFiniteFields(const DemoProbe& form) {
    // A value is checked only if it has a row here, and the rows fix the order of the report. The
    // last one is the result of a call, not a stored field, so it goes under a plain label.
    const std::pair<const char*, float> fields[] = {{"FCameraPhi", form.FCameraPhi},
                                                    {"FCameraTheta", form.FCameraTheta},
                                                    {"FCameraR", form.FCameraR},
                                                    {"FCameraX", form.FCameraX},
                                                    {"FCameraY", form.FCameraY},
                                                    {"FDragPhi", form.FDragPhi},
                                                    {"FDragTheta", form.FDragTheta},
                                                    {"FDragX", form.FDragX},
                                                    {"FDragY", form.FDragY},
                                                    {"FSpeedPhi", form.FSpeedPhi},
                                                    {"FSpeedTheta", form.FSpeedTheta},
                                                    {"FFriction", form.FFriction},
                                                    {"FRotX", form.FRotX},
                                                    {"FRotY", form.FRotY},
                                                    {"FPosX", form.FPosX},
                                                    {"FPosY", form.FPosY},
                                                    {"FPosZ", form.FPosZ},
                                                    {"ambient", form.NatezenieSwiatlaOtoczenia()}};
    std::string found;
    // The separator goes in front of each entry but the first. With FCameraR at infinity and FPosX
    // at minus infinity the text is "FCameraR = inf, FPosX = -inf".
    for (const auto& [name, value] : fields)
        if (!std::isfinite(value))
            found += std::string(found.empty() ? "" : ", ") + name + " = " + std::to_string(value);
    return found;
}
