#include "backupmodule.h"

#include "authorityutils.h"
#include "frameproxyinterface.h"
#include "operationpages.h"

BackupModule::BackupModule(FrameProxyInterface *frame, ComCorvelDaemonYrarecoveryInterface *proxy,
                           QObject *parent)
    : QObject(parent)
    , ModuleInterface(frame, proxy)
    , m_pages(new OperationPages(frame, this, this, OperationPages::Style::Classic))
{
    connect(m_pages, &OperationPages::resultDone, this, &BackupModule::onBackHome);
}

BackupModule::~BackupModule()
{
    // Their destructors wait for their worker threads.
    delete m_adminAuthority;
    delete m_commonAuthority;
}

void BackupModule::initialize()
{
}

QString BackupModule::name()
{
    return QStringLiteral("BackupModule");
}

QString BackupModule::icon()
{
    return QStringLiteral(":/resources/icons/backup_module.png");
}

QString BackupModule::text()
{
    return tr("Backup");
}

void BackupModule::active()
{
    if (!m_frameProxy)
        return;
    m_frameProxy->popAllPages();
}

void BackupModule::setSecurityEnhance(bool securityEnhance)
{
    m_isSecurityEnhance = securityEnhance;
}

void BackupModule::setEncryptedOrLvm(bool encryptedOrLvm)
{
    m_isEncryptedOrLvm = encryptedOrLvm;
}

void BackupModule::setLvmOnCrypt(bool lvmOnCrypt)
{
    m_isLvmOnCrypt = lvmOnCrypt;
}

void BackupModule::setDeviceRelease(bool deviceRelease)
{
    m_isDeviceRelease = deviceRelease;
}

void BackupModule::setSupportV20BackupAndRestore(bool support)
{
    m_isSupportV20BackupAndRestore = support;
}

void BackupModule::setEncryptedPartition(bool encryptedPartition)
{
    m_isEncryptedPartition = encryptedPartition;
}

void BackupModule::setMajorVersion(int majorVersion)
{
    m_majorVersion = majorVersion;
}

void BackupModule::setMinorVersion(int minorVersion)
{
    m_minorVersion = minorVersion;
}

void BackupModule::setSystemSyncType(int syncType)
{
    m_systemSyncType = syncType;
}

void BackupModule::setUserDataSyncType(int syncType)
{
    m_userDataSyncType = syncType;
}

void BackupModule::setSystemBackupTips(const QString &text)
{
    Q_UNUSED(text)
}

void BackupModule::setDestPartition(const QJsonObject &partition)
{
    if (partition.contains(QLatin1String("uuid")))
        m_destUUID = partition.value(QLatin1String("uuid")).toString();
}

void BackupModule::onShowProgress(const QString &mainTitle, const QString &subTitle, const QString &warning)
{
    m_pages->showProgress(mainTitle, subTitle, warning);
}

void BackupModule::updateProgress(const QString &progress)
{
    Q_UNUSED(progress)
}

void BackupModule::onShowResult(bool success, int operateType, const QString &errorMsg)
{
    Q_UNUSED(success)
    Q_UNUSED(operateType)
    Q_UNUSED(errorMsg)
}

void BackupModule::onBack()
{
    if (m_frameProxy)
        m_frameProxy->goBack();
}

void BackupModule::onBackHome()
{
    if (m_frameProxy)
        m_frameProxy->backToFirstPage();
}

void BackupModule::onError(const QString &errMsg)
{
    Q_UNUSED(errMsg)
}

void BackupModule::onSuccess(const QString &msg)
{
    Q_UNUSED(msg)
}

void BackupModule::doAdminAuthorityTask(bool result, int type)
{
    Q_UNUSED(result)
    Q_UNUSED(type)
}

void BackupModule::doCommonAuthorityTask(bool result, int type)
{
    Q_UNUSED(result)
    Q_UNUSED(type)
}

void BackupModule::requestAdminAuthority(int type)
{
    if (!m_adminAuthority) {
        m_adminAuthority = new AuthorityUtils;
        connect(m_adminAuthority, &AuthorityUtils::notifyAdminAuthority, this, &BackupModule::doAdminAuthorityTask);
    }
    m_adminAuthority->requestAdminAuthority(type);
}

void BackupModule::requestCommonUserAuthority(int type)
{
    if (!m_commonAuthority) {
        m_commonAuthority = new AuthorityUtils;
        connect(m_commonAuthority, &AuthorityUtils::notifyCommonUserAuthority, this,
                &BackupModule::doCommonAuthorityTask);
    }
    m_commonAuthority->requestCommonUserAuthority(type);
}

void BackupModule::showRefusal(const QString &text)
{
    m_pages->showRefusal(text, tr("OK", "button"));
}
