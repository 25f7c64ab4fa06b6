// Pinches and fingers as a form sees them on Win32: a touchpad's zoom gesture and a
// two-finger pinch on a touchscreen as Ctrl+wheel notches, one finger on a touchscreen as
// the left button.
#pragma once

#include "../Windows.h"

#include <QPointF>
#include <Qt>

#include <functional>

class QEvent;
class QEventPoint;
class QNativeGestureEvent;
class QTouchEvent;
class QWindow;

namespace scenik::host {

class TouchInput {
public:
    using SendFunction = std::function<void(UINT msg, WPARAM wParam, LPARAM lParam)>;
    using FlagsFunction = WPARAM (*)(Qt::MouseButtons, Qt::KeyboardModifiers);

    // `flags` gives a mouse message's MK_ flags for buttons and keys held.
    TouchInput(const QWindow& window, FlagsFunction flags, SendFunction send);

    // Handles a native gesture or a touchscreen's touch event, and swallows the mouse
    // events made from touches; false for every other event.
    bool Handle(QEvent& event);

private:
    struct Pinch {
        double scale = 1;
        int notchesSent = 0; // towards the eye positive, as the scale grows
    };

    void OnGesture(const QNativeGestureEvent& event);
    void OnTouch(QTouchEvent& event);
    void OnCancel(Qt::KeyboardModifiers keys);
    // The transitions of TouchPhase (below); Reset is Idle with no finger remembered, at
    // the start and the end of a touch.
    void StartDrag(const QEventPoint& finger, Qt::KeyboardModifiers keys);
    void EndDrag(Qt::KeyboardModifiers keys, bool keepStep);
    void StartPinch(const QTouchEvent& event, int first, int second);
    void EndPinch();
    void Reset();
    void PinchTo(Pinch& pinch, double scale, QPointF screenCentre, Qt::KeyboardModifiers keys);
    void DragTo(QPointF position, Qt::KeyboardModifiers keys);
    LPARAM Packed(QPointF position) const;

    const QWindow& FWindow;
    FlagsFunction FFlags;
    SendFunction FSend;
    Pinch FGesture; // the touchpad's zoom gesture
    // The buttons of the mouse itself; the mouse events made of touches hold none.
    Qt::MouseButtons FMouseButtons;

    // The touchscreen, within one touch:
    //   Idle     -> Dragging  its first finger comes down alone (the left button goes down)
    //   Dragging -> Idle      that finger lifts (the button goes up)
    //   Dragging -> Pinching  a second finger comes down (the button goes up first)
    //   Idle     -> Pinching  a finger comes down while another is held
    //   Pinching -> Idle      either of the two lifts
    // and Idle again when the touch ends or is cancelled.
    enum class TouchPhase { Idle, Dragging, Pinching };
    TouchPhase FPhase = TouchPhase::Idle;
    int FDragFinger = -1; // the finger that dragged: a pinch takes it first while it is held
    QPointF FDragPoint;   // where the dragging finger was last sent, in window coordinates
    // While Pinching: its fingers, their distance at the start, and the notches sent.
    Pinch FTouchPinch;
    int FPinchFingers[2] = {-1, -1};
    double FPinchStartDistance = 0;
};

} // namespace scenik::host
