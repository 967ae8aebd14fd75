/*
 * Runs two polkit workers on threads of their own and counts the requests in flight. Each request
 * raises the count before its signal goes out, and each answer lowers it before being passed on.
 * As a result, isPending() already excludes a request by the time its receiver sees the answer.
 */
#include "authorityutils.h"

AuthorityUtils::AuthorityUtils()
    : QObject(nullptr)
{
    // Moving the worker first means the automatic connections below queue across threads instead
    // of calling the worker directly.
    m_adminWorker.moveToThread(&m_adminThread);
    connect(&m_adminWorker, &AuthorityWorker::notifyAdminAuthority, this, [this](bool result, int type) {
        --m_pending;
        Q_EMIT notifyAdminAuthority(result, type);
    });
    connect(this, &AuthorityUtils::checkAdminAuthority, &m_adminWorker, &AuthorityWorker::authorization);
    m_adminThread.start(QThread::InheritPriority);

    m_commonUserWorker.moveToThread(&m_commonUserThread);
    connect(&m_commonUserWorker, &AuthorityWorker::notifyCommonUserAuthority, this, [this](bool result, int type) {
        --m_pending;
        Q_EMIT notifyCommonUserAuthority(result, type);
    });
    connect(this, &AuthorityUtils::checkCommonUserAuthority, &m_commonUserWorker,
            &AuthorityWorker::checkCommonUserAuthentication);
    m_commonUserThread.start(QThread::InheritPriority);
}

AuthorityUtils::~AuthorityUtils()
{
    // The workers must not be destroyed while their threads run.
    m_adminThread.quit();
    m_commonUserThread.quit();
    m_adminThread.wait();
    m_commonUserThread.wait();
}

void AuthorityUtils::requestAdminAuthority(int type)
{
    ++m_pending;
    Q_EMIT checkAdminAuthority(type);
}

void AuthorityUtils::requestCommonUserAuthority(int type)
{
    ++m_pending;
    Q_EMIT checkCommonUserAuthority(type);
}

bool AuthorityUtils::isPending() const
{
    return m_pending > 0;
}
