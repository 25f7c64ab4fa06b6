// TTimer on the Qt host: a precise QTimer, whose tick comes after the moves before it.
#include "../Timers.h"
#include "../internal/Guarded.h"

#include "FormWindow.h"

#include <QTimer>

#include <algorithm>
#include <climits>

namespace scenik::host {

struct TTimerPrivate {
    QTimer timer;
};

TTimer::TTimer(TComponent* Owner) : TComponent(Owner), FPrivate(std::make_unique<TTimerPrivate>()) {
    // A precise timer: the inertia and the animation count on ticks every Interval ms.
    // Qt never queues more than one tick, so a slow handler builds no backlog.
    FPrivate->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&FPrivate->timer, &QTimer::timeout, [this] {
        DeliverPendingMoves();
        if (FOnTimer)
            Guarded([this] { FOnTimer(this); });
    });
}

TTimer::~TTimer() = default;

void TTimer::UpdateTimer() {
    const bool run = FEnabled && FInterval > 0 && FOnTimer;
    if (!run) {
        FPrivate->timer.stop();
        return;
    }
    const int interval = static_cast<int>(std::min<UINT>(FInterval, INT_MAX));
    if (!FPrivate->timer.isActive() || FPrivate->timer.interval() != interval)
        FPrivate->timer.start(interval);
}

} // namespace scenik::host
