// A compositing desktop of a test's own: weston nested in a private Xvfb (its X11 backend,
// which gives it a seat for real input), with Xwayland for X programs. A program under
// test runs on XwaylandDisplay(). Input goes in through the Xvfb, so weston gets it from
// its seat and passes it on as it would the user's: XTest sent to Xwayland itself reaches
// a window only where weston's pointer already is, and bypasses weston's keyboard focus.
// Shot() reads what the compositor drew, from weston's output window on the Xvfb.
#pragma once

#include "tests/support/PrivateX.h"
#include "tests/support/XWindowTools.h"

#include <memory>
#include <string>
#include <vector>

class WestonDesktop {
public:
    static constexpr int kWidth = 1200, kHeight = 900;
    // The desktop's plain wallpaper: what shows through where a window is not opaque.
    static constexpr xtools::Rgb kWallpaper{32, 160, 64};

    WestonDesktop();
    ~WestonDesktop();
    WestonDesktop(const WestonDesktop&) = delete;
    WestonDesktop& operator=(const WestonDesktop&) = delete;

    // Empty once the desktop is up; else what failed, with weston's log.
    const std::string& Error() const { return FError; }
    // The DISPLAY value for X programs on this desktop, such as ":1".
    const std::string& XwaylandDisplay() const { return FDisplay; }
    const std::string& RuntimeDir() const { return FRuntime; }
    xtools::Connection* Xwayland() const { return FXwayland; }

    // What the compositor shows in a rectangle, in desktop (Xwayland root) coordinates.
    std::vector<xtools::Rgb> Shot(int x, int y, int width, int height) const;
    // The whole desktop into a PPM file, for a look at what went wrong.
    void SaveShot(const std::string& path) const;

    // Real input through weston's seat; positions in desktop coordinates.
    void MovePointer(int x, int y) const;
    void Button(int button, bool down) const;
    void Key(const char* keysym) const; // pressed and released
    // Off the desktop, where the pointer rests when a test does not need it. Weston takes
    // a pointer that comes back at its place on entering, and follows its steps after.
    void ParkPointer() const;

private:
    bool Start();
    std::string Log() const;

    std::unique_ptr<PrivateXServer> FOuter;
    xtools::Connection* FOuterConnection = nullptr;
    unsigned long FOutput = 0; // weston's window on the Xvfb
    std::string FRuntime;
    std::unique_ptr<ChildProcess> FWeston;
    std::string FDisplay;
    xtools::Connection* FXwayland = nullptr;
    std::string FError;
};
