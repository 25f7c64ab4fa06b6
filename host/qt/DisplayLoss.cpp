// When the X server goes away under a running program, Qt's xcb plugin and Xlib each end
// the process with a warning of their own and exit code 1, and Mesa's EGL can spin for
// half a minute inside a buffer swap. The program ends instead, at once, with its own
// message on standard error and exit code 0, as every run of it does.
//
// The display counts as gone once the server has closed the application's connection.
// A watcher thread sleeps on the connection's socket until that happens, whatever the GUI
// thread is doing; the same test runs when Qt is about to warn (it warns before it exits),
// when Xlib reports a broken connection, and at exit. Whoever notices first ends the run.
#include "DisplayLoss.h"

#include "Text.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

#include <X11/Xlib.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace scenik::host {

namespace {

int gSocket = -1; // the application's connection to the X server
QtMessageHandler gQtHandler = nullptr;
QByteArray gMessage; // UTF-8, made while the display is still there
std::atomic<bool> gEnding{false};
std::thread gWatcher;
int gStopWatcher[2] = {-1, -1}; // a pipe: a byte written wakes the watcher to return

// The server has closed the connection. Peeking takes nothing from it, so Qt's reader
// loses no event.
bool DisplayGone() {
    if (gSocket < 0)
        return false;
    pollfd socket{gSocket, POLLIN | POLLRDHUP, 0};
    if (poll(&socket, 1, 0) <= 0)
        return false;
    if (socket.revents & (POLLRDHUP | POLLHUP | POLLERR))
        return true;
    char byte;
    return recv(gSocket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

// No destructors run: the forms' windows and contexts went with the server. A second
// thread that gets here waits for the first to end the process.
[[noreturn]] void EndForLostDisplay() {
    if (gEnding.exchange(true)) {
        for (;;)
            pause();
    }
    for (qsizetype written = 0; written < gMessage.size();) {
        const ssize_t n = write(STDERR_FILENO, gMessage.constData() + written,
                                static_cast<size_t>(gMessage.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    _exit(0);
}

// Sleeps until the server hangs up (POLLRDHUP comes without any data waiting, which is
// Qt's to read) or until it is told to stop.
void Watch(int socket, int stop) {
    pollfd watched[2] = {{socket, POLLRDHUP, 0}, {stop, POLLIN, 0}};
    for (;;) {
        if (poll(watched, 2, -1) < 0)
            continue;
        if (watched[1].revents)
            return;
        if (watched[0].revents & POLLNVAL)
            return;
        if (watched[0].revents & (POLLRDHUP | POLLHUP | POLLERR))
            EndForLostDisplay();
    }
}

void StopWatcher() {
    if (!gWatcher.joinable())
        return;
    const char byte = 0;
    while (write(gStopWatcher[1], &byte, 1) < 0 && errno == EINTR) {
    }
    gWatcher.join();
    close(gStopWatcher[0]);
    close(gStopWatcher[1]);
    gStopWatcher[0] = gStopWatcher[1] = -1;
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
    StopWatcher();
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
    // A write to a server that has just gone (a buffer swap, a request) would otherwise end
    // the process by SIGPIPE before anything here sees the loss; ignored, the write fails
    // and the loss is handled as any other.
    std::signal(SIGPIPE, SIG_IGN);
    gQtHandler = qInstallMessageHandler(OnQtMessage);
    static const bool registered = std::atexit(AtExit) == 0;
    (void)registered;
    if (pipe2(gStopWatcher, O_CLOEXEC) == 0)
        gWatcher = std::thread(Watch, gSocket, gStopWatcher[0]);
}

void StopWatchingDisplay() {
    if (gSocket < 0)
        return;
    StopWatcher();
    gSocket = -1;
    qInstallMessageHandler(gQtHandler);
    gQtHandler = nullptr;
    XSetIOErrorHandler(nullptr);
}

} // namespace scenik::host
