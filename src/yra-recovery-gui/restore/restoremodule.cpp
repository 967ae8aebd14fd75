#include "restoremodule.h"

#include "authorityutils.h"
#include "frameproxyinterface.h"
#include "operationpages.h"

RestoreModule::RestoreModule(FrameProxyInterface *frame, ComCorvelDaemonYrarecoveryInterface *proxy,
                             QObject *parent)
    : QObject(parent)
    , ModuleInterface(frame, proxy)
    , m_pages(new OperationPages(frame, this, this, OperationPages::Style::Classic))
{
    connect(m_pages, &OperationPages::resultDone, this, &RestoreModule::onBackHome);
}

RestoreModule::~RestoreModule()
{
    // Their destructors wait for their worker threads.
    delete m_adminAuthority;
    delete m_commonAuthority;
}

void RestoreModule::initialize()
{
}

QString RestoreModule::name()
{
    return QStringLiteral("RestoreModule");
}

QString RestoreModule::icon()
{
    return QStringLiteral(":/resources/icons/backup_module.png");
}

QString RestoreModule::text()
{
    return tr("Restore");
}

void RestoreModule::active()
{
    if (!m_frameProxy)
        return;
    m_frameProxy->popAllPages();
}

void RestoreModule::setSecurityEnhance(bool securityEnhance)
{
    m_isSecurityEnhance = securityEnhance;
}

void RestoreModule::setEncryptedOrLvm(bool encryptedOrLvm)
{
    m_isEncryptedOrLvm = encryptedOrLvm;
}

void RestoreModule::setLvmOnCrypt(bool lvmOnCrypt)
{
    m_isLvmOnCrypt = lvmOnCrypt;
}

void RestoreModule::setEncryptedPartition(bool encryptedPartition)
{
    m_isEncryptedPartition = encryptedPartition;
}

void RestoreModule::setDeviceRelease(bool deviceRelease)
{
    m_isDeviceRelease = deviceRelease;
}

void RestoreModule::setSupportV20BackupAndRestore(bool support)
{
    m_isSupportV20 = support;
}

void RestoreModule::setMajorVersion(int majorVersion)
{
    m_osMajorVersion = majorVersion;
}

void RestoreModule::setMinorVersion(int minorVersion)
{
    m_osMinorVersion = minorVersion;
}

void RestoreModule::setSystemSyncType(int syncType)
{
    m_systemSyncType = syncType;
}

void RestoreModule::setUserDataSyncType(int syncType)
{
    m_userDataSyncType = syncType;
}

void RestoreModule::onBack()
{
    if (m_frameProxy)
        m_frameProxy->goBack();
}

void RestoreModule::onBackHome()
{
    if (m_frameProxy)
        m_frameProxy->backToFirstPage();
}

void RestoreModule::onShowResult(bool success, int operateType, const QString &errorMsg)
{
    Q_UNUSED(success)
    Q_UNUSED(operateType)
    Q_UNUSED(errorMsg)
}

void RestoreModule::onShowProgress(const QString &mainTitle, const QString &subTitle, const QString &warning)
{
    m_pages->showProgress(mainTitle, subTitle, warning);
}

void RestoreModule::updateProgress(const QString &progress)
{
    Q_UNUSED(progress)
}

void RestoreModule::onError(const QString &errMsg)
{
    Q_UNUSED(errMsg)
}

void RestoreModule::onSuccess(const QString &msg)
{
    Q_UNUSED(msg)
}

void RestoreModule::doAdminAuthorityTask(bool result, int type)
{
    Q_UNUSED(result)
    Q_UNUSED(type)
}

void RestoreModule::doCommonAuthorityTask(bool result, int type)
{
    Q_UNUSED(result)
    Q_UNUSED(type)
}

int RestoreModule::reboot()
{
    return 0;
}

void RestoreModule::requestAdminAuthority(int type)
{
    if (!m_adminAuthority) {
        m_adminAuthority = new AuthorityUtils;
        connect(m_adminAuthority, &AuthorityUtils::notifyAdminAuthority, this,
                &RestoreModule::doAdminAuthorityTask);
    }
    m_adminAuthority->requestAdminAuthority(type);
}

void RestoreModule::requestCommonUserAuthority(int type)
{
    if (!m_commonAuthority) {
        m_commonAuthority = new AuthorityUtils;
        connect(m_commonAuthority, &AuthorityUtils::notifyCommonUserAuthority, this,
                &RestoreModule::doCommonAuthorityTask);
    }
    m_commonAuthority->requestCommonUserAuthority(type);
}

void RestoreModule::showNotice(const QString &text)
{
    m_pages->showRefusal(text, tr("OK", "button"));
}
