/*
 * Builds the request structures for system and user-data backups and makes the two D-Bus calls of
 * a data backup, turning each integer reply into an Answer. Both calls wait for their reply and
 * log failures with qCritical. On any answer but Accepted they clear the caller's operation
 * identifier, so later reports carrying it match nothing.
 */
#include "backupcalls.h"

#include "comcorveldaemonyrarecoveryinterface.h"
#include "errorcode.h"
#include "utils.h"

#include <QDebug>
#include <QUuid>

namespace {

// A refusal is any code but 0; @p method names the call in the log.
BackupCalls::Answer answerOf(const QDBusPendingReply<int> &reply, const char *method)
{
    // An invalid reply means the call itself did not complete, for example through a D-Bus error
    // or timeout, so there is no code to read.
    if (!reply.isValid()) {
        qCritical() << method << "failed, err: " << reply.error();
        return BackupCalls::CallFailed;
    }
    // Any code other than NoError counts as a refusal and is logged with its value.
    if (reply.value() != ErrorCode::NoError) {
        qCritical() << method << "failed, val = " << reply.value();
        return BackupCalls::Refused;
    }
    return BackupCalls::Accepted;
}

} // namespace

SystemBackupRequest BackupCalls::systemBackupRequest(const QString &rootUUID, const QString &destUUID,
                                                     const QString &remark)
{
    SystemBackupRequest request;
    request.userName = Utils::getCurrentUserName();
    // The snapshot is named after the operating-system version string.
    request.snapshotName = Utils::getOSVersion();
    request.rootUUID = rootUUID;
    request.destUUID = destUUID;
    request.remark = remark;
    return request;
}

UserDataBackupRequest BackupCalls::dataBackupRequest(const QString &rootUUID, const QString &destUUID,
                                                     const QString &remark)
{
    UserDataBackupRequest request;
    request.username = Utils::getCurrentUserName();
    request.rootUUID = rootUUID;
    request.destUUID = destUUID;
    request.remark = remark;
    // A new random UUID for each request, so the caller can tell this backup's daemon reports from
    // those of any other.
    request.operateID = QUuid::createUuid().toString();
    return request;
}

QStringList BackupCalls::defaultExcludePaths()
{
    // Returns a new list on each call, so a caller may append to it freely.
    return {QStringLiteral(".config/browser/Default/virtual")};
}

BackupCalls::Answer BackupCalls::checkDataBackupSpace(ComCorvelDaemonYrarecoveryInterface *proxy,
                                                      const UserDataBackupRequest &request, QString &operationID)
{
    QDBusPendingReply<int> reply = proxy->CheckUserDataBackupSpace(request);
    // Blocks the calling thread, here the GUI thread, until the daemon answers.
    reply.waitForFinished();
    Answer answer;
    // Not a failure of the check: the page says so and stays.
    if (reply.isValid() && reply.value() == ErrorCode::ReadOnlyDestination)
        answer = BackupCalls::ReadOnlyDevice;
    else
        answer = answerOf(reply, "CheckUserDataBackupSpace");
    // Clearing the identifier means a report that might still arrive for a failed or refused check
    // matches nothing the module is waiting for.
    if (answer != BackupCalls::Accepted)
        operationID.clear();
    return answer;
}

BackupCalls::Answer BackupCalls::startDataBackup(ComCorvelDaemonYrarecoveryInterface *proxy,
                                                 const UserDataBackupRequest &request, QString &operationID)
{
    QDBusPendingReply<int> reply = proxy->UserDataBackup(request);
    reply.waitForFinished();
    // Read with answerOf alone, so a read-only code at this stage counts as Refused and is logged
    // like any other code.
    const Answer answer = answerOf(reply, "UserDataBackup");
    if (answer != BackupCalls::Accepted)
        operationID.clear();
    return answer;
}
