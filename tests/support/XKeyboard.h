// The keyboard state a user sets with keys, set directly on an X server: Num Lock and the
// active layout group.
#pragma once

#include <string>

class XKeyboard {
public:
    explicit XKeyboard(const std::string& display);
    ~XKeyboard();
    XKeyboard(const XKeyboard&) = delete;
    XKeyboard& operator=(const XKeyboard&) = delete;

    bool Open() const { return FDisplay != nullptr; }
    void SetNumLock(bool on);
    void SetGroup(unsigned group); // 0 for the first layout of the map

private:
    void* FDisplay; // the Xlib connection
};
