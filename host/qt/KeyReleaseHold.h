// Key releases held back until the events after them show whether they are real.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>

#include <array>
#include <functional>

class QWindow;

namespace scenik::host {

// An X server that repeats a held key with release-press pairs (one without detectable
// auto-repeat, or one a client asked for them) writes the two back to back with one server
// time. Qt marks such a release only when the press is in its queue already, which under
// load or over a slow link it is not. The release Qt has not marked is held back until the
// events that came after it on the connection show what it is: the first core input event
// after it, or else a marker event this process sends itself, which the server sends after
// whatever it had sent before. Win32 gives a held key as key-downs alone and one key-up.
class KeyReleaseHold : public QObject, public QAbstractNativeEventFilter {
public:
    // The hold of this process's connection, set up with the first call.
    static KeyReleaseHold& Instance();

    // Before a form's window handles `event`: any input other than the press that pairs
    // with the held release hands the held release over first, so that messages keep the
    // order of the input.
    void Before(const QEvent& event);
    // A release of X keycode `code` at server time `time` that Qt has not marked as a repeat:
    // `deliver` hands it over as a real one, at once when that is known, else once it is
    // (at the latest after kBoundMs), and never when the press of its pair follows.
    void Release(const QWindow& window, quint32 code, quint32 time, std::function<void()> deliver);
    // Whether a press is the other half of the pair of the release held back (dropped
    // now): a repeat of a key held.
    bool PairedPress(quint32 code, quint32 time);

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

    // The longest a release is held back, should the marker never come.
    static constexpr int kBoundMs = 500;

protected:
    bool event(QEvent* event) override;

private:
    KeyReleaseHold();
    enum class Next : unsigned char { Unknown, Press, Other };
    struct SeenRelease {
        quint32 code = 0; // no key has X keycode 0
        quint32 time = 0;
        Next next = Next::Other;
    };
    const SeenRelease* Seen(quint32 code, quint32 time) const;
    void Settle(const SeenRelease& release);
    bool SendMarker(const QWindow& window);
    void Deliver();

    // The newest key releases the connection brought, with what came after each.
    std::array<SeenRelease, 16> FSeen{};
    std::size_t FNewest = 0;
    enum class State { Idle, Holding, Paired } FState = State::Idle;
    quint32 FCode = 0, FTime = 0;
    unsigned FHold = 0; // counts the releases held back
    std::function<void()> FDeliver;
    QTimer FBound;
    quint32 FMarkerAtom = 0;
};

} // namespace scenik::host
