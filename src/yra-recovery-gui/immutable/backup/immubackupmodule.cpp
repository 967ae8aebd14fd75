#include "immubackupmodule.h"

#include "frameproxyinterface.h"
#include "immubackupwidget.h"
#include "utils.h"

ImmuBackupModule::ImmuBackupModule(FrameProxyInterface *frame, ComCorvelDaemonYrarecoveryInterface *proxy,
                                   QObject *parent)
    : QObject(parent)
    , ModuleInterface(frame, proxy)
{
}

ImmuBackupModule::~ImmuBackupModule()
{
    // Pages the window showed belong to it; the others are still ours.
    if (m_backupWidget && !m_backupWidget->parent())
        delete m_backupWidget;
}

void ImmuBackupModule::initialize()
{
    if (!m_backupWidget) {
        m_backupWidget = new ImmuBackupWidget;
        m_backupWidget->setEncryptedOrLvm(m_encryptedOrLvm);
        m_backupWidget->setLvmOnCrypt(m_lvmOnCrypt);
    }
    m_progressIcon = Utils::hidpiPixmap(QStringLiteral(":/resources/icons/v25/ghost_progress.png"), QSize(149, 149));
}

QString ImmuBackupModule::name()
{
    return QStringLiteral("BackupModule");
}

QString ImmuBackupModule::icon()
{
    return QStringLiteral(":/resources/icons/backup_module.png");
}

QString ImmuBackupModule::text()
{
    return tr("Backup");
}

void ImmuBackupModule::active()
{
    m_frameProxy->popAllPages();
    m_frameProxy->pushPage(this, m_backupWidget);
}

void ImmuBackupModule::setDeviceRelease(bool deviceRelease)
{
    m_deviceRelease = deviceRelease;
}

void ImmuBackupModule::setSecurityEnhance(bool securityEnhance)
{
    m_securityEnhance = securityEnhance;
}

void ImmuBackupModule::setLvmOnCrypt(bool lvmOnCrypt)
{
    m_lvmOnCrypt = lvmOnCrypt;
}

void ImmuBackupModule::setEncryptedOrLvm(bool encryptedOrLvm)
{
    m_encryptedOrLvm = encryptedOrLvm;
}

void ImmuBackupModule::setSupportV20BackupAndRestore(bool support)
{
    m_supportV20BackupAndRestore = support;
}

void ImmuBackupModule::setEncryptedPartition(bool encryptedPartition)
{
    m_encryptedPartition = encryptedPartition;
}

void ImmuBackupModule::setMajorVersion(int majorVersion)
{
    m_majorVersion = majorVersion;
}

void ImmuBackupModule::setMinorVersion(int minorVersion)
{
    m_minorVersion = minorVersion;
}

void ImmuBackupModule::setSystemSyncType(int syncType)
{
    m_systemSyncType = syncType;
}

void ImmuBackupModule::setUserDataSyncType(int syncType)
{
    m_userDataSyncType = syncType;
}
