// The program's icon set on a form's X window as _NET_WM_ICON.
#include "Icon.h"

#include <QGuiApplication>
#include <QResource>
#include <QWindow>

#include <cstdlib>

namespace scenik::host {

namespace {
constexpr char kProperty[] = "_NET_WM_ICON";

QResource IconData() {
    return QResource(QStringLiteral(":/icon/_NET_WM_ICON"));
}
} // namespace

ProgramIcon::ProgramIcon() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || !IconData().isValid())
        return;
    FConnection = x11->connection();
    // The length leaves out the terminating NUL: sizeof is 13, so 12 characters are sent. The 0
    // has the server create the atom if it does not exist yet.
    FAsked = xcb_intern_atom(FConnection, 0, sizeof kProperty - 1, kProperty);
}

ProgramIcon::~ProgramIcon() {
    // A reply nobody collected would otherwise stay queued in the connection.
    if (FConnection && !FAnswered)
        xcb_discard_reply(FConnection, FAsked.sequence);
}

void ProgramIcon::SetOn(QWindow& window) {
    const QResource data = IconData();
    if (!FConnection || !window.handle() || data.compressionAlgorithm() != QResource::NoCompression)
        return;
    if (!FAnswered) {
        // Set before the reply is read, because a cookie can be redeemed only once. After a failed
        // reply FAtom stays XCB_ATOM_NONE, and later calls stop at the check below.
        FAnswered = true;
        if (xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(FConnection, FAsked, nullptr)) {
            FAtom = reply->atom;
            std::free(reply);
        }
    }
    if (FAtom == XCB_ATOM_NONE)
        return;
    // Format 32 counts in 32-bit values, not bytes: 1032 bytes of data are 258 values.
    xcb_change_property(FConnection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), FAtom, XCB_ATOM_CARDINAL, 32,
                        static_cast<uint32_t>(data.size() / 4), data.data());
}

} // namespace scenik::host
