#include "../Forms.h"

#include "Dialogs.h"
#include "Display.h"
#include "DisplayLoss.h"
#include "FormWindow.h"
#include "Text.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

TApplication gApplication;
TScreen gScreen;

// Qt aborts the process when it cannot reach the display, so look first.
void RequireDisplay(const DisplayProbe& probe) {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        // A Wayland session alone is not enough: the windows go through its X server.
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if (wayland && *wayland)
            throw Exception("Brak ekranu: program potrzebuje serwera X pulpitu (Xwayland), a "
                            "zmienna DISPLAY nie jest ustawiona");
        throw Exception("Brak ekranu: zmienna DISPLAY nie jest ustawiona, okno nie mo\xBF"
                        "e si\xEA otworzy\xE6");
    }
    if (!probe.Connected())
        throw Exception(AnsiString("Brak ekranu: nie mo\xBFna po\xB3\xB9"
                                   "czy\xE6 si\xEA z ") +
                        AnsiString(std::string(name)));
}

int gArgc = 1;
char gProgramName[] = "scenik";
char* gArgv[] = {gProgramName, nullptr};

} // namespace

TApplication* Application = &gApplication;
TScreen* Screen = &gScreen;

TApplication::TApplication() : TComponent(nullptr) {}

// Qt's own statics may already be gone at exit, so tearing Qt down is left to Finalize,
// which whoever ran Initialize calls (the process entry does).
TApplication::~TApplication() = default;

void TApplication::Finalize() {
    DestroyComponents();
    StopWatchingDisplay();
    delete qApp;
    FMainForm = nullptr;
    FQuitPosted = false;
}

void TApplication::Initialize() {
    if (qApp)
        return;
    // The forms place their windows themselves, which X11 allows; on a Wayland
    // desktop this runs through Xwayland.
    qputenv("QT_QPA_PLATFORM", "xcb");
    const DisplayProbe probe;
    RequireDisplay(probe);
    new QApplication(gArgc, gArgv);
    QGuiApplication::setDesktopFileName("scenik");
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, true);
    RepeatHeldKeysWithPressesOnly();
    WatchDisplay();
}

void TApplication::AddForm(TForm* form) {
    if (!FMainForm)
        FMainForm = form;
}

void TApplication::FormDestroyed(TForm* form) {
    if (FMainForm == form)
        FMainForm = nullptr;
}

void TApplication::Run() {
    if (!qApp || !FMainForm || FQuitPosted)
        return;
    FMainForm->Show();
    FRunning = true;
    QApplication::exec();
    FRunning = false;
}

void TApplication::Terminate() {
    if (FRunning)
        QCoreApplication::exit(0);
    else
        FQuitPosted = true;
}

void TApplication::PostQuit(int exitCode) {
    if (FRunning)
        QCoreApplication::exit(exitCode);
    else
        FQuitPosted = true;
}

void TApplication::ShowException(const Exception* E) {
    const AnsiString message = E ? E->Message() : AnsiString();
    if (!qApp) {
        const QByteArray text = ToUnicode(message).toUtf8();
        std::fprintf(stderr, "scenik: %s\n", text.constData());
        return;
    }
    ShowModalBox(DefaultBoxOwner(), message, "Scenik", ModalIcon::Error);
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
