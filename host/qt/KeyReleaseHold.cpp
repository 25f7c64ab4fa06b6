// Key releases held back on the Qt host until it is known whether they are half of an X
// server's auto-repeat pair (see KeyReleaseHold.h).
#include "KeyReleaseHold.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

#include <xcb/xcb.h>

#include <utility>

namespace scenik::host {

namespace {

// Posted once the events after a release held back show it real.
const QEvent::Type kReleaseSettled = static_cast<QEvent::Type>(QEvent::registerEventType());

struct ReleaseSettled : QEvent {
    explicit ReleaseSettled(unsigned hold) : QEvent(kReleaseSettled), hold(hold) {}
    unsigned hold; // which hold: one handed over meanwhile is no more
};

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace

KeyReleaseHold& KeyReleaseHold::Instance() {
    // Made again should a new application come.
    static QPointer<KeyReleaseHold> hold;
    if (!hold)
        hold = new KeyReleaseHold;
    return *hold;
}

KeyReleaseHold::KeyReleaseHold() : QObject(QCoreApplication::instance()) {
    FBound.setSingleShot(true);
    connect(&FBound, &QTimer::timeout, this, [this] { Deliver(); });
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installNativeEventFilter(this);
}

bool KeyReleaseHold::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t kind = event->response_type & 0x7F;
    const bool marker =
        kind == XCB_CLIENT_MESSAGE && FMarkerAtom != XCB_ATOM_NONE &&
        reinterpret_cast<const xcb_client_message_event_t*>(event)->type == FMarkerAtom;
    const bool coreInput = kind == XCB_KEY_PRESS || kind == XCB_KEY_RELEASE ||
                           kind == XCB_BUTTON_PRESS || kind == XCB_BUTTON_RELEASE ||
                           kind == XCB_MOTION_NOTIFY;
    SeenRelease& newest = FSeen[FNewest];
    if (newest.next == Next::Unknown && (marker || coreInput)) {
        // The key events share one layout: a press's and a release's fields are alike.
        const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
        const bool pairs =
            kind == XCB_KEY_PRESS && key->detail == newest.code && key->time == newest.time;
        newest.next = pairs ? Next::Press : Next::Other;
        Settle(newest);
    }
    if (kind == XCB_KEY_RELEASE) {
        const auto* key = reinterpret_cast<const xcb_key_release_event_t*>(event);
        FNewest = (FNewest + 1) % FSeen.size();
        FSeen[FNewest] = {key->detail, key->time, Next::Unknown};
    }
    return marker;
}

const KeyReleaseHold::SeenRelease* KeyReleaseHold::Seen(quint32 code, quint32 time) const {
    for (std::size_t back = 0; back < FSeen.size(); ++back) {
        const SeenRelease& seen = FSeen[(FNewest + FSeen.size() - back) % FSeen.size()];
        if (seen.code == code && seen.time == time)
            return &seen;
    }
    return nullptr;
}

void KeyReleaseHold::Settle(const SeenRelease& release) {
    if (FState != State::Holding || release.code != FCode || release.time != FTime)
        return;
    if (release.next == Next::Press) {
        // Its press is on its way to the window: the release is no message.
        FState = State::Paired;
        FDeliver = nullptr;
        FBound.stop();
        return;
    }
    // Handed over from the event loop, not from inside Qt's reading of the connection.
    QCoreApplication::postEvent(this, new ReleaseSettled(FHold));
}

void KeyReleaseHold::Release(const QWindow& window, quint32 code, quint32 time,
                             std::function<void()> deliver) {
    Deliver();
    FState = State::Idle;
    const SeenRelease* seen = Seen(code, time);
    // Not from the connection, or followed by other input: a real release.
    if (!seen || seen->next == Next::Other) {
        deliver();
        return;
    }
    FCode = code;
    FTime = time;
    if (seen->next == Next::Press) {
        FState = State::Paired;
        return;
    }
    if (!SendMarker(window)) {
        deliver();
        return;
    }
    FState = State::Holding;
    ++FHold;
    FDeliver = std::move(deliver);
    FBound.start(kBoundMs);
}

bool KeyReleaseHold::SendMarker(const QWindow& window) {
    xcb_connection_t* connection = Connection();
    if (!connection || !window.handle())
        return false;
    if (FMarkerAtom == XCB_ATOM_NONE) {
        static constexpr char kName[] = "_SCENIK_KEY_RELEASE_MARKER";
        const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(connection, 0, sizeof kName - 1, kName);
        if (xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr)) {
            FMarkerAtom = reply->atom;
            std::free(reply);
        }
        if (FMarkerAtom == XCB_ATOM_NONE)
            return false;
    }
    // With no event mask the server sends the event to the window's maker: this process.
    xcb_client_message_event_t marker{};
    marker.response_type = XCB_CLIENT_MESSAGE;
    marker.format = 32;
    marker.window = static_cast<xcb_window_t>(window.winId());
    marker.type = FMarkerAtom;
    xcb_send_event(connection, 0, marker.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&marker));
    xcb_flush(connection);
    return true;
}

void KeyReleaseHold::Before(const QEvent& event) {
    if (FState == State::Idle)
        return;
    const QEvent::Type type = event.type();
    // Qt asks the window whether a press is a shortcut before it delivers it.
    if (type == QEvent::ShortcutOverride)
        return;
    if (type == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(event);
        if (key.nativeScanCode() == FCode && static_cast<quint32>(key.timestamp()) == FTime)
            return;
    }
    if (event.isInputEvent() || type == QEvent::FocusOut)
        Deliver();
}

bool KeyReleaseHold::PairedPress(quint32 code, quint32 time) {
    if (FState == State::Idle || code != FCode || time != FTime)
        return false;
    FState = State::Idle;
    FDeliver = nullptr;
    FBound.stop();
    return true;
}

void KeyReleaseHold::Deliver() {
    const bool holding = FState == State::Holding;
    FState = State::Idle;
    FBound.stop();
    std::function<void()> deliver = std::move(FDeliver);
    FDeliver = nullptr;
    if (holding && deliver)
        deliver();
}

bool KeyReleaseHold::event(QEvent* event) {
    if (event->type() == kReleaseSettled) {
        if (FState == State::Holding && static_cast<ReleaseSettled*>(event)->hold == FHold)
            Deliver();
        return true;
    }
    return QObject::event(event);
}

} // namespace scenik::host
