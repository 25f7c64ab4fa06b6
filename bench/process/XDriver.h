// The driver's own connection to the X server: finds a measured program's window by its
// process id, sends real input through XTest and reads back what the window shows.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <vector>

struct _XDisplay;

struct ClientArea {
    unsigned long window = 0;
    int x = 0, y = 0; // on the root window
    int width = 0, height = 0;
};

class XDriver {
public:
    XDriver();
    ~XDriver();
    XDriver(const XDriver&) = delete;
    XDriver& operator=(const XDriver&) = delete;

    bool Connected() const { return FDisplay != nullptr; }
    bool HasXTest() const { return FXTest; }
    // The viewable top-level window of process `pid`, waiting for it to appear.
    bool FindWindow(pid_t pid, ClientArea& area, int timeoutMs);

    // The input extension's major opcode, -1 without it.
    int InputOpcode() const { return FInputOpcode; }
    void ScreenSize(int& width, int& height) const;
    // Moves and sizes a top-level window as a window manager would; without one the
    // server applies it at once. Queued.
    void Place(unsigned long window, int x, int y, int width, int height);

    void Move(int rootX, int rootY);    // queued, not flushed
    void Flush();                       // sends what is queued, without waiting
    void Button(int button, bool down); // queued
    void Key(const char* keysym);       // press and release, queued
    // Sends what is queued and waits until the server has handled it.
    void Sync();

    // The window's pixels as the server holds them, 0x00RRGGBB.
    std::vector<std::uint32_t> Grab(const ClientArea& area);

private:
    _XDisplay* FDisplay = nullptr;
    bool FXTest = false;
    int FInputOpcode = -1;
};
