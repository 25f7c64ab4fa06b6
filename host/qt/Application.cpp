// The application object on Qt: the display it needs, the QApplication, its event loop,
// the error box and the screen.
#include "../internal/FormHost.h"

#include "Dialogs.h"
#include "Display.h"
#include "DisplayLoss.h"
#include "FormWindow.h"
#include "Text.h"

#include <QApplication>
#include <QScreen>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace scenik::host {

namespace {

TApplication gApplication;
TScreen gScreen;

// Qt aborts the process when it cannot reach the display, so look first.
void RequireDisplay(const DisplayProbe& probe) {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        // Set but empty names no display either, and the user is told which of the two.
        const AnsiString display =
            AnsiString("zmienna DISPLAY ") + (name ? "jest pusta" : "nie jest ustawiona");
        // A Wayland session alone is not enough: the windows go through its X server.
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if (wayland && *wayland)
            throw Exception("Brak ekranu: program potrzebuje serwera X pulpitu (Xwayland), a " +
                            display);
        // An empty WAYLAND_DISPLAY names no Wayland session, so there is no Xwayland to ask for.
        if (wayland)
            throw Exception("Brak ekranu: " + display +
                            ", a zmienna WAYLAND_DISPLAY jest pusta; okno nie mo\xBF"
                            "e si\xEA otworzy\xE6");
        throw Exception("Brak ekranu: " + display +
                        ", okno nie mo\xBF"
                        "e si\xEA otworzy\xE6");
    }
    if (!probe.Connected())
        throw Exception(AnsiString("Brak ekranu: nie mo\xBFna po\xB3\xB9"
                                   "czy\xE6 si\xEA z ") +
                        AnsiString(std::string(name)));
}

} // namespace

// The executable's file name without its extension ("scenik" for /usr/bin/scenik).
AnsiString ExecutableName() {
    std::error_code failed;
    std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed)
        file = program_invocation_name;
    return FromUnicode(QString::fromStdString(file.stem().string()));
}

namespace {

// What Qt names the program after: its desktop file name (the Wayland app id, and the
// entry a desktop looks for) and its application name.
void UseTitle(const AnsiString& title) {
    const QString name = ToUnicode(title);
    QCoreApplication::setApplicationName(name);
    QGuiApplication::setDesktopFileName(name);
}

// Qt's arguments: the program's name alone. It is Qt's default WM_CLASS instance name.
int gArgc = 1;
std::string gProgramName;
char* gArgv[] = {nullptr, nullptr};

} // namespace

TApplication* Application = &gApplication;
TScreen* Screen = &gScreen;

void ReleaseWindowSystem() {
    StopWatchingDisplay();
    delete qApp;
}

void TApplication::Initialize() {
    if (qApp)
        return;
    // The forms place their windows themselves, which X11 allows; on a Wayland
    // desktop this runs through Xwayland.
    qputenv("QT_QPA_PLATFORM", "xcb");
    const DisplayProbe probe;
    RequireDisplay(probe);
    gProgramName = ToUnicode(Title()).toLocal8Bit().toStdString();
    gArgv[0] = gProgramName.data();
    new QApplication(gArgc, gArgv);
    UseTitle(Title());
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, true);
    RepeatHeldKeysWithPressesOnly();
    WatchDisplay();
}

void TApplication::SetTitle(const AnsiString& value) {
    FTitle = value;
    if (qApp)
        UseTitle(Title());
}

bool MessageLoopReady() {
    return qApp != nullptr;
}

void RunMessageLoop() {
    QApplication::exec();
}

void QuitMessageLoop(int exitCode) {
    QCoreApplication::exit(exitCode);
}

void TApplication::ShowException(const Exception* E) {
    const AnsiString message = E ? E->Message() : AnsiString();
    if (!qApp) {
        const QByteArray text = ToUnicode(message).toUtf8();
        const QByteArray program = ToUnicode(Title()).toUtf8();
        std::fprintf(stderr, "%s: %s\n", program.constData(), text.constData());
        return;
    }
    ShowModalBox(DefaultBoxOwner(), message, Title(), ModalIcon::Error);
}

static int DeviceSize(int (QRect::*extent)() const) {
    QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return 0;
    return static_cast<int>((screen->geometry().*extent)() * screen->devicePixelRatio() + 0.5);
}

int TScreen::Width() const {
    return DeviceSize(&QRect::width);
}
int TScreen::Height() const {
    return DeviceSize(&QRect::height);
}

} // namespace scenik::host
