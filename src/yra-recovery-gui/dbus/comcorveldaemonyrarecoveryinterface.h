#pragma once

#include "daemonreply.h"
#include "dbustypes.h"

#include <QDBusAbstractInterface>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QString>

/**
 * The program's client of the backup daemon ("com.corvel.daemon.yrarecovery"
 * at "/com/corvel/yrarecovery" of service "com.corvel.yrarecovery" on the
 * system bus). Each slot sends one D-Bus call and returns its pending reply
 * at once; the caller decides whether and how long to wait, and tests the
 * reply itself. Nothing is interpreted, logged or retried here. Int replies
 * are error codes (0 success) except those of the two sync-type queries.
 * The flag replies read as false when the call failed (DaemonReply).
 *
 * The struct types must be registered (registerDBusMetaTypes) before the
 * first call that carries one.
 *
 * Each signal carries the text of one JSON object; the bus connection for
 * a signal is made when its first receiver is connected.
 */
class ComCorvelDaemonYrarecoveryInterface : public QDBusAbstractInterface
{
    Q_OBJECT

public:
    static inline const char *staticInterfaceName() { return "com.corvel.daemon.yrarecovery"; }

    ComCorvelDaemonYrarecoveryInterface(const QString &service, const QString &path,
                                        const QDBusConnection &connection,
                                        QObject *parent = nullptr);
    ~ComCorvelDaemonYrarecoveryInterface() override;

Q_SIGNALS:
    void Error(const QString &errMsg);
    void ReportCheckSpace(const QString &space);
    void ReportProgress(const QString &progress);
    void ReportSpace(const QString &space);
    void Success(const QString &msg);

public Q_SLOTS:
    QDBusPendingReply<int> AutoInitSystemRecoveryType(const QString &rootUUID);
    QDBusPendingReply<int> BackupV20(const V20BackupReq &v20BackupReq);
    QDBusPendingReply<int> CancelBackupOrRestore20(const V20BackupReq &v20BackupReq);
    QDBusPendingReply<QString> CheckBackupDiskSpace(const QString &rootUUID,
                                                    const QString &backupDeviceUUID);
    QDBusPendingReply<int> CheckZemFileSpace(const QString &zemFilesPath);
    QDBusPendingReply<int> CheckFullSystemBackupDiskSpace(const QString &rootUUID,
                                                          const QString &backupDeviceUUID);
    QDBusPendingReply<int> CheckGhostBackupDiskSpace(const QString &selectDir);
    QDBusPendingReply<int> CheckIncSystemBackupSpace(const SystemBackupRequest &SystemBackup);
    QDBusPendingReply<int> CheckIncSystemBackupSpace(const QString &backupDeviceUUID);
    QDBusPendingReply<int> CheckUserDataBackupSpace(
        const UserDataBackupRequest &userDataBackupRequest);
    QDBusPendingReply<int> ClearZemFileRestoreCfg(const QString &imgFilePath);
    QDBusPendingReply<> ClearRollbackAutoNotify();
    QDBusPendingReply<int> CreateYImg(const SystemCloneRequest &systemCloneRequest);
    QDBusPendingReply<int> ZemFileToLoopDeviceFile(const QString &zemFilePath,
                                                   const QString &imgFilePath);
    QDBusPendingReply<QString> GetBackupDeviceUUID(const QString &rootUUID);
    QDBusPendingReply<int, QString, QString, int, int> GetContext();
    /// Blocks until the answer. The four out-arguments are set from reply
    /// arguments 1 to 4 only when the answer holds exactly five arguments;
    /// otherwise they keep their values. The result holds argument 0 or the
    /// error.
    QDBusReply<int> GetContext(QString &operateID, QString &userName, int &opType,
                               int &progress);
    QDBusPendingReply<QString> GetPartition(const QString &uuid);
    QDBusPendingReply<QString> GetRootUUID();
    QDBusPendingReply<int> GetSystemSyncType();
    QDBusPendingReply<int> GetUserDataSyncType();
    DaemonReply<bool> HasInitBackZemFile();
    DaemonReply<bool> IsInLive();
    DaemonReply<bool> IsRunning();
    QDBusPendingReply<QString> ListOperateLogs(const OperateLogQuery &operateLogQuery);
    QDBusPendingReply<QString> ListPartition();
    QDBusPendingReply<QString> ListPartition(bool removable);
    QDBusPendingReply<QString> ListSystemBackup();
    QDBusPendingReply<QString> ListUserDataBackup(const QString &username);
    QDBusPendingReply<int> OStreeFactoryRestore(const SystemRestoreRequest &SystemRestore);
    QDBusPendingReply<QString> QueryYImgBackup(const GhostLogQuery &ghostLogQuery);
    QDBusPendingReply<> Reboot();
    QDBusPendingReply<int> Remove(const V20BackupReq &v20BackupReq);
    QDBusPendingReply<int> RemoveBackupInfo(const UserDataRestoreRequest &userDataRestoreRequest);
    QDBusPendingReply<int> SetBackupDeviceUUID(const QString &deviceUUID);
    QDBusPendingReply<int> SystemBackup(const SystemBackupRequest &SystemBackup);
    QDBusPendingReply<int> SystemRestore(const SystemRestoreRequest &SystemRestore);
    QDBusPendingReply<int> SystemRestoreV20(const V20RestoreReq &v20RestoreReq);
    QDBusPendingReply<int> UserDataBackup(const UserDataBackupRequest &userDataBackupRequest);
    QDBusPendingReply<int> UserDataRestore(const UserDataRestoreRequest &userDataRestoreRequest);

private:
    template <typename... Args>
    QDBusPendingCall send(const QString &method, const Args &...args);
};
