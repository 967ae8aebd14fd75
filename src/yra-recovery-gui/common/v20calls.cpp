/*
 * Builds a V20 request for the current user and blocks on the daemon's D-Bus reply. Depending on
 * the outcome, it keeps or forgets the module's operation identifier, and it holds page navigation
 * only once the daemon has accepted.
 */
#include "v20calls.h"

#include "comcorveldaemonyrarecoveryinterface.h"
#include "operationpages.h"
#include "utils.h"

#include <QDebug>

V20BackupReq V20Calls::backupRequest(int operateType, const QString &backupPath, const QString &language,
                                     int actionType)
{
    V20BackupReq request;
    request.userName = Utils::getCurrentUserName();
    request.operateType = operateType;
    request.backupPath = backupPath;
    request.language = language;
    request.actionType = actionType;
    return request;
}

std::optional<int> V20Calls::waitForAnswer(QDBusPendingReply<int> reply, QString &operationID,
                                           OperationPages *pages, const QString &logLabel)
{
    // Blocks the GUI thread until the reply arrives or the call fails.
    reply.waitForFinished();
    if (reply.isError()) {
        operationID.clear();
        qCritical().noquote() << logLabel << reply.error().message();
        return std::nullopt;
    }
    // Any nonzero code is a refusal. No report will follow under this identifier, so it is
    // dropped.
    if (reply.value() != 0) {
        operationID.clear();
        qWarning().noquote() << logLabel << "refused with" << reply.value();
    } else {
        pages->holdNavigation();
    }
    return reply.value();
}

bool V20Calls::cancel(ComCorvelDaemonYrarecoveryInterface *proxy, const V20BackupReq &request,
                      QString &operationID, OperationPages *pages, const QString &sentLog,
                      const QString &errorLog)
{
    // The identifier is stored before sending so that the daemon's later report of the
    // cancellation is recognised as this module's.
    operationID = request.operateID;
    qWarning().noquote().nospace() << sentLog << operationID << ", opType = " << request.operateType;
    QDBusPendingReply<int> reply = proxy->CancelBackupOrRestore20(request);
    reply.waitForFinished();
    if (reply.isError()) {
        operationID.clear();
        qCritical().noquote().nospace() << errorLog << reply.error().message();
        return false;
    }
    pages->holdNavigation();
    return true;
}
