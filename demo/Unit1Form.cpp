// The form resource of Form1: designed geometry, key preview, Timer1 and the bindings.
#include "Unit1.h"

// ApplyResource reads this before TForm1's own constructor runs, so the timer already exists when
// the member initialiser looks it up; its name here must match that lookup. The timer starts
// disabled, and ticks or keys reach the handlers only after AfterConstruction has run.
const TFormResource& TForm1::FormResource() {
    static const TFormResource resource = {
        .Name = "Form1",
        .Left = 193,
        .Top = 169,
        .Width = 870,
        .Height = 500,
        .Caption = "Form1",
        .Color = clBtnFace,
        .Font = {.Charset = 1, .Color = clWindowText, .Height = -11, .Name = "MS Sans Serif"},
        .KeyPreview = true,
        .OldCreateOrder = false,
        .PixelsPerInch = 96,
        .TextHeight = 13,
        .OnKeyDown = TPublished<TForm1>::KeyEvent<&TForm1::FormKeyDown>("FormKeyDown"),
        .Timers = {{
            .Name = "Timer1",
            .Enabled = false,
            .Interval = 10,
            .OnTimer = TPublished<TForm1>::NotifyEvent<&TForm1::Timer1Timer>("Timer1Timer"),
            .DesignLeft = 8,
            .DesignTop = 8,
        }},
    };
    return resource;
}
