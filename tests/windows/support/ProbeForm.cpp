/*
 * Records mouse and keyboard messages before the demo form handles them, and picks them out later
 * by message number, oldest first.
 */
#include "ProbeForm.h"

std::vector<ReceivedMessage> ProbeForm::ReceivedOf(UINT msg) const {
    std::vector<ReceivedMessage> found;
    for (const ReceivedMessage& message : FReceived)
        if (message.Msg == msg)
            found.push_back(message);
    return found;
}

void ProbeForm::WndProc(TMessage& Message) {
    const bool input = (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST) ||
                       (Message.Msg >= WM_KEYFIRST && Message.Msg <= WM_KEYLAST);
    if (input)
        FReceived.push_back({Message.Msg, Message.WParam, Message.LParam});
    // Thrown after logging but before the base call, so the key is recorded yet TForm1 does not
    // handle it; a key of 0 disables this.
    if (FThrowKey && Message.Msg == WM_KEYDOWN && Message.WParam == FThrowKey)
        throw Exception(FThrowMessage);
    TForm1::WndProc(Message);
}
