#pragma once

#include "authorityworker.h"

#include <QObject>
#include <QThread>

/**
 * The object through which a module asks polkit before an operation that
 * changes the system or a user's data, without blocking the graphical
 * thread.
 *
 * It owns two workers, each on a thread of its own: one for the
 * administrator action, one for the ordinary-user action. A request crosses
 * to its worker's thread as a queued call; the answer comes back the same way
 * on the thread that owns this object and carries the request's type
 * unchanged, so that the requester knows which operation to resume. Requests
 * of one kind are answered one after the other, in the order sent.
 *
 *   auto *authority = new AuthorityUtils;
 *   connect(authority, &AuthorityUtils::notifyAdminAuthority, this, &Module::doAdminAuthorityTask);
 *   authority->requestAdminAuthority(13);
 */
class AuthorityUtils : public QObject
{
    Q_OBJECT

public:
    AuthorityUtils();
    /// Waits for both threads to end, which includes a check in progress.
    ~AuthorityUtils() override;

    void requestAdminAuthority(int type);
    void requestCommonUserAuthority(int type);
    /// Whether a request of either kind still waits for its answer. It
    /// no longer counts once its answer is emitted, so that the receiver
    /// may ask again.
    bool isPending() const;

Q_SIGNALS:
    void checkAdminAuthority(int type);
    void checkCommonUserAuthority(int type);
    void notifyAdminAuthority(bool result, int authType);
    void notifyCommonUserAuthority(bool result, int authType);

private:
    AuthorityWorker m_adminWorker;
    AuthorityWorker m_commonUserWorker;
    QThread m_adminThread;
    QThread m_commonUserThread;
    int m_pending = 0;
};
