// A display of its own that relays every connection to another X server, and holds back
// what the server sends for a while after each key release: as a slow link (a display
// forwarded over a network) can bring an auto-repeat's release without the press the
// server sent along with it. It can also hold back each client message (an event a client
// sends through the server, to itself too) for a while, and what comes after it.
#pragma once

#include <memory>
#include <string>

class XSlowLink {
public:
    // Relays to display `server` (":N"); each key release is followed by `pauseMs` of quiet,
    // and each client message comes after `clientMessagePauseMs` of quiet.
    XSlowLink(const std::string& server, int pauseMs, int clientMessagePauseMs = 0);
    ~XSlowLink();
    XSlowLink(const XSlowLink&) = delete;
    XSlowLink& operator=(const XSlowLink&) = delete;

    // The DISPLAY value that reaches the server through the link; empty when it is not up.
    const std::string& Name() const;

private:
    struct State;
    std::unique_ptr<State> FState;
};
