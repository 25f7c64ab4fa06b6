#include "FormWindow.h"

#include "../Faults.h"
#include "../Timers.h"
#include "Text.h"

#include <QGuiApplication>

#include <vector>

namespace {
thread_local const TFormResource* tPendingResource = nullptr;
std::vector<TForm*> gLiveForms; // in order of creation
} // namespace

HWND DefaultBoxOwner() {
    for (auto form = gLiveForms.rbegin(); form != gLiveForms.rend(); ++form)
        if ((*form)->HandleAllocated() && PrivateOf((*form)->Handle()).window->isActive())
            return (*form)->Handle();
    for (auto form = gLiveForms.rbegin(); form != gLiveForms.rend(); ++form)
        if ((*form)->HandleAllocated())
            return (*form)->Handle();
    return nullptr;
}

TFormResourceScope::TFormResourceScope(const TFormResource* resource)
    : FPrevious(tPendingResource) {
    tPendingResource = resource;
}
TFormResourceScope::~TFormResourceScope() {
    tPendingResource = FPrevious;
}

TFormPrivate::TFormPrivate(TForm& owner)
    : form(owner), window(std::make_unique<FormWindow>(*this)) {}
TFormPrivate::~TFormPrivate() {
    DetachDC(dc.get());
}

void TFormPrivate::EnsureCreated() {
    if (!window->handle())
        window->create();
}

TShiftState TFormPrivate::KeyShift() const {
    return translatingKey ? currentKeyShift : ShiftOf(QGuiApplication::keyboardModifiers());
}

TFormPrivate& PrivateOf(HWND window) {
    return window->owner;
}

static TFormPrivate* NewFormPrivate(TForm& form) {
    if (!qGuiApp)
        throw Exception("Application->Initialize() must run before a form is created");
    RaiseArmedFormFault();
    return new TFormPrivate(form);
}

TForm::TForm(TComponent* Owner) : TComponent(Owner), FPrivate(NewFormPrivate(*this)) {
    gLiveForms.push_back(this);
    if (tPendingResource) {
        const TFormResource* resource = tPendingResource;
        tPendingResource = nullptr; // child forms created by this one get their own
        ApplyResource(*resource);
    } else {
        // Without a resource: the resource's default outer size, where the window system
        // puts the window.
        const TFormResource defaults;
        FPrivate->designed = QRect(0, 0, defaults.Width, defaults.Height);
        FPrivate->placedBySystem = true;
        FPrivate->window->resize(FPrivate->designed.size());
    }
}

TForm::~TForm() {
    std::erase(gLiveForms, this);
    if (Application)
        Application->FormDestroyed(this);
    delete FPrivate;
}

void TForm::ApplyResource(const TFormResource& resource) {
    SetName(resource.Name);
    FPrivate->designed = QRect(resource.Left, resource.Top, resource.Width, resource.Height);
    FPrivate->window->setGeometry(FPrivate->designed);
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
    FPrivate->handleRead = true;
    return &FPrivate->handle;
}

bool TForm::HandleAllocated() const {
    return FPrivate->handleRead || FPrivate->window->handle() != nullptr;
}
int TForm::ClientWidth() const {
    return FPrivate->window->DeviceWidth();
}
int TForm::ClientHeight() const {
    return FPrivate->window->DeviceHeight();
}

void TForm::SetCaption(const AnsiString& value) {
    if (value == FCaption)
        return;
    FCaption = value;
    FPrivate->window->setTitle(ToUnicode(value));
}

void TForm::Show() {
    FPrivate->EnsureCreated();
    FPrivate->window->show();
}

bool TForm::Visible() const {
    return FPrivate->window->isVisible();
}

void TForm::Close() {
    FPrivate->window->hide();
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}

LRESULT TForm::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
    TMessage message{Msg, WParam, LParam, 0};
    WndProc(message);
    return message.Result;
}

void TForm::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (OnKeyDown) {
            WORD key = static_cast<WORD>(Message.WParam);
            TShiftState shift = FPrivate->KeyShift();
            if (Message.Msg == WM_SYSKEYDOWN)
                shift << ssAlt;
            OnKeyDown(this, key, shift);
            // The key as the handler left it: 0 consumes it, so what handles the message
            // after this sees no key.
            if (key != static_cast<WORD>(Message.WParam))
                Message.WParam = key;
        }
        break;
    case WM_CLOSE:
        Close();
        break;
    case WM_SYSCOMMAND: {
        FormWindow& window = *FPrivate->window;
        Qt::WindowStates target = window.windowStates();
        switch (Message.WParam & 0xFFF0) {
        case SC_MAXIMIZE:
            target = Qt::WindowMaximized;
            break;
        case SC_MINIMIZE:
            target = Qt::WindowMinimized;
            break;
        case SC_RESTORE:
            target = Qt::WindowNoState;
            break;
        default:
            break;
        }
        if (target != window.windowStates() && window.isVisible()) {
            window.ExpectState(target);
            window.setWindowStates(target);
        }
        break;
    }
    default:
        break;
    }
}
