// TTimer: calls OnTimer on the GUI thread about every Interval ms while Enabled.
// An Interval of 0, or no OnTimer, keeps it silent. At most one tick is ever pending.
#pragma once

#include "Classes.h"

#include <memory>

namespace scenik::host {

struct TTimerPrivate;

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* Owner);
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    UINT Interval() const { return FInterval; }
    void SetInterval(UINT value);
    const TNotifyEvent& OnTimer() const { return FOnTimer; }
    void SetOnTimer(TNotifyEvent handler);

private:
    void UpdateTimer();

    bool FEnabled = true;
    UINT FInterval = 1000;
    TNotifyEvent FOnTimer;
    std::unique_ptr<TTimerPrivate> FPrivate;
};

} // namespace scenik::host

#include "Namespace.h"
