/*
 * Shows a modal question that lets the user reboot now or later and, on reboot, calls the daemon's
 * Reboot and waits for its reply. askOnce() wraps ask() with a static flag and the caller's last
 * operation ID, so the same operation asks only once and a second question never opens while one
 * is still showing.
 */
#include "rebootquestion.h"

#include "comcorveldaemonyrarecoveryinterface.h"
#include "vdialog.h"

#include <QDebug>

using Vekta::Widget::VDialog;

QString RebootQuestion::dialogName()
{
    return QStringLiteral("RebootQuestion_Dialog");
}

int RebootQuestion::ask(QWidget *parent, ComCorvelDaemonYrarecoveryInterface *proxy, const Texts &texts,
                        const char *caller)
{
    // The dialog lives on the stack, and exec() blocks until the user answers.
    VDialog dialog(parent);
    dialog.setAccessibleName(dialogName());
    dialog.setTitle(texts.title);
    dialog.setMessage(texts.message);
    dialog.setIcon(QIcon::fromTheme(QStringLiteral("yra-recovery")));
    dialog.addButton(texts.later);
    dialog.moveToCenter();
    // addButton() returns the button's index, which exec() returns when that button is clicked.
    // Closing the dialog or choosing "later" gives some other value.
    const int reboot = dialog.addButton(texts.reboot, true, VDialog::WarningButton);
    // A null proxy is handled like "later": no call is made and the result is 0.
    if (dialog.exec() != reboot || !proxy)
        return 0;

    QDBusPendingReply<> reply = proxy->Reboot();
    // The wait blocks the GUI thread until the daemon replies.
    reply.waitForFinished();
    if (reply.isError()) {
        qCritical().noquote() << caller << " call Reboot failed! " << reply.error().message();
        return -1;
    }
    return 0;
}

int RebootQuestion::askOnce(QString &askedOpID, const QString &operateID, QWidget *parent,
                            ComCorvelDaemonYrarecoveryInterface *proxy, const Texts &texts, const char *caller)
{
    // The dialog is modal: there is never more than one to wait for.
    static bool open = false;
    // An empty operateID never counts as already asked, so the question can come up again. For
    // example, with askedOpID "7" and operateID "7" the call returns 0 without asking, while
    // operateID "8" asks.
    if (open || (!operateID.isEmpty() && operateID == askedOpID))
        return 0;
    // The ID is recorded before the question opens, so a report for the same operation that
    // arrives during exec() is turned away.
    askedOpID = operateID;
    open = true;
    const int result = ask(parent, proxy, texts, caller);
    open = false;
    return result;
}
