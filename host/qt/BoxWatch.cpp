// HostTesting::WatchModalBoxes: the box that is open is reported, then closed with OK.
#include "../internal/Testing.h"
#include "Display.h"
#include "FormWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace scenik::host {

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

} // namespace scenik::host
