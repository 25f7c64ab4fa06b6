/*
 * Keeps a log of the mouse and keyboard messages reaching the form and lets a test wait on it.
 * WndProc appends to FReceived before the form acts; the counts and waits only read it. The waits
 * scan from a given index, so one taken before ForgetReceived no longer fits.
 */
#include "ProbeForm.h"

#include "Input.h"

#include "host/internal/Testing.h"

#include <windowsx.h>

std::vector<ReceivedMessage> ProbeForm::ReceivedOf(UINT msg) const {
    std::vector<ReceivedMessage> found;
    for (const ReceivedMessage& message : FReceived)
        if (message.Msg == msg)
            found.push_back(message);
    return found;
}

std::size_t ProbeForm::KeyUpsOf(WORD key) const {
    std::size_t count = 0;
    // With Alt held a release arrives as WM_SYSKEYUP, so both kinds count.
    for (const ReceivedMessage& message : FReceived)
        if ((message.Msg == WM_KEYUP || message.Msg == WM_SYSKEYUP) && message.WParam == key)
            ++count;
    return count;
}

bool ProbeForm::Type(WORD key, const std::vector<WORD>& modifiers) {
    // Counted before the tap, so older releases cannot end the wait: with 2 logged, it takes a
    // third.
    const std::size_t before = KeyUpsOf(key);
    input::Tap(key, modifiers);
    return HostTesting::WaitUntil([&] { return KeyUpsOf(key) > before; });
}

bool ProbeForm::ReceivedAllInput() {
    return Type(input::kMarkerKey);
}

bool ProbeForm::WaitForMoveTo(int x, int y, WPARAM flags, std::size_t after) {
    return HostTesting::WaitUntil([&] {
        for (std::size_t i = after; i < FReceived.size(); ++i) {
            const ReceivedMessage& message = FReceived[i];
            // Flags match exactly: MK_LBUTTON | MK_CONTROL fails a wait for MK_LBUTTON.
            // Coordinates are signed, negative left of or above the client area.
            if (message.Msg == WM_MOUSEMOVE && message.WParam == flags &&
                GET_X_LPARAM(message.LParam) == x && GET_Y_LPARAM(message.LParam) == y)
                return true;
        }
        return false;
    });
}

bool ProbeForm::WaitFor(UINT msg, std::size_t after) {
    return HostTesting::WaitUntil([&] {
        for (std::size_t i = after; i < FReceived.size(); ++i)
            if (FReceived[i].Msg == msg)
                return true;
        return false;
    });
}

void ProbeForm::WndProc(TMessage& Message) {
    const bool input = (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST) ||
                       (Message.Msg >= WM_KEYFIRST && Message.Msg <= WM_KEYLAST);
    if (input)
        FReceived.push_back({Message.Msg, Message.WParam, Message.LParam});
    // Zero means no key is armed. The throwing press is already logged, but TForm1 never handles
    // it.
    if (FThrowKey && Message.Msg == WM_KEYDOWN && Message.WParam == FThrowKey)
        throw Exception(FThrowMessage);
    TForm1::WndProc(Message);
}
