// The demo form as the program creates it, logging the messages its window procedure
// receives before passing them on, with the camera's state readable.
#pragma once

#include "demo/Unit1.h"

#include <cstddef>
#include <vector>

struct ReceivedMessage {
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
};

class ProbeForm : public TForm1 {
public:
    using TForm1::TForm1;

    using TForm1::FCameraPhi;
    using TForm1::FCameraR;
    using TForm1::FCameraTheta;
    using TForm1::FCameraX;
    using TForm1::FCameraY;
    using TForm1::FDragPhi;
    using TForm1::FDragTheta;
    using TForm1::FDragX;
    using TForm1::FDragY;
    using TForm1::FInertiaTimer;
    using TForm1::FPosX;
    using TForm1::FPosY;
    using TForm1::FPosZ;
    using TForm1::FRotX;
    using TForm1::FRotY;

    // The messages of input (mouse and keyboard) received so far, in order.
    const std::vector<ReceivedMessage>& Received() const { return FReceived; }
    std::vector<ReceivedMessage> ReceivedOf(UINT msg) const;
    void ForgetReceived() { FReceived.clear(); }
    // From now on a key-down of `key` raises Exception(message) in the window procedure.
    void ThrowOnKey(WORD key, const AnsiString& message) {
        FThrowKey = key;
        FThrowMessage = message;
    }

    // Taps `key` with the modifiers (input::Tap) and waits until the key's release has been
    // received, so its press has been handled and drawn. False when it never came.
    bool Type(WORD key, const std::vector<WORD>& modifiers = {});
    // Types the marker key, which no form acts on, and waits for its release: once it
    // is received, all input sent before it has been handled. False when it never came.
    bool ReceivedAllInput();
    // Waits until a WM_MOUSEMOVE at the client position (x, y) carrying `flags` arrives
    // after the first `after` messages. False when none came.
    bool WaitForMoveTo(int x, int y, WPARAM flags, std::size_t after = 0);
    // Waits until a message `msg` arrives after the first `after` messages.
    bool WaitFor(UINT msg, std::size_t after = 0);

protected:
    void WndProc(TMessage& Message) override;

private:
    std::size_t KeyUpsOf(WORD key) const;

    std::vector<ReceivedMessage> FReceived;
    WORD FThrowKey = 0;
    AnsiString FThrowMessage;
};
