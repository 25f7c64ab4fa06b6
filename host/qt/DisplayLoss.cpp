// When the X server goes away under a running program, Qt's xcb plugin and Xlib each end
// the process with a warning of their own and exit code 1. The program ends instead with
// its own message on standard error and exit code 0, as every run of it does.
//
// The display counts as gone once the server has closed the application's connection:
// its socket reads as ended. That is looked at when Qt is about to warn (it warns before
// it exits), when Xlib reports a broken connection, and at exit, so whichever notices
// first, the ending is the same.
#include "DisplayLoss.h"

#include "Text.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

#include <X11/Xlib.h>

#include <cstdlib>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int gSocket = -1; // the application's connection to the X server
QtMessageHandler gQtHandler = nullptr;
QByteArray gMessage; // UTF-8, made while the display is still there

// Peeking takes nothing from the connection, so Qt's reader loses no event.
bool DisplayGone() {
    if (gSocket < 0)
        return false;
    pollfd socket{gSocket, POLLIN, 0};
    if (poll(&socket, 1, 0) <= 0)
        return false;
    if (socket.revents & (POLLHUP | POLLERR | POLLNVAL))
        return true;
    char byte;
    return recv(gSocket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

// No destructors run: the forms' windows and contexts went with the server.
[[noreturn]] void EndForLostDisplay() {
    for (qsizetype written = 0; written < gMessage.size();) {
        const ssize_t n = write(STDERR_FILENO, gMessage.constData() + written,
                                static_cast<size_t>(gMessage.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    _exit(0);
}

int OnXlibIoError(Display*) {
    EndForLostDisplay();
}

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (DisplayGone())
        EndForLostDisplay();
    if (gQtHandler)
        gQtHandler(type, context, text);
}

void AtExit() {
    if (DisplayGone())
        EndForLostDisplay();
}

} // namespace

void WatchDisplay() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (gSocket >= 0 || !display)
        return;
    gSocket = ConnectionNumber(display);
    const AnsiString name(std::string(DisplayString(display)));
    gMessage = "scenik: " +
               ToUnicode(AnsiString("Po\xB3\xB9"
                                    "czenie z ekranem ") +
                         name +
                         " zosta\xB3o przerwane; program ko\xF1"
                         "czy prac\xEA.")
                   .toUtf8() +
               '\n';
    XSetIOErrorHandler(OnXlibIoError);
    gQtHandler = qInstallMessageHandler(OnQtMessage);
    static const bool registered = std::atexit(AtExit) == 0;
    (void)registered;
}

void StopWatchingDisplay() {
    if (gSocket < 0)
        return;
    gSocket = -1;
    qInstallMessageHandler(gQtHandler);
    gQtHandler = nullptr;
    XSetIOErrorHandler(nullptr);
}
