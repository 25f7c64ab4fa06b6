// The native side of a form: a QWindow that turns Qt's events into window messages
// for the form's WndProc, with Win32's queue semantics, plus the per-window records
// behind the opaque HWND and HDC handles.
#pragma once

#include "../Forms.h"
#include "Icon.h"
#include "Touch.h"

#include <QElapsedTimer>
#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace scenik::host {

struct HGLRC__;

class FormWindow : public QWindow {
public:
    explicit FormWindow(TFormPrivate& owner);

    // Client size in device pixels, as a DPI-aware program sees it.
    int DeviceWidth() const;
    int DeviceHeight() const;
    void FlushPendingMove() { DeliverPendingMove(); }
    bool SizeMoveEndPending() const { return FSizeMoveSettle.isActive(); }
    // A window-state change that this program asked for itself is no system command.
    void ExpectState(Qt::WindowStates state) {
        FExpectedState = state;
        FStateChanged.start();
    }

protected:
    bool event(QEvent* event) override;

private:
    // Delivers a message, after the pointer's newest position if one waits: the moves
    // before a press, a key or a paint keep their place in front of it.
    void Send(UINT msg, WPARAM wParam, LPARAM lParam);
    LPARAM ClientPoint(QPointF position) const;
    void RequestPaint();
    void OnResize();
    void OnKey(const QKeyEvent& event, bool down);
    void OnStateChange();
    void FitFrameOnce();
    void GeometryChanged();
    // The mouse (Mouse.cpp).
    void OnMouseButton(const QMouseEvent& event, bool down);
    void OnMouseMove(const QMouseEvent& event);
    void TakeInAndDeliverMove();
    void DeliverPendingMove();
    void OnWheel(const QWheelEvent& event);

    TFormPrivate& FOwner;
    ProgramIcon FIcon;
    TouchInput FTouch;              // pinches and touchscreen fingers
    std::vector<quint32> FKeysDown; // native codes of the keys held, to tell repeats
    bool FPaintPending = false;
    bool FFrameFitted = false;
    Qt::WindowStates FLastState = Qt::WindowNoState;
    std::optional<Qt::WindowStates> FExpectedState;
    QTimer FSizeMoveSettle;
    // Since the last change of window state or the start-up fit: geometry changes that
    // follow one are no interactive move or resize.
    QElapsedTimer FStateChanged;

    // The mouse (Mouse.cpp). The pointer's newest position, not yet handed over: as on
    // Win32 a mouse move is no queued event, and the form gets the position that is newest
    // when nothing else waits.
    struct PendingMove {
        WPARAM flags;
        LPARAM point;
    };
    std::optional<PendingMove> FPendingMove;
    bool FMoveDeliveryPosted = false;
    bool FTakingInEvents = false;
    bool FNewerMoveArrived = false; // during the current pass of the take-in
    int FWheelAccumulated = 0;
    // The last press, for Win32's double-click rule.
    Qt::MouseButton FLastPressButton = Qt::NoButton;
    quint64 FLastPressTime = 0;
    QPointF FLastPressPosition;
    bool FLastPressWasDouble = false;
};

struct HDC__ {
    HWND window;
    HGLRC__* context = nullptr; // the context last made current with this DC
    // While frames drawn since the context was bound or last presented one could not be
    // presented: the size the window had at the first of them, which the driver holds.
    std::optional<QSize> sizeDriverHolds = {};
};

struct HWND__ {
    TFormPrivate& owner;
};

struct TFormPrivate {
    explicit TFormPrivate(TForm& form);
    ~TFormPrivate();

    // Delivers a message to the form's WndProc (see DispatchToForm).
    void Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);
    // The native window, made with the format set so far. Reading the handle alone does
    // not make it: on X11 a window's visual is fixed when it is made, so it waits for the
    // pixel format, or for whatever needs it first (a context made current, showing).
    void EnsureCreated();

    TForm& form;
    HWND__ handle{*this};
    std::unique_ptr<FormWindow> window;
    std::unique_ptr<HDC__> dc;
    int pixelFormat = 0;
    bool handleRead = false;     // the form's handle exists from its first reading on
    QRect designed;              // outer geometry from the form resource
    bool placedBySystem = false; // a form without a resource: no designed position
    TShiftState currentKeyShift; // shift state of the key message being dispatched
    bool translatingKey = false;
};

TFormPrivate& PrivateOf(HWND window);
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers);
// The window a box without an explicit owner belongs to: the active form's, else the
// newest form's (during construction, the form being built).
HWND DefaultBoxOwner();

// Hands every form the mouse move still waiting for it: a timer tick comes after the
// moves before it, as on Win32.
void DeliverPendingMoves();

// Has the driver read the size of the DC's window again, if frames drawn for it could not
// be presented and the window was resized since the driver read it: the next frame is
// drawn at the window's present size.
void TakePresentSize(HDC dc);

// Lets go of a device context whose window goes away: no context stays bound to it.
void DetachDC(HDC dc);

} // namespace scenik::host
