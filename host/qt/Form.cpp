// The Qt host's side of a form (internal/FormHost.h): its record, the FormWindow behind the
// HWND, made at the first need, and the window states of system commands.
#include "FormWindow.h"

#include "../internal/FormHost.h"

#include "Text.h"

#include <QGuiApplication>

namespace scenik::host {

HWND DefaultBoxOwner() {
    for (auto form = LiveForms().rbegin(); form != LiveForms().rend(); ++form)
        if ((*form)->HandleAllocated() && PrivateOf((*form)->Handle()).window->isActive())
            return (*form)->Handle();
    return NewestFormHandle();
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

void TFormPrivate::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage message{msg, wParam, lParam, 0};
    DispatchToForm(form, message);
}

TFormPrivate& PrivateOf(HWND window) {
    return window->owner;
}

void RequireFormHost() {
    if (!qGuiApp)
        throw Exception("Application->Initialize() must run before a form is created");
}

TFormPrivate* NewFormPrivate(TForm& form) {
    return new TFormPrivate(form);
}

void DeleteFormPrivate(TFormPrivate* form) {
    delete form;
}

void PlaceDesigned(TFormPrivate& form, const TFormResource& resource) {
    form.designed = QRect(resource.Left, resource.Top, resource.Width, resource.Height);
    form.window->setGeometry(form.designed);
}

void PlaceBySystem(TFormPrivate& form) {
    const TFormResource defaults;
    form.designed = QRect(0, 0, defaults.Width, defaults.Height);
    form.placedBySystem = true;
    form.window->resize(form.designed.size());
}

// The handle is the record's own; the QWindow's native window waits (see EnsureCreated).
HWND FormHandle(TFormPrivate& form) {
    form.handleRead = true;
    return &form.handle;
}

bool FormHandleAllocated(const TFormPrivate& form) {
    return form.handleRead || form.window->handle() != nullptr;
}

ClientSize FormClientSize(const TFormPrivate& form) {
    return {form.window->DeviceWidth(), form.window->DeviceHeight()};
}

void SetFormTitle(TFormPrivate& form, const AnsiString& title) {
    form.window->setTitle(ToUnicode(title));
}

void ShowForm(TFormPrivate& form) {
    form.EnsureCreated();
    form.window->show();
}

bool FormVisible(const TFormPrivate& form) {
    return form.window->isVisible();
}

void HideForm(TFormPrivate& form) {
    form.window->hide();
}

// A key message the program sends itself gets the modifiers held now, as GetKeyState gives
// them on Win32. Qt's keyboardModifiers() is the state an X event carried, from before that
// event: after Shift goes down it still says Shift is up. Only the server knows.
TShiftState FormKeyShift(const TFormPrivate& form) {
    return form.translatingKey ? form.currentKeyShift
                               : ShiftOf(QGuiApplication::queryKeyboardModifiers());
}

void DefaultFormMessage(TFormPrivate& form, TMessage& message) {
    if (message.Msg != WM_SYSCOMMAND)
        return;
    FormWindow& window = *form.window;
    Qt::WindowStates target = window.windowStates();
    switch (message.WParam & 0xFFF0) {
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
}

} // namespace scenik::host
