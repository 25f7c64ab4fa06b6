#include "Dialogs.h"
#include "Display.h"

#include "../Dialogs.h"
#include "../Forms.h"
#include "../Testing.h"
#include "FormWindow.h"
#include "Text.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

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
    if (!qApp) {
        std::fprintf(stderr, "%s\n", ToUnicode(text).toUtf8().constData());
        return;
    }
    const QMessageBox::Icon qtIcon = icon == ModalIcon::Information ? QMessageBox::Information
                                     : icon == ModalIcon::Error     ? QMessageBox::Critical
                                                                    : QMessageBox::NoIcon;
    QMessageBox box(qtIcon, ToUnicode(caption), ToUnicode(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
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
    if ((style & 0xF0) == MB_ICONINFORMATION)
        icon = ModalIcon::Information;
    else if ((style & 0xF0) == MB_ICONERROR)
        icon = ModalIcon::Error;
    ShowModalBox(owner, text, caption, icon);
    return IDOK;
}

namespace HostTesting {

namespace {

// The box is transient for a form's window, in Qt and on the X server alike.
bool TransientForForm(QWidget& box) {
    const QWindow* handle = box.windowHandle();
    const QWindow* transient = handle ? handle->transientParent() : nullptr;
    if (!dynamic_cast<const FormWindow*>(transient) || !transient->handle())
        return false;
    return TransientForOnServer(handle->winId(), transient->winId());
}
std::function<void(const ModalBox&)> gBoxObserver;
QPointer<QTimer> gBoxPoll;

void PollModalBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || !gBoxObserver)
        return;
    ModalBox seen;
    seen.Title = box->windowTitle().toStdString();
    seen.Text = box->text().toStdString();
    seen.Information = box->icon() == QMessageBox::Information;
    seen.Critical = box->icon() == QMessageBox::Critical;
    seen.TransientForForm = TransientForForm(*box);
    auto observer = gBoxObserver; // the observer may stop the watch
    observer(seen);
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        ok->click();
    else
        box->accept();
}
} // namespace

void WatchModalBoxes(std::function<void(const ModalBox&)> observer) {
    gBoxObserver = std::move(observer);
    if (!gBoxObserver) {
        delete gBoxPoll;
        return;
    }
    if (!gBoxPoll) {
        gBoxPoll = new QTimer(qApp);
        gBoxPoll->setInterval(20);
        QObject::connect(gBoxPoll, &QTimer::timeout, PollModalBox);
        gBoxPoll->start();
    }
}

} // namespace HostTesting
