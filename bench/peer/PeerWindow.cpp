/*
 * Turns window events and two timers into changes of one PeerView, each followed by a draw through
 * the window's own OpenGL context. Initialise has to succeed first, since it creates the native
 * window and the context that drawing relies on. Input handlers update the view and then run Frame
 * inside WithContext, so that a context current for another window is put back afterwards. A left
 * release may start the inertia timer, which runs until the view reports that the turn is over,
 * and Q toggles the animation timer.
 */
#include "PeerWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSurfaceFormat>
#include <QWheelEvent>

#include <cmath>

namespace {
constexpr int kTickMs = 10;
}

PeerWindow::PeerWindow() {
    setSurfaceType(QSurface::OpenGLSurface);
    // The demo's pixel format (host/qt/Wgl.cpp for scenik/'s request): no alpha, so that
    // both windows get the same 24-bit visual and cost the X server the same per frame.
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setAlphaBufferSize(0);
    format.setDepthBufferSize(16);
    format.setStencilBufferSize(0);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    // Has to come before create(), which fixes the native window's format; Initialise reads the
    // same request back for the context so that the two match.
    setFormat(format);

    FInertia.setTimerType(Qt::PreciseTimer);
    FInertia.setInterval(kTickMs);
    QObject::connect(&FInertia, &QTimer::timeout, [this] {
        WithContext([this] {
            view.InertiaTurn(kTickMs);
            Frame();
        });
        // Asked after the draw, so the last turn is still shown before the timer stops.
        if (!view.InertiaAdvance(kTickMs))
            FInertia.stop();
    });
    FAnimation.setTimerType(Qt::PreciseTimer);
    FAnimation.setInterval(kTickMs);
    QObject::connect(&FAnimation, &QTimer::timeout, [this] {
        view.AnimationStep();
        WithContext([this] { Frame(); });
    });
}

bool PeerWindow::Initialise() {
    create();
    FContext.setFormat(requestedFormat());
    if (!FContext.create() || !FContext.makeCurrent(this))
        return false;
    // The lights are placed by the modelview of the frame drawn before their set-up.
    view.SetupViewport(width(), height());
    view.Draw();
    view.SetupLighting();
    return true;
}

void PeerWindow::MakeCurrent() {
    FContext.makeCurrent(this);
}

// Expects FContext to be current already: handlers get that from WithContext, outside callers from
// MakeCurrent. An unexposed window is still drawn and still calls beforeSwap, but is not swapped.
void PeerWindow::Frame() {
    view.Draw();
    if (beforeSwap)
        beforeSwap();
    if (isExposed())
        FContext.swapBuffers(this);
}

template <class Action> void PeerWindow::WithContext(Action&& action) {
    QOpenGLContext* previous = QOpenGLContext::currentContext();
    if (previous == &FContext) {
        action();
        return;
    }
    // The surface is saved with the context because makeCurrent needs both to restore it. With no
    // previous context, FContext simply stays current.
    QSurface* previousSurface = previous ? previous->surface() : nullptr;
    FContext.makeCurrent(this);
    action();
    if (previous)
        previous->makeCurrent(previousSurface);
}

bool PeerWindow::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Expose:
        if (isExposed())
            WithContext([this] { Frame(); });
        break;
    case QEvent::Resize:
        WithContext([this] {
            view.SetupViewport(width(), height());
            Frame();
        });
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        OnMouse(static_cast<QMouseEvent&>(*event));
        return true;
    case QEvent::Wheel: {
        const int delta = static_cast<QWheelEvent&>(*event).angleDelta().y();
        // A purely horizontal scroll has a zero y delta and costs no frame.
        if (delta != 0) {
            view.Zoom(delta);
            WithContext([this] { Frame(); });
        }
        return true;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent&>(*event).key();
        if (key == Qt::Key_Q) {
            if (FAnimation.isActive())
                FAnimation.stop();
            else
                FAnimation.start();
        } else if (key == Qt::Key_Escape) {
            close();
        }
        return true;
    }
    default:
        break;
    }
    return QWindow::event(event);
}

void PeerWindow::OnMouse(const QMouseEvent& event) {
    // Floor, not a plain cast, keeps pixels evenly spaced left of and above the window: -0.5
    // becomes -1, where a cast would give 0.
    const int x = static_cast<int>(std::floor(event.position().x()));
    const int y = static_cast<int>(std::floor(event.position().y()));
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        view.Press(x, y);
        FInertia.stop();
        break;
    case QEvent::MouseButtonRelease:
        if (event.button() == Qt::LeftButton && view.LeftRelease())
            FInertia.start();
        break;
    default:
        // Equality, not a bit test: a second button held down or a modifier such as Shift suspends
        // the drag.
        if (event.buttons() == Qt::LeftButton && event.modifiers() == Qt::NoModifier) {
            view.LeftDrag(x, y);
            WithContext([this] { Frame(); });
        }
        break;
    }
}
