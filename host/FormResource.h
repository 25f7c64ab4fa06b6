// A form resource: the designed properties of a form and of its child timers, and the
// event bindings by handler name. The host's TForm constructor applies it before the
// derived form's own construction runs.
#pragma once

#include "Classes.h"
#include "Graphics.h"

#include <vector>

namespace scenik::host {

class TForm;

// A published key-down handler of a form class, bound by name.
struct TKeyEventBinding {
    const char* Name = nullptr;
    void (*Invoke)(TForm& form, TObject* sender, WORD& key, TShiftState shift) = nullptr;
};

// A published notify handler (such as a timer tick) of a form class, bound by name.
struct TNotifyEventBinding {
    const char* Name = nullptr;
    void (*Invoke)(TForm& form, TObject* sender) = nullptr;
};

template <class Form> struct TPublished {
    template <void (Form::*Method)(TObject*, WORD&, TShiftState)>
    static constexpr TKeyEventBinding KeyEvent(const char* name) {
        return {name, [](TForm& form, TObject* sender, WORD& key, TShiftState shift) {
                    (static_cast<Form&>(form).*Method)(sender, key, shift);
                }};
    }
    template <void (Form::*Method)(TObject*)>
    static constexpr TNotifyEventBinding NotifyEvent(const char* name) {
        return {name,
                [](TForm& form, TObject* sender) { (static_cast<Form&>(form).*Method)(sender); }};
    }
};

struct TFontResource {
    int Charset = 1; // DEFAULT_CHARSET
    TColor Color = clWindowText;
    int Height = -11;
    const char* Name = "MS Sans Serif";
};

struct TTimerResource {
    const char* Name = "";
    bool Enabled = true;
    UINT Interval = 1000;
    TNotifyEventBinding OnTimer{};
    int DesignLeft = 0; // designer position of a non-visual component; no run-time effect
    int DesignTop = 0;
};

// What a form class gives as `static const TFormResource& FormResource()`. Every member has
// a default, so a designated initializer names only what it sets.
struct TFormResource {
    const char* Name = ""; // the form's component name
    int Left = 0;          // where the window goes on the screen
    int Top = 0;
    int Width = 640; // outer size, frame and caption included
    int Height = 480;
    AnsiString Caption{}; // the title until the form sets its own
    // Color, Font, OldCreateOrder, PixelsPerInch and TextHeight are kept as designed; they
    // change nothing in a window that OpenGL fills.
    TColor Color = clBtnFace;
    TFontResource Font{};
    // The form's OnKeyDown sees every key first, also while a child control has the focus.
    bool KeyPreview = false;
    bool OldCreateOrder = false;
    int PixelsPerInch = 96;
    int TextHeight = 13;
    // The key-down handler, bound by name: TPublished<TMyForm>::KeyEvent<&TMyForm::Method>
    // ("Method"). It reaches the form once its whole constructor chain has run.
    TKeyEventBinding OnKeyDown{};
    // Timers the form owns, created before its constructors run; find them by name
    // (ComponentByName) in the derived form's member initialisers.
    std::vector<TTimerResource> Timers{};
};

} // namespace scenik::host

#include "Namespace.h"
