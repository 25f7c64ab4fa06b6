// The peer: a bare QWindow with its own QOpenGLContext that draws the demo's frame on
// expose and resize, orbits on a left drag with the same inertia, zooms on the wheel,
// animates on Q and closes on Esc. It makes its context current once, as the host does;
// when it has to draw while another context is current (two windows in one process) it
// switches to its own and back.
#pragma once

#include "PeerView.h"

#include <QOpenGLContext>
#include <QTimer>
#include <QWindow>

#include <functional>

class QMouseEvent;

class PeerWindow : public QWindow {
public:
    PeerWindow();

    // Creates the native window and the context and sets up the start-up state, as the
    // demo does before it is shown. False when OpenGL could not be had.
    bool Initialise();
    void MakeCurrent();
    // Draws and presents one frame.
    void Frame();

    PeerView view;
    // Called before each swap with the context current, the frame in the back buffer.
    std::function<void()> beforeSwap;

protected:
    bool event(QEvent* event) override;

private:
    template <class Action> void WithContext(Action&& action);
    void OnMouse(const QMouseEvent& event);

    QOpenGLContext FContext;
    QTimer FInertia;
    QTimer FAnimation;
};
