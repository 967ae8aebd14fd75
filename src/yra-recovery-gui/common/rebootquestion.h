#pragma once

#include <QString>

class ComCorvelDaemonYrarecoveryInterface;
class QWidget;

/**
 * The question that ends a successful system restore or factory reset:
 * reboot now to finish it, or later. Rebooting is the daemon's Reboot. The
 * words are the caller's, translated in its own context:
 *
 *   RebootQuestion::ask(m_restoreWidget, m_proxy,
 *                       {tr("Restore"), tr("System restore is ready. ..."), tr("Reboot Later"),
 *                        tr("Reboot and Restore")},
 *                       "int RestoreModule::reboot()");
 *
 * The dialog is modal; the call blocks until the user answers and, on
 * "Reboot and Restore", until the daemon replies.
 */
class RebootQuestion
{
public:
    struct Texts
    {
        QString title;
        QString message;
        /// The first button, which puts the reboot off.
        QString later;
        /// The default button, which reboots.
        QString reboot;
    };

    RebootQuestion() = delete;

    /// The dialog's accessible name.
    static QString dialogName();

    /// Asks over @p parent; on the reboot button calls the daemon's Reboot.
    /// 0 when the user chose later or the call went through, -1 when the
    /// call failed (logged beginning with @p caller, shown to nobody).
    static int ask(QWidget *parent, ComCorvelDaemonYrarecoveryInterface *proxy, const Texts &texts,
                   const char *caller);

    /// As ask(), once per operation: a restore ends with both its last
    /// progress and its success, and the second may arrive while the
    /// question of the first is open. Answers 0 without asking while a
    /// question asked this way is open, or when @p operateID is not empty
    /// and equals @p askedOpID; otherwise @p askedOpID becomes @p operateID
    /// and the question is asked. The caller keeps @p askedOpID between calls.
    static int askOnce(QString &askedOpID, const QString &operateID, QWidget *parent,
                       ComCorvelDaemonYrarecoveryInterface *proxy, const Texts &texts, const char *caller);
};
