/*
 * Marshals a system backup request to D-Bus and JSON. One member list in wire order (ssissss)
 * serves both reading and writing. The JSON form starts from the head's keys and adds the four
 * backup texts.
 */
#include "systembackuprequest.h"

#include "dbusstruct.h"

namespace {

// A template, so the same list ties the members of a const request being written and of a mutable
// one being read.
template <typename Request>
auto members(Request &r)
{
    return std::tie(r.operateID, r.userName, r.operateType, r.snapshotName, r.rootUUID,
                    r.destUUID, r.remark);
}

} // namespace

QDBusArgument &operator<<(QDBusArgument &argument, const SystemBackupRequest &request)
{
    return DBusStruct::write(argument, members(request));
}

const QDBusArgument &operator>>(const QDBusArgument &argument, SystemBackupRequest &request)
{
    return DBusStruct::read(argument, members(request));
}

QJsonObject writeSystemBackupRequestJson(const SystemBackupRequest &request)
{
    // The head writes "userName" as empty text, though the D-Bus form carries the member as it is.
    QJsonObject object = writeRequestHeadJson(request);
    object.insert(QLatin1String("snapshotName"), request.snapshotName);
    object.insert(QLatin1String("rootUUID"), request.rootUUID);
    object.insert(QLatin1String("destUUID"), request.destUUID);
    object.insert(QLatin1String("remark"), request.remark);
    return object;
}
