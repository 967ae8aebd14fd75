/*
 * Brings clone-image log entries into the backup model: readGhostLogJson fills a GhostLogInfo from
 * one log entry through the DaemonJson readers, and cloneImageRecord copies such an entry into a
 * BackupInfo.
 */
#include "ghostloginfo.h"

#include "daemonjson.h"

void readGhostLogJson(GhostLogInfo &info, const QJsonObject &object)
{
    using namespace DaemonJson;
    info.time = decimal(object, QLatin1String("time"));
    info.operateType = number(object, QLatin1String("operateType"), 0);
    info.operateID = text(object, QLatin1String("operateID"));
    info.userName = text(object, QLatin1String("userName"));
    info.status = number(object, QLatin1String("status"), 0);
    info.deviceUUID = text(object, QLatin1String("deviceUUID"));
    info.path = text(object, QLatin1String("path"));
    info.reserve = text(object, QLatin1String("reserve"));
    info.isRemoveable = flag(object, QLatin1String("isRemoveable"));
}

BackupInfo cloneImageRecord(const GhostLogInfo &ghost)
{
    // Members that are not copied keep BackupInfo's defaults, such as recoveryType, SubmissionType
    // and systemEnvType at -1 and size at 0.
    BackupInfo info;
    info.operateID = ghost.operateID;
    info.username = ghost.userName;
    // startTime therefore holds milliseconds, as allowed for clone images.
    info.startTime = ghost.time;
    info.remark = ghost.deviceUUID;
    info.operateType = ghost.operateType;
    info.backupPath = ghost.path;
    info.backupDevUUID = ghost.deviceUUID;
    info.backupDeviceRemovable = ghost.isRemoveable;
    info.status = ghost.status;
    info.SystemVersion = ghost.path;
    return info;
}
