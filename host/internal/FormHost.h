// What the forms' code that both hosts share (Forms.cpp) and each host's own give each
// other.
#pragma once

#include "../Forms.h"

#include <vector>

namespace scenik::host {

// The forms alive now, in order of creation.
const std::vector<TForm*>& LiveForms();
void AddLiveForm(TForm* form);
void RemoveLiveForm(TForm* form);
// The resource that the TForm constructor being run applies (see TFormResourceScope), or
// nullptr; taken once, so that forms this one creates get their own.
const TFormResource* TakePendingResource();

// Each host's own: where the form resource puts the window, and the program's file name
// without its folder and extension.
void PlaceDesigned(TFormPrivate& form, const TFormResource& resource);
AnsiString ExecutableName();

} // namespace scenik::host
