// The native side of a form on Win32: its window, made from the form resource, and the
// window procedure that hands the system's messages to the form's WndProc.
#pragma once

#include "../Forms.h"

#include <optional>

namespace scenik::host {

struct TFormPrivate {
    explicit TFormPrivate(TForm& owner) : form(owner) {}

    // The window, made at the first need, as the form library makes a form's handle.
    void EnsureCreated();

    TForm& form;
    HWND window = nullptr;
    std::optional<RECT> designed; // outer geometry from the form resource
    // The shift state of the key message being dispatched by the test seam.
    std::optional<TShiftState> sentKeyShift;
};

TFormPrivate* PrivateOf(HWND window);
// Whether the window is a form's (of the forms' window class).
bool IsFormWindow(HWND window);
// The window a box without an explicit owner belongs to: the active form's, else the
// newest form's (during construction, the form being built).
HWND DefaultBoxOwner();
// The window class of the forms, registered by Application->Initialize.
const wchar_t* FormClassName();
void RegisterFormClass();

} // namespace scenik::host
