// The form resource of Kolumna: its designed geometry and caption.
#include "Kolumna.h"

// Built on the first call and static, so the returned reference outlives the call. No handler or
// timer is named, so ApplyResource leaves OnKeyDown unset and creates no timers.
const TFormResource& TKolumna::FormResource() {
    static const TFormResource resource = {
        .Name = "Kolumna",
        .Left = 240,
        .Top = 120,
        .Width = 600,
        .Height = 600,
        .Caption = "Kolumna",
        .Color = clBtnFace,
        .Font = {.Charset = 1, .Color = clWindowText, .Height = -11, .Name = "MS Sans Serif"},
        .KeyPreview = false,
        .OldCreateOrder = false,
        .PixelsPerInch = 96,
        .TextHeight = 13,
    };
    return resource;
}
