/*
 * Marshals a V20 backup, removal or cancel request to D-Bus as (ssissi). Its JSON form is the
 * head's three keys followed by the path, the locale and the action type.
 */
#include "v20backupreq.h"

#include "dbusstruct.h"

namespace {

template <typename Request>
auto members(Request &r)
{
    return std::tie(r.operateID, r.userName, r.operateType, r.backupPath, r.language,
                    r.actionType);
}

} // namespace

QDBusArgument &operator<<(QDBusArgument &argument, const V20BackupReq &request)
{
    return DBusStruct::write(argument, members(request));
}

const QDBusArgument &operator>>(const QDBusArgument &argument, V20BackupReq &request)
{
    return DBusStruct::read(argument, members(request));
}

QJsonObject writeV20BackupReqJson(const V20BackupReq &request)
{
    // Starting from the head writes "operateID" and "operateType" as every head-based request
    // does, with "userName" left empty.
    QJsonObject object = writeRequestHeadJson(request);
    object.insert(QLatin1String("backupPath"), request.backupPath);
    object.insert(QLatin1String("language"), request.language);
    object.insert(QLatin1String("actionType"), request.actionType);
    return object;
}
