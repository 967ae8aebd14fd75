#pragma once

// Requests and records whose members all differ from their defaults and from
// each other, so that the order in which they travel shows.

#include "dbustypes.h"

BackupInfo sampleBackup();
V20BackupReq sampleV20Backup();
V20RestoreReq sampleV20Restore();
SystemBackupRequest sampleSystemBackup();
UserDataBackupRequest sampleDataBackup();
SystemCloneRequest sampleClone();

/// UserDataRestoreRequest or SystemRestoreRequest of sampleBackup().
template <typename Request>
Request sampleRestore()
{
    Request request;
    request.username = QStringLiteral("demo");
    request.operateID = QStringLiteral("{restore-id}");
    request.backupInfo = sampleBackup();
    return request;
}

/// GhostLogQuery or OperateLogQuery.
template <typename Query>
Query sampleQuery()
{
    Query query;
    query.queryType = 8;
    query.startTime = 11;
    query.endTime = 22;
    query.reserved = 3;
    query.username = QStringLiteral("demo");
    query.flag = false;
    return query;
}
