// TForm on every host: construction with the form resource and its bindings, the window's
// operations over the host's (internal/FormHost.h), and the default window procedure with
// the key-down write-back and closing.
#include "internal/Faults.h"
#include "internal/FormHost.h"
#include "internal/Guarded.h"

#include "Timers.h"

namespace scenik::host {

static TFormPrivate* NewFormPrivateChecked(TForm& form) {
    RequireFormHost();
    RaiseArmedFormFault();
    return NewFormPrivate(form);
}

TForm::TForm(TComponent* Owner) : TComponent(Owner), FPrivate(NewFormPrivateChecked(*this)) {
    AddLiveForm(this);
    if (const TFormResource* resource = TakePendingResource())
        ApplyResource(*resource);
    else
        PlaceBySystem(*FPrivate);
}

TForm::~TForm() {
    RemoveLiveForm(this);
    if (Application)
        Application->FormDestroyed(this);
    DeleteFormPrivate(FPrivate);
}

void TForm::ApplyResource(const TFormResource& resource) {
    SetName(resource.Name);
    PlaceDesigned(*FPrivate, resource);
    SetCaption(resource.Caption);
    FKeyPreview = resource.KeyPreview;
    if (const TKeyEventBinding binding = resource.OnKeyDown; binding.Invoke) {
        OnKeyDown = [this, binding](TObject* sender, WORD& key, TShiftState shift) {
            if (FConstructed)
                binding.Invoke(*this, sender, key, shift);
        };
    }
    for (const TTimerResource& timerResource : resource.Timers) {
        auto* timer = new TTimer(this);
        timer->SetName(timerResource.Name);
        timer->SetEnabled(timerResource.Enabled);
        timer->SetInterval(timerResource.Interval);
        if (const TNotifyEventBinding binding = timerResource.OnTimer; binding.Invoke) {
            timer->SetOnTimer([this, binding](TObject* sender) {
                if (FConstructed)
                    binding.Invoke(*this, sender);
            });
        }
    }
}

void TForm::AfterConstruction() {
    FConstructed = true;
}

HWND TForm::Handle() {
    return FormHandle(*FPrivate);
}

bool TForm::HandleAllocated() const {
    return FormHandleAllocated(*FPrivate);
}

int TForm::ClientWidth() const {
    return FormClientSize(*FPrivate).width;
}
int TForm::ClientHeight() const {
    return FormClientSize(*FPrivate).height;
}

void TForm::SetCaption(const AnsiString& value) {
    if (value == FCaption)
        return;
    FCaption = value;
    SetFormTitle(*FPrivate, value);
}

void TForm::Show() {
    ShowForm(*FPrivate);
}

bool TForm::Visible() const {
    return FormVisible(*FPrivate);
}

void TForm::Close() {
    HideForm(*FPrivate);
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}

LRESULT TForm::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
    TMessage message{Msg, WParam, LParam, 0};
    WndProc(message);
    return message.Result;
}

void DispatchToForm(TForm& form, TMessage& message) {
    Guarded([&] { form.WndProc(message); });
}

void TForm::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        RaiseKeyDown(Message, FormKeyShift(*FPrivate));
        break;
    case WM_CLOSE:
        // Closing hides the form; the default handling, which would destroy the window,
        // does not see the message.
        Close();
        return;
    default:
        break;
    }
    DefaultFormMessage(*FPrivate, Message);
}

void TForm::RaiseKeyDown(TMessage& Message, TShiftState shift) {
    if (!OnKeyDown)
        return;
    WORD key = static_cast<WORD>(Message.WParam);
    if (Message.Msg == WM_SYSKEYDOWN)
        shift << ssAlt;
    OnKeyDown(this, key, shift);
    // The key as the handler left it: 0 consumes it, so what handles the message after
    // this sees no key.
    if (key != static_cast<WORD>(Message.WParam))
        Message.WParam = key;
}

} // namespace scenik::host
