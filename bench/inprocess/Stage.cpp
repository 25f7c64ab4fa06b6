/*
 * Brings up the demo form and the peer at the same geometry, puts both into the same state before
 * each measurement, and reads back a frame of either for comparison. Open has to succeed before
 * Prepare or a capture, which use both windows unchecked. The host's context is the resting state:
 * Prepare for the peer's side leaves the peer's current, and its caller gives it back through
 * CapturePeer or RestoreHost.
 */
#include "Stage.h"

#include "host/internal/Testing.h"

#include <QGuiApplication>

#include <GL/gl.h>

#include <cstdio>

namespace {

std::vector<unsigned char> ReadBack(int width, int height) {
    // Widened before multiplying, so the byte count is not computed in int; 870 x 500 gives
    // 1,740,000 bytes.
    std::vector<unsigned char> pixels(std::size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

} // namespace

bool Stage::Open() {
    try {
        Application->Initialize();
    } catch (const Exception& e) {
        std::fprintf(stderr, "scenik_bench: %s\n", e.Message().Bytes().c_str());
        return false;
    }
    FForm = ConstructForm<BenchForm>(Application);
    bool painted = false;
    // Registered before Show, so that the first swap cannot be missed, and removed before
    // `painted` goes out of scope.
    const int observer = HostTesting::AddSwapObserver([&](HDC) { painted = true; });
    FForm->Show();
    const bool shown = HostTesting::WaitUntil([&] { return painted; }, 20000);
    HostTesting::RemoveSwapObserver(observer);
    // The form offers only its native handle; the QWindow behind it is found by comparing ids, and
    // stays null when none matches.
    const unsigned long id = HostTesting::NativeWindowId(FForm->Handle());
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->winId() == id)
            FFormWindow = window;
    if (!shown || !FFormWindow) {
        std::fprintf(stderr, "scenik_bench: the demo form never painted\n");
        return false;
    }
    HostTesting::ProcessEvents(300); // the end of the first move or size loop
    FDesignedWidth = FForm->ClientWidth();
    FDesignedHeight = FForm->ClientHeight();

    FPeer = new PeerWindow;
    FPeer->setTitle("Scenik peer");
    FPeer->setGeometry(FFormWindow->geometry());
    if (!FPeer->Initialise()) {
        std::fprintf(stderr, "scenik_bench: the peer has no OpenGL context\n");
        return false;
    }
    RestoreHost();
    FPeer->show();
    if (!Settle(*FPeer, FDesignedWidth, FDesignedHeight)) {
        std::fprintf(stderr, "scenik_bench: the peer window never showed\n");
        return false;
    }
    return true;
}

void Stage::Close() {
    delete FPeer;
    FPeer = nullptr;
    // The form is destroyed with its own context current, not the peer's.
    RestoreHost();
    Application->Finalize(); // destroys the form it owns
    FForm = nullptr;
}

bool Stage::Settle(QWindow& window, int width, int height) {
    return HostTesting::WaitUntil(
        [&] { return window.isExposed() && window.width() == width && window.height() == height; },
        10000);
}

void Stage::RestoreHost() {
    if (FForm)
        wglMakeCurrent(FForm->FDC, FForm->FRC);
}

void Stage::Prepare(Side side, int width, int height, Look look) {
    RestoreHost();
    const QRect place(0, 0, width, height);
    if (FFormWindow->geometry() != place)
        FFormWindow->setGeometry(place);
    if (FPeer->geometry() != place)
        FPeer->setGeometry(place);
    QWindow& top = side == Side::Ours ? *FFormWindow : static_cast<QWindow&>(*FPeer);
    top.raise();
    Settle(*FFormWindow, width, height);
    Settle(*FPeer, width, height);
    HostTesting::ProcessEvents(30);

    // The state is set after the events have run, so that none of them can alter it before the
    // measurement.
    FForm->ResetCamera();
    FForm->SetNieruchomyPokoj(look.roomAxesFog);
    FForm->FShowAxes = look.roomAxesFog;
    FForm->SetMgla(look.roomAxesFog);

    FPeer->MakeCurrent();
    FPeer->view.ResetCamera();
    FPeer->view.room = FPeer->view.axes = look.roomAxesFog;
    // Fog belongs to the context, so this needs the peer's to be current.
    if (look.roomAxesFog)
        glEnable(GL_FOG);
    else
        glDisable(GL_FOG);
    FPeer->Frame();

    // For the peer its context stays current, which spares the measured frames a switch.
    if (side == Side::Ours)
        RestoreHost();
}

std::vector<unsigned char> Stage::CaptureOurs() {
    RestoreHost();
    std::vector<unsigned char> pixels;
    const int width = FForm->ClientWidth(), height = FForm->ClientHeight();
    // Stays empty if no swap is reported, which SamePictures counts as a difference.
    const int observer =
        HostTesting::AddSwapObserver([&](HDC) { pixels = ReadBack(width, height); });
    FForm->RenderFrame();
    HostTesting::RemoveSwapObserver(observer);
    return pixels;
}

std::vector<unsigned char> Stage::CapturePeer() {
    FPeer->MakeCurrent();
    std::vector<unsigned char> pixels;
    const int width = FPeer->width(), height = FPeer->height();
    // Read before the swap, because the back buffer's contents are undefined after it.
    FPeer->beforeSwap = [&] { pixels = ReadBack(width, height); };
    FPeer->Frame();
    // The hook refers to locals of this call, so it must not outlive it.
    FPeer->beforeSwap = nullptr;
    RestoreHost();
    return pixels;
}
