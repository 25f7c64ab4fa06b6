// What the forms' code that both hosts share (host/Form.cpp, Application.cpp, Forms.cpp)
// and each host's own (host/qt, host/win32) give each other. TForm's and TApplication's
// methods are written once, over the functions below that each host implements; the rest
// of what a host provides is the Win32 subset the forms call themselves (host/Win32Subset.h:
// device contexts, pixel formats, buffer swaps, ShowWindow, message boxes, the quit; and the
// wgl calls of host/Wgl.h), which Windows has and the Qt host implements.
#pragma once

#include "../Forms.h"

#include <vector>

namespace scenik::host {

// ---- Shared: host/Forms.cpp and host/Form.cpp ----

// The forms alive now, in order of creation.
const std::vector<TForm*>& LiveForms();
void AddLiveForm(TForm* form);
void RemoveLiveForm(TForm* form);
// The newest live form's window that exists, or nullptr.
HWND NewestFormHandle();
// The resource that the TForm constructor being run applies (see TFormResourceScope), or
// nullptr; taken once, so that forms this one creates get their own.
const TFormResource* TakePendingResource();
// Hands a message to the form's WndProc. An exception that escapes the handling is shown
// and the loop goes on: neither Qt's event loop nor the system's frames can carry one.
void DispatchToForm(TForm& form, TMessage& message);

// ---- Each host's own ----
//
// TFormPrivate is the host's record of one form: its window and what the host keeps beside
// it. The shared code holds it only by pointer and passes it back to these functions.

// Throws Exception when no form can be made yet (on Qt, before Application->Initialize).
void RequireFormHost();
// A new record for `form`, without a window yet.
TFormPrivate* NewFormPrivate(TForm& form);
// Destroys the window, if it was made, and the record; the form gets no message after.
void DeleteFormPrivate(TFormPrivate* form);
// Where the window goes: the form resource's outer geometry, or, for a form without a
// resource, the resource's default outer size where the window system puts it.
void PlaceDesigned(TFormPrivate& form, const TFormResource& resource);
void PlaceBySystem(TFormPrivate& form);

// The form's HWND. Reading it makes the handle exist (HandleAllocated is true from then on);
// the window behind it is made now or at its first real need.
HWND FormHandle(TFormPrivate& form);
bool FormHandleAllocated(const TFormPrivate& form);
// The client area in device pixels, as a DPI-aware program sees it; 0 by 0 without a
// window.
struct ClientSize {
    int width = 0;
    int height = 0;
};
ClientSize FormClientSize(const TFormPrivate& form);
// The window's title; a window made later is made with the form's Caption.
void SetFormTitle(TFormPrivate& form, const AnsiString& title);
// Makes the window if need be, shows it and has it painted.
void ShowForm(TFormPrivate& form);
bool FormVisible(const TFormPrivate& form);
// Hides the window, if there is one; the form stays.
void HideForm(TFormPrivate& form);
// The shift state of the key message being handled: the one the test seam sent with it,
// else the keyboard's state now.
TShiftState FormKeyShift(const TFormPrivate& form);
// What the window system does with a message once the form's WndProc leaves it: on
// Windows DefWindowProcW; on Qt the system commands' window states (maximize, minimize,
// restore), and nothing else.
void DefaultFormMessage(TFormPrivate& form, TMessage& message);

// The message loop: whether it can run (on Qt, once Application->Initialize has made the
// toolkit's application), running it until QuitMessageLoop, and ending it with the code.
bool MessageLoopReady();
void RunMessageLoop();
void QuitMessageLoop(int exitCode);
// After Application->Finalize has destroyed the forms: lets go of the window system.
void ReleaseWindowSystem();

// The program's file name without its folder and extension.
AnsiString ExecutableName();

} // namespace scenik::host
