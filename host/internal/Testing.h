// Seams of the host for tests and benchmarks: fault injection, event pumping,
// observation of modal boxes, buffer swaps and the native window. Only the builds with
// tests or benchmarks have them (SCENIK_HOST_SEAMS); the installed and packaged host does not.
// Faults can also be armed for a whole process through SCENIK_HOST_FAULTS, a
// comma-separated list of the names below.
#pragma once

#include "../Forms.h"

#include <functional>
#include <string>

namespace scenik::host {

namespace HostTesting {

enum class Fault {
    PixelFormat,     // "pixel-format": ChoosePixelFormat finds nothing
    SetPixelFormat,  // "set-pixel-format": SetPixelFormat refuses the format it is given
    CreateContext,   // "create-context": wglCreateContext returns 0
    MakeCurrent,     // "make-current": wglMakeCurrent fails
    FormException,   // "form-exception": a TForm constructor raises Exception
    ForeignException // "foreign-exception": a TForm constructor raises a non-Exception
};

void SetFault(Fault fault, bool armed);
void ClearFaults();
bool FaultArmed(Fault fault);

// The message that the form-exception fault raises.
inline constexpr const char* FormExceptionMessage = "Formularz nie powsta\xB3 (test)";

// Runs the event loop for about `milliseconds`, or until nothing waits when 0.
void ProcessEvents(int milliseconds = 0);
// Runs the event loop until `done` holds or `timeoutMs` passes; returns `done()`.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

struct ModalBox {
    std::string Title; // UTF-8, as the desktop shows it
    std::string Text;  // UTF-8
    bool Information = false;
    bool Critical = false;
    bool TransientForForm = false; // on the X server too: WM_TRANSIENT_FOR names the form's window
};
// From now on every modal box that opens is reported to `observer` and then closed
// with OK. An empty observer stops watching.
void WatchModalBoxes(std::function<void(const ModalBox&)> observer);

// Observers called on every SwapBuffers with a current context, before the swap (so
// the back buffer still holds the frame). Add returns the id that Remove takes.
int AddSwapObserver(std::function<void(HDC)> observer);
void RemoveSwapObserver(int id);

// Observers called on every call of a device or rendering context's life (GetDC,
// ChoosePixelFormat, SetPixelFormat, wglCreateContext, wglMakeCurrent, wglDeleteContext,
// ReleaseDC), on PostQuitMessage, and on Windows on SetProcessDPIAware, timeBeginPeriod and
// timeEndPeriod, with the call as text: "wglMakeCurrent(dc, rc)",
// a null handle as 0, a descriptor as its non-zero fields. Add returns the id that
// Remove takes.
int AddCallObserver(std::function<void(const std::string&)> observer);
void RemoveCallObserver(int id);

// Delivers a key-down to the form as the host's key translation does for a real key
// with these modifiers: WM_SYSKEYDOWN when Alt is held without Ctrl, WM_KEYDOWN otherwise
// (lParam's context bit 29 whenever Alt is held).
void SendKeyDown(TForm& form, WORD key, TShiftState shift);

// The X11 window id behind a form, and its title as the desktop shows it (UTF-8).
unsigned long NativeWindowId(HWND window);
std::string WindowTitle(HWND window);
// On X11, where the end of an interactive move or resize is taken from the geometry
// holding still: whether the host waits to send the form WM_EXITSIZEMOVE.
bool SizeMoveEndPending(HWND window);

} // namespace HostTesting

} // namespace scenik::host
