#pragma once

#include "moduleinterface.h"

#include <QObject>
#include <QPixmap>

class ImmuBackupWidget;

/**
 * The backup module of the window that runs: system backup, data backup
 * and system clone image. The window makes it once, hands it its facts
 * through the setters, calls initialize() and then active() whenever the
 * user picks "Backup".
 */
class ImmuBackupModule : public QObject, public ModuleInterface
{
    Q_OBJECT

public:
    ImmuBackupModule(FrameProxyInterface *frame, ComCorvelDaemonYrarecoveryInterface *proxy,
                     QObject *parent = nullptr);
    ~ImmuBackupModule() override;

    void initialize() override;
    QString name() override;
    QString icon() override;
    QString text() override;
    void active() override;

    void setDeviceRelease(bool deviceRelease);
    void setSecurityEnhance(bool securityEnhance);
    /// Must come before initialize(), which hands it to the start page.
    void setLvmOnCrypt(bool lvmOnCrypt);
    /// Must come before initialize(), which hands it to the start page.
    void setEncryptedOrLvm(bool encryptedOrLvm);
    void setSupportV20BackupAndRestore(bool support);
    void setEncryptedPartition(bool encryptedPartition);
    void setMajorVersion(int majorVersion);
    void setMinorVersion(int minorVersion);
    void setSystemSyncType(int syncType);
    void setUserDataSyncType(int syncType);

private:
    ImmuBackupWidget *m_backupWidget = nullptr;
    QPixmap m_progressIcon;

    bool m_deviceRelease = false;
    bool m_securityEnhance = false;
    bool m_lvmOnCrypt = false;
    bool m_encryptedOrLvm = false;
    bool m_supportV20BackupAndRestore = false;
    bool m_encryptedPartition = false;
    int m_majorVersion = -1;
    int m_minorVersion = -1;
    int m_systemSyncType = -1;
    int m_userDataSyncType = -1;
};
