// Message boxes on the Qt host, modal and owned by a form's window.
#include "Dialogs.h"
#include "Display.h"

#include "../Dialogs.h"
#include "../Forms.h"
#include "FormWindow.h"
#include "Text.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace scenik::host {

namespace {

// The owner's native window, made if need be, so that the box is transient for it on
// the X server too.
QWindow* WindowOf(HWND owner) {
    if (!owner)
        return nullptr;
    TFormPrivate& form = PrivateOf(owner);
    form.EnsureCreated();
    return form.window.get();
}

} // namespace

void ShowModalBox(HWND owner, const AnsiString& text, const AnsiString& caption, ModalIcon icon) {
    // No widget can exist without the application object, so the text goes to standard error and
    // the caption is dropped.
    if (!qApp) {
        std::fprintf(stderr, "%s\n", ToUnicode(text).toUtf8().constData());
        return;
    }
    const QMessageBox::Icon qtIcon = icon == ModalIcon::Information ? QMessageBox::Information
                                     : icon == ModalIcon::Error     ? QMessageBox::Critical
                                                                    : QMessageBox::NoIcon;
    QMessageBox box(qtIcon, ToUnicode(caption), ToUnicode(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    // winId() creates the native window, which gives windowHandle() below something to return.
    // Class and parent are set before exec() maps the box.
    SetClassOnServer(box.winId(), ToUnicode(Application->Title()).toUtf8().constData());
    if (QWindow* parent = WindowOf(owner))
        box.windowHandle()->setTransientParent(parent);
    box.exec();
}

void ShowMessage(const AnsiString& Msg) {
    ShowModalBox(DefaultBoxOwner(), Msg, Application->Title(), ModalIcon::None);
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT style) {
    ModalIcon icon = ModalIcon::None;
    // The mask keeps the icon bits alone: style 0x41 gives 0x40, MB_ICONINFORMATION, whatever the
    // button bits say.
    if ((style & 0xF0) == MB_ICONINFORMATION)
        icon = ModalIcon::Information;
    else if ((style & 0xF0) == MB_ICONERROR)
        icon = ModalIcon::Error;
    ShowModalBox(owner, text, caption, icon);
    return IDOK;
}

} // namespace scenik::host
