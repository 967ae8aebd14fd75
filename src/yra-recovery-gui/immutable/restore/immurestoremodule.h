#pragma once

#include "backupinfo.h"
#include "moduleinterface.h"
#include "operatetype.h"
#include "response.h"

#include <QObject>
#include <QPixmap>

class DefaultEmptyRestoreWidget;
class ImmuRestoreWidget;
class OperationPages;

/**
 * The restore module of the window that runs. It loads the system backups,
 * data backups and clone images that the daemon lists and shows them on
 * the restore page, or the empty page when there are none. The window
 * makes it once, hands it its facts, calls initialize(), and reset() then
 * active() whenever the user picks "Restore".
 *
 * The rows of the restore page ask it to restore the system from a backup
 * and to delete a backup; it sends the request to the daemon and follows
 * the daemon's reports of that request (matched by its operation
 * identifier) to the progress page, the result page and, after a system
 * restore, the question whether to reboot now.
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

public Q_SLOTS:
    void onSystemRestore();
    void onStartSystemRestore(const BackupInfo &backupInfo);
    void onDataRestore();
    void onStartUserDataRestore(const BackupInfo &backupInfo);
    void onDeleteBackupFiles(const BackupInfo &backupInfo);
    void onBack();
    void onBackHome();
    void onShowResult(bool success, int operateType, const QString &errorMsg = QString());
    void onShowResult(bool success, Response rsp);
    void onShowProgress(OperateType opType, const QString &mainTitle, const QString &subTitle,
                        const QString &warning);
    void updateProgress(const QString &progress);
    void onError(const QString &errMsg);
    void onSpaceChanged(const QString &space);
    void onSuccess(const QString &msg);
    void doAdminAuthorityTask(bool result, int type);
    void doCommonAuthorityTask(bool result, int type);

private:
    void loadBackupLists();
    void showSystemBackupFiles();
    void showDataBackupFiles();
    void showSystemCloneBackupFiles();
    void showRestoreProgress();
    void showDataRestoreProgress();
    /// The reboot question, once per system restore.
    int reboot();
    void lockWindow();
    void unlockWindow();

    ImmuRestoreWidget *m_restoreWidget = nullptr;
    DefaultEmptyRestoreWidget *m_emptyRestoreWidget = nullptr;
    OperationPages *m_pages = nullptr;
    int m_systemSyncType = -1;
    int m_userDataSyncType = -1;
    QString m_curSysOpID;
    QString m_curUserOpID;
    bool m_securityEnhance = false;
    bool m_encryptedOrLvm = false;
    bool m_lvmOnCrypt = false;
    bool m_deviceRelease = false;
    bool m_encryptedPartition = false;
    int m_backupCount = 0;
    int m_majorVersion = -1;
    int m_minorVersion = -1;
    QPixmap m_progressIcon;
    /// The backup whose deletion runs, to put its row back on an error.
    QString m_deletingBackupID;
    /// The system restore whose reboot question was asked.
    QString m_rebootAskedOpID;
};
