// Points as Win32 messages carry them: x in the low word of an LPARAM, y in the high one,
// in device pixels.
#pragma once

#include "../Windows.h"

#include <QPointF>

#include <cmath>

namespace scenik::host {

inline LPARAM PackPoint(int x, int y) {
    return static_cast<LPARAM>((static_cast<DWORD>(x) & 0xFFFF) |
                               ((static_cast<DWORD>(y) & 0xFFFF) << 16));
}

// A point in Qt's logical coordinates (a window's or the screen's), packed in device pixels
// at the given device pixel ratio.
inline LPARAM PackDevicePoint(QPointF position, qreal ratio) {
    return PackPoint(static_cast<int>(std::floor(position.x() * ratio)),
                     static_cast<int>(std::floor(position.y() * ratio)));
}

} // namespace scenik::host
