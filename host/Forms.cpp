// What forms and the application object do the same way on every host: the form resource
// and its bindings, the register of live forms, the key-down default, the main form.
#include "internal/FormHost.h"

#include "Timers.h"

#include <utility>

namespace scenik::host {

namespace {
thread_local const TFormResource* tPendingResource = nullptr;
std::vector<TForm*> gLiveForms;
} // namespace

const std::vector<TForm*>& LiveForms() {
    return gLiveForms;
}
void AddLiveForm(TForm* form) {
    gLiveForms.push_back(form);
}
void RemoveLiveForm(TForm* form) {
    std::erase(gLiveForms, form);
}

TFormResourceScope::TFormResourceScope(const TFormResource* resource)
    : FPrevious(tPendingResource) {
    tPendingResource = resource;
}
TFormResourceScope::~TFormResourceScope() {
    tPendingResource = FPrevious;
}

const TFormResource* TakePendingResource() {
    return std::exchange(tPendingResource, nullptr);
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

LRESULT TForm::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
    TMessage message{Msg, WParam, LParam, 0};
    WndProc(message);
    return message.Result;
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

TApplication::TApplication() : TComponent(nullptr) {}

// A toolkit's own statics may already be gone at exit, so tearing the host down is left to
// Finalize, which whoever ran Initialize calls (the process entry does).
TApplication::~TApplication() = default;

AnsiString TApplication::Title() const {
    return FTitle.IsEmpty() ? ExecutableName() : FTitle;
}

void TApplication::AddForm(TForm* form) {
    if (!FMainForm)
        FMainForm = form;
}

void TApplication::FormDestroyed(TForm* form) {
    if (FMainForm == form)
        FMainForm = nullptr;
}

} // namespace scenik::host
