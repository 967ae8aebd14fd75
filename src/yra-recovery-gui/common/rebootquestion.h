#pragma once

#include <QCoreApplication>

class ComCorvelDaemonYrarecoveryInterface;
class QWidget;

/**
 * The question that ends a successful system restore or factory reset:
 * reboot now to finish it, or later. Rebooting is the daemon's Reboot.
 *
 *   RebootQuestion::ask(m_restoreWidget, m_proxy);
 *
 * The dialog is modal; the call blocks until the user answers and, on
 * "Reboot and Restore", until the daemon replies.
 */
class RebootQuestion
{
    Q_DECLARE_TR_FUNCTIONS(RebootQuestion)

public:
    RebootQuestion() = delete;

    /// The dialog's accessible name.
    static QString dialogName();

    /// Asks over @p parent; on "Reboot and Restore" calls the daemon's
    /// Reboot. 0 when the user chose later or the call went through, -1 when
    /// the call failed (logged, shown to nobody). @p laterText replaces the
    /// first button's "Reboot Later" when it is not empty.
    static int ask(QWidget *parent, ComCorvelDaemonYrarecoveryInterface *proxy,
                   const QString &laterText = QString());

    /// As ask(), once per operation: a restore ends with both its last
    /// progress and its success, and the second may arrive while the
    /// question of the first is open. Answers 0 without asking while a
    /// question asked this way is open, or when @p operateID is not empty
    /// and equals @p askedOpID; otherwise @p askedOpID becomes @p operateID
    /// and the question is asked. The caller keeps @p askedOpID between calls.
    static int askOnce(QString &askedOpID, const QString &operateID, QWidget *parent,
                       ComCorvelDaemonYrarecoveryInterface *proxy);
};
