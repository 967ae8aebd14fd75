#pragma once

#include <QObject>

/**
 * Asks polkit, on the thread it lives on, whether the program's own process
 * may perform one of its two actions. The check blocks that thread for as
 * long as the user takes in the desktop's password dialog; the answer goes
 * out as a signal with the request's type tag unchanged.
 */
class AuthorityWorker : public QObject
{
    Q_OBJECT

public:
    AuthorityWorker();
    ~AuthorityWorker() override;

    /// Whether process @p pid may perform @p actionId; only polkit's plain
    /// yes is true, a refusal, a dismissed dialog or a failed call are false.
    bool isAuthorized(const QString &actionId, qint64 pid);

Q_SIGNALS:
    void notifyAdminAuthority(bool result, int type);
    void notifyCommonUserAuthority(bool result, int type);

public Q_SLOTS:
    /// Checks the administrator action; answers with notifyAdminAuthority.
    void authorization(int type);
    /// Checks the ordinary-user action; answers with notifyCommonUserAuthority.
    void checkCommonUserAuthentication(int type);
};
