/*
 * Implements the daemon client. Every slot except the blocking GetContext passes its method name
 * and arguments to the private send, which queues an asynchronous call and returns the pending
 * call, converted into the slot's declared reply type. The blocking GetContext waits for the
 * answer itself and unpacks its five values into the caller's variables. No member state is kept
 * here between calls.
 */
#include "comcorveldaemonyrarecoveryinterface.h"

#include <QDBusMessage>
#include <QList>
#include <QVariant>

// staticInterfaceName fixes the interface name, so every call made through this object goes to
// that interface at the given service and path.
ComCorvelDaemonYrarecoveryInterface::ComCorvelDaemonYrarecoveryInterface(
    const QString &service, const QString &path, const QDBusConnection &connection,
    QObject *parent)
    : QDBusAbstractInterface(service, path, staticInterfaceName(), connection, parent)
{
}

ComCorvelDaemonYrarecoveryInterface::~ComCorvelDaemonYrarecoveryInterface() = default;

// Each argument travels as a QVariant of its own type; a struct therefore
// goes out as one D-Bus structure through its registered writer.
template <typename... Args>
QDBusPendingCall ComCorvelDaemonYrarecoveryInterface::send(const QString &method,
                                                           const Args &...args)
{
    // The call is queued and returns at once; with no arguments the list is empty. The
    // QDBusPendingCall converts into whichever reply type the calling slot declares, and that
    // type's argument types are checked when the answer arrives.
    return asyncCallWithArgumentList(method, QList<QVariant>{QVariant::fromValue(args)...});
}

QDBusPendingReply<int>
ComCorvelDaemonYrarecoveryInterface::AutoInitSystemRecoveryType(const QString &rootUUID)
{
    return send(QStringLiteral("AutoInitSystemRecoveryType"), rootUUID);
}

QDBusPendingReply<int>
ComCorvelDaemonYrarecoveryInterface::BackupV20(const V20BackupReq &v20BackupReq)
{
    // The V20 request travels as one structure; BackupV20, CancelBackupOrRestore20 and Remove all
    // send this same request type.
    return send(QStringLiteral("BackupV20"), v20BackupReq);
}

QDBusPendingReply<int>
ComCorvelDaemonYrarecoveryInterface::CancelBackupOrRestore20(const V20BackupReq &v20BackupReq)
{
    return send(QStringLiteral("CancelBackupOrRestore20"), v20BackupReq);
}

QDBusPendingReply<QString>
ComCorvelDaemonYrarecoveryInterface::CheckBackupDiskSpace(const QString &rootUUID,
                                                          const QString &backupDeviceUUID)
{
    // Unlike the other space checks, this one answers with text rather than an error code.
    return send(QStringLiteral("CheckBackupDiskSpace"), rootUUID, backupDeviceUUID);
}

QDBusPendingReply<int>
ComCorvelDaemonYrarecoveryInterface::CheckZemFileSpace(const QString &zemFilesPath)
{
    return send(QStringLiteral("CheckZemFileSpace"), zemFilesPath);
}

QDBusPendingReply<int>
ComCorvelDaemonYrarecoveryInterface::CheckFullSystemBackupDiskSpace(const QString &rootUUID,
                                                                    const QString &backupDeviceUUID)
{
    return send(QStringLiteral("CheckFullSystemBackupDiskSpace"), rootUUID, backupDeviceUUID);
}

QDBusPendingReply<int>
ComCorvelDaemonYrarecoveryInterface::CheckGhostBackupDiskSpace(const QString &selectDir)
{
    return send(QStringLiteral("CheckGhostBackupDiskSpace"), selectDir);
}

QDBusPendingReply<int>
ComCorvelDaemonYrarecoveryInterface::CheckIncSystemBackupSpace(
    const SystemBackupRequest &SystemBackup)
{
    // The two overloads reach the same daemon method with different message signatures: a whole
    // system-backup structure here, a bare string below.
    return send(QStringLiteral("CheckIncSystemBackupSpace"), SystemBackup);
}

QDBusPendingReply<int>
ComCorvelDaemonYrarecoveryInterface::CheckIncSystemBackupSpace(const QString &backupDeviceUUID)
{
    return send(QStringLiteral("CheckIncSystemBackupSpace"), backupDeviceUUID);
}

QDBusPendingReply<int>
ComCorvelDaemonYrarecoveryInterface::CheckUserDataBackupSpace(
    const UserDataBackupRequest &userDataBackupRequest)
{
    return send(QStringLiteral("CheckUserDataBackupSpace"), userDataBackupRequest);
}

QDBusPendingReply<int>
ComCorvelDaemonYrarecoveryInterface::ClearZemFileRestoreCfg(const QString &imgFilePath)
{
    return send(QStringLiteral("ClearZemFileRestoreCfg"), imgFilePath);
}

QDBusPendingReply<> ComCorvelDaemonYrarecoveryInterface::ClearRollbackAutoNotify()
{
    // An empty reply type: the caller can wait for completion and test for an error, but there is
    // no value to read.
    return send(QStringLiteral("ClearRollbackAutoNotify"));
}

QDBusPendingReply<int>
ComCorvelDaemonYrarecoveryInterface::CreateYImg(const SystemCloneRequest &systemCloneRequest)
{
    return send(QStringLiteral("CreateYImg"), systemCloneRequest);
}

QDBusPendingReply<int>
ComCorvelDaemonYrarecoveryInterface::ZemFileToLoopDeviceFile(const QString &zemFilePath,
                                                             const QString &imgFilePath)
{
    return send(QStringLiteral("ZemFileToLoopDeviceFile"), zemFilePath, imgFilePath);
}

QDBusPendingReply<QString>
ComCorvelDaemonYrarecoveryInterface::GetBackupDeviceUUID(const QString &rootUUID)
{
    return send(QStringLiteral("GetBackupDeviceUUID"), rootUUID);
}

// The asynchronous form returns all five values: the int result first, then operation ID, user
// name, operation type and progress, the order in which the blocking overload reads them.
QDBusPendingReply<int, QString, QString, int, int> ComCorvelDaemonYrarecoveryInterface::GetContext()
{
    return send(QStringLiteral("GetContext"));
}

QDBusReply<int> ComCorvelDaemonYrarecoveryInterface::GetContext(QString &operateID,
                                                                QString &userName, int &opType,
                                                                int &progress)
{
    // QDBus::Block waits on the calling thread without entering the event loop.
    const QDBusMessage answer =
        callWithArgumentList(QDBus::Block, QStringLiteral("GetContext"), QList<QVariant>());
    const QList<QVariant> values = answer.arguments();
    // An error answer fails the type test, so the out-arguments are written only from a real
    // reply.
    if (answer.type() == QDBusMessage::ReplyMessage && values.size() == 5) {
        operateID = values.at(1).toString();
        userName = values.at(2).toString();
        opType = values.at(3).toInt();
        progress = values.at(4).toInt();
    }
    // QDBusReply reads argument 0 from the same message; an error answer, or a first argument that
    // is not an int, leaves it holding an error.
    return QDBusReply<int>(answer);
}

QDBusPendingReply<QString> ComCorvelDaemonYrarecoveryInterface::GetPartition(const QString &uuid)
{
    return send(QStringLiteral("GetPartition"), uuid);
}

QDBusPendingReply<QString> ComCorvelDaemonYrarecoveryInterface::GetRootUUID()
{
    return send(QStringLiteral("GetRootUUID"));
}

QDBusPendingReply<int> ComCorvelDaemonYrarecoveryInterface::GetSystemSyncType()
{
    return send(QStringLiteral("GetSystemSyncType"));
}

QDBusPendingReply<int> ComCorvelDaemonYrarecoveryInterface::GetUserDataSyncType()
{
    return send(QStringLiteral("GetUserDataSyncType"));
}

DaemonReply<bool> ComCorvelDaemonYrarecoveryInterface::HasInitBackZemFile()
{
    // Converted through DaemonReply's one-argument constructor; reading the flag waits for the
    // answer.
    return send(QStringLiteral("HasInitBackZemFile"));
}

DaemonReply<bool> ComCorvelDaemonYrarecoveryInterface::IsInLive()
{
    return send(QStringLiteral("IsInLive"));
}

DaemonReply<bool> ComCorvelDaemonYrarecoveryInterface::IsRunning()
{
    return send(QStringLiteral("IsRunning"));
}

QDBusPendingReply<QString>
ComCorvelDaemonYrarecoveryInterface::ListOperateLogs(const OperateLogQuery &operateLogQuery)
{
    return send(QStringLiteral("ListOperateLogs"), operateLogQuery);
}

QDBusPendingReply<QString> ComCorvelDaemonYrarecoveryInterface::ListPartition()
{
    return send(QStringLiteral("ListPartition"));
}

QDBusPendingReply<QString> ComCorvelDaemonYrarecoveryInterface::ListPartition(bool removable)
{
    // Same daemon method as the overload above, now with a boolean argument in the signature.
    return send(QStringLiteral("ListPartition"), removable);
}

QDBusPendingReply<QString> ComCorvelDaemonYrarecoveryInterface::ListSystemBackup()
{
    // The reply text is a JSON object whose "backup" array BackupListJson reads.
    return send(QStringLiteral("ListSystemBackup"));
}

QDBusPendingReply<QString>
ComCorvelDaemonYrarecoveryInterface::ListUserDataBackup(const QString &username)
{
    // Its reply text is read the same way as the one from ListSystemBackup.
    return send(QStringLiteral("ListUserDataBackup"), username);
}

QDBusPendingReply<int>
ComCorvelDaemonYrarecoveryInterface::OStreeFactoryRestore(const SystemRestoreRequest &SystemRestore)
{
    return send(QStringLiteral("OStreeFactoryRestore"), SystemRestore);
}

QDBusPendingReply<QString>
ComCorvelDaemonYrarecoveryInterface::QueryYImgBackup(const GhostLogQuery &ghostLogQuery)
{
    // The reply text holds a "logs" array whose entries readGhostLogJson reads.
    return send(QStringLiteral("QueryYImgBackup"), ghostLogQuery);
}

QDBusPendingReply<> ComCorvelDaemonYrarecoveryInterface::Reboot()
{
    // Sent asynchronously like every other slot; the pending reply only tells whether the call
    // returned or failed.
    return send(QStringLiteral("Reboot"));
}

QDBusPendingReply<int> ComCorvelDaemonYrarecoveryInterface::Remove(const V20BackupReq &v20BackupReq)
{
    return send(QStringLiteral("Remove"), v20BackupReq);
}

QDBusPendingReply<int>
ComCorvelDaemonYrarecoveryInterface::RemoveBackupInfo(
    const UserDataRestoreRequest &userDataRestoreRequest)
{
    // Takes the restore request type, the same one UserDataRestore sends.
    return send(QStringLiteral("RemoveBackupInfo"), userDataRestoreRequest);
}

QDBusPendingReply<int>
ComCorvelDaemonYrarecoveryInterface::SetBackupDeviceUUID(const QString &deviceUUID)
{
    return send(QStringLiteral("SetBackupDeviceUUID"), deviceUUID);
}

QDBusPendingReply<int>
ComCorvelDaemonYrarecoveryInterface::SystemBackup(const SystemBackupRequest &SystemBackup)
{
    return send(QStringLiteral("SystemBackup"), SystemBackup);
}

QDBusPendingReply<int>
ComCorvelDaemonYrarecoveryInterface::SystemRestore(const SystemRestoreRequest &SystemRestore)
{
    return send(QStringLiteral("SystemRestore"), SystemRestore);
}

QDBusPendingReply<int>
ComCorvelDaemonYrarecoveryInterface::SystemRestoreV20(const V20RestoreReq &v20RestoreReq)
{
    // The V20 restore takes its own request type, distinct from the SystemRestoreRequest of
    // SystemRestore and OStreeFactoryRestore.
    return send(QStringLiteral("SystemRestoreV20"), v20RestoreReq);
}

QDBusPendingReply<int>
ComCorvelDaemonYrarecoveryInterface::UserDataBackup(
    const UserDataBackupRequest &userDataBackupRequest)
{
    return send(QStringLiteral("UserDataBackup"), userDataBackupRequest);
}

QDBusPendingReply<int>
ComCorvelDaemonYrarecoveryInterface::UserDataRestore(
    const UserDataRestoreRequest &userDataRestoreRequest)
{
    return send(QStringLiteral("UserDataRestore"), userDataRestoreRequest);
}
