// Colours as the form library stores them: 0x00BBGGRR, a top byte naming a system colour.
#pragma once

#include <cstdint>

namespace scenik::host {

using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);
constexpr TColor clWindowText = static_cast<TColor>(0xFF000008);

constexpr unsigned char RedOf(TColor color) {
    return static_cast<unsigned char>(color & 0xFF);
}
constexpr unsigned char GreenOf(TColor color) {
    return static_cast<unsigned char>((color >> 8) & 0xFF);
}
constexpr unsigned char BlueOf(TColor color) {
    return static_cast<unsigned char>((color >> 16) & 0xFF);
}

} // namespace scenik::host

#include "Namespace.h"
