// The program's own icon on a window. The program carries it as the resource
// ":/icon/_NET_WM_ICON", uncompressed and already in that window property's format (see
// app/IconPack.cpp), so setting it decodes nothing. A program without it gets no icon.
#pragma once

#include <xcb/xcb.h>

class QWindow;

namespace scenik::host {

class ProgramIcon {
public:
    // Asks the X server for the property's atom now, so that the answer is there when the
    // icon is set, and setting it waits for nothing.
    ProgramIcon();
    ~ProgramIcon();
    ProgramIcon(const ProgramIcon&) = delete;
    ProgramIcon& operator=(const ProgramIcon&) = delete;

    // Puts the icon on the window's native window.
    void SetOn(QWindow& window);

private:
    xcb_connection_t* FConnection = nullptr;
    xcb_intern_atom_cookie_t FAsked{};
    bool FAnswered = false;
    xcb_atom_t FAtom = XCB_ATOM_NONE;
};

} // namespace scenik::host
