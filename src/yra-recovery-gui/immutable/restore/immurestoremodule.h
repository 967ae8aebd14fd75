#pragma once

#include "backupinfo.h"
#include "moduleinterface.h"

#include <QObject>
#include <QPixmap>

class DefaultEmptyRestoreWidget;
class ImmuRestoreWidget;

/**
 * The restore module of the window that runs. It loads the system backups,
 * data backups and clone images that the daemon lists and shows them on
 * the restore page, or the empty page when there are none. The window
 * makes it once, hands it its facts, calls initialize(), and reset() then
 * active() whenever the user picks "Restore".
 */
class ImmuRestoreModule : public QObject, public ModuleInterface
{
    Q_OBJECT

public:
    ImmuRestoreModule(FrameProxyInterface *frame, ComCorvelDaemonYrarecoveryInterface *proxy,
                      QObject *parent = nullptr);
    ~ImmuRestoreModule() override;

    void initialize() override;
    QString name() override;
    QString icon() override;
    QString text() override;
    void active() override;
    /// Loads the three lists from the daemon again.
    void reset() override;

    void setDeviceRelease(bool deviceRelease);
    void setSecurityEnhance(bool securityEnhance);
    void setLvmOnCrypt(bool lvmOnCrypt);
    void setEncryptedOrLvm(bool encryptedOrLvm);
    void setEncryptedPartition(bool encryptedPartition);
    void setMajorVersion(int majorVersion);
    void setMinorVersion(int minorVersion);
    void setSystemSyncType(int syncType);
    void setUserDataSyncType(int syncType);

Q_SIGNALS:
    /// The user asked, on one of the pages, to make a backup.
    void notifyShowBackupPage();

private:
    void loadBackupLists();
    void showSystemBackupFiles();
    void showDataBackupFiles();
    void showSystemCloneBackupFiles();

    ImmuRestoreWidget *m_restoreWidget = nullptr;
    DefaultEmptyRestoreWidget *m_emptyRestoreWidget = nullptr;
    int m_systemSyncType = -1;
    int m_userDataSyncType = -1;
    bool m_securityEnhance = false;
    bool m_encryptedOrLvm = false;
    bool m_lvmOnCrypt = false;
    bool m_deviceRelease = false;
    bool m_encryptedPartition = false;
    int m_backupCount = 0;
    int m_majorVersion = -1;
    int m_minorVersion = -1;
    QPixmap m_progressIcon;
};
