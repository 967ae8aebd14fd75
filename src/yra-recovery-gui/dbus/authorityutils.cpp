#include "authorityutils.h"

AuthorityUtils::AuthorityUtils()
    : QObject(nullptr)
{
    m_adminWorker.moveToThread(&m_adminThread);
    connect(&m_adminWorker, &AuthorityWorker::notifyAdminAuthority, this, &AuthorityUtils::notifyAdminAuthority);
    connect(this, &AuthorityUtils::checkAdminAuthority, &m_adminWorker, &AuthorityWorker::authorization);
    m_adminThread.start(QThread::InheritPriority);

    m_commonUserWorker.moveToThread(&m_commonUserThread);
    connect(&m_commonUserWorker, &AuthorityWorker::notifyCommonUserAuthority, this,
            &AuthorityUtils::notifyCommonUserAuthority);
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
    Q_EMIT checkAdminAuthority(type);
}

void AuthorityUtils::requestCommonUserAuthority(int type)
{
    Q_EMIT checkCommonUserAuthority(type);
}
