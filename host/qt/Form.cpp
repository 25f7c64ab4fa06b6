#include "FormWindow.h"

#include "../internal/FormHost.h"

#include "../Timers.h"
#include "../internal/Faults.h"
#include "Text.h"

#include <QGuiApplication>

#include <vector>

namespace scenik::host {

namespace {} // namespace

HWND DefaultBoxOwner() {
    for (auto form = LiveForms().rbegin(); form != LiveForms().rend(); ++form)
        if ((*form)->HandleAllocated() && PrivateOf((*form)->Handle()).window->isActive())
            return (*form)->Handle();
    for (auto form = LiveForms().rbegin(); form != LiveForms().rend(); ++form)
        if ((*form)->HandleAllocated())
            return (*form)->Handle();
    return nullptr;
}

void DeliverPendingMoves() {
    for (TForm* form : LiveForms())
        if (form->HandleAllocated())
            PrivateOf(form->Handle()).window->FlushPendingMove();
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
    AddLiveForm(this);
    if (const TFormResource* resource = TakePendingResource()) {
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

void PlaceDesigned(TFormPrivate& form, const TFormResource& resource) {
    form.designed = QRect(resource.Left, resource.Top, resource.Width, resource.Height);
    form.window->setGeometry(form.designed);
}

TForm::~TForm() {
    RemoveLiveForm(this);
    if (Application)
        Application->FormDestroyed(this);
    delete FPrivate;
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

void TForm::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        RaiseKeyDown(Message, FPrivate->KeyShift());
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

} // namespace scenik::host
