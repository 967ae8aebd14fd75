#include "backupinfo.h"

#include "daemonjson.h"
#include "dbusstruct.h"

namespace {

template <typename Info>
auto members(Info &i)
{
    return std::tie(i.operateID, i.username, i.startTime, i.remark, i.operateType,
                    i.recoveryType, i.backupPath, i.size, i.rootUUID, i.backupDevUUID,
                    i.backupDevice, i.backupDeviceRemovable, i.status, i.SubmissionTime,
                    i.SystemVersion, i.SubmissionVersion, i.SubmissionType, i.backupVersion,
                    i.versionDisplay);
}

} // namespace

QDBusArgument &operator<<(QDBusArgument &argument, const BackupInfo &info)
{
    return DBusStruct::write(argument, members(info));
}

const QDBusArgument &operator>>(const QDBusArgument &argument, BackupInfo &info)
{
    return DBusStruct::read(argument, members(info));
}

void readBackupInfoJson(BackupInfo &info, const QJsonObject &object)
{
    using namespace DaemonJson;
    info.operateID = text(object, QLatin1String("operateID"));
    info.username = text(object, QLatin1String("username"));
    info.startTime = decimal(object, QLatin1String("startTime"));
    info.remark = text(object, QLatin1String("remark"));
    info.operateType = number(object, QLatin1String("operateType"), 0);
    info.recoveryType = number(object, QLatin1String("recoveryType"), 0);
    info.backupPath = text(object, QLatin1String("backupPath"));
    info.size = decimal(object, QLatin1String("size"));
    info.rootUUID = text(object, QLatin1String("rootUUID"));
    info.backupDevUUID = text(object, QLatin1String("backupDevUUID"));
    info.backupDevice = text(object, QLatin1String("backupDevice"));
    info.backupDeviceRemovable = flag(object, QLatin1String("backupDeviceRemovable"));
    info.status = number(object, QLatin1String("status"), 0);
    info.SubmissionTime = decimal(object, QLatin1String("SubmissionTime"));
    textIfPresent(object, QLatin1String("SystemVersion"), info.SystemVersion);
    textIfPresent(object, QLatin1String("SubmissionVersion"), info.SubmissionVersion);
    info.SubmissionType = number(object, QLatin1String("SubmissionType"), -1);
    textIfPresent(object, QLatin1String("backupVersion"), info.backupVersion);
    textIfPresent(object, QLatin1String("versionDisplay"), info.versionDisplay);
    textIfPresent(object, QLatin1String("snapshotName"), info.snapshotName);
    info.systemEnvType = number(object, QLatin1String("systemEnvType"), -1);
}

QJsonObject writeBackupInfoJson(const BackupInfo &info)
{
    using DaemonJson::decimalText;
    return QJsonObject{
        {QLatin1String("operateID"), info.operateID},
        {QLatin1String("username"), info.username},
        {QLatin1String("startTime"), decimalText(info.startTime)},
        {QLatin1String("remark"), info.remark},
        {QLatin1String("operateType"), info.operateType},
        {QLatin1String("recoveryType"), info.recoveryType},
        {QLatin1String("backupPath"), info.backupPath},
        {QLatin1String("size"), decimalText(info.size)},
        {QLatin1String("rootUUID"), info.rootUUID},
        {QLatin1String("backupDevUUID"), info.backupDevUUID},
        {QLatin1String("backupDevice"), info.backupDevice},
        {QLatin1String("backupDeviceRemovable"), info.backupDeviceRemovable},
        {QLatin1String("status"), info.status},
        {QLatin1String("SubmissionTime"), decimalText(info.SubmissionTime)},
        {QLatin1String("SystemVersion"), info.SystemVersion},
        {QLatin1String("SubmissionVersion"), info.SubmissionVersion},
        {QLatin1String("SubmissionType"), info.SubmissionType},
        {QLatin1String("backupVersion"), info.backupVersion},
        {QLatin1String("versionDisplay"), info.versionDisplay},
        {QLatin1String("snapshotName"), info.snapshotName},
        {QLatin1String("systemEnvType"), info.systemEnvType},
    };
}
