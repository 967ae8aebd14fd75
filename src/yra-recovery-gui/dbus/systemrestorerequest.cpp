#include "systemrestorerequest.h"

#include "dbusstruct.h"

namespace {

template <typename Request>
auto members(Request &r)
{
    return std::tie(r.username, r.operateID, r.backupInfo);
}

} // namespace

QDBusArgument &operator<<(QDBusArgument &argument, const SystemRestoreRequest &request)
{
    return DBusStruct::write(argument, members(request));
}

const QDBusArgument &operator>>(const QDBusArgument &argument, SystemRestoreRequest &request)
{
    return DBusStruct::read(argument, members(request));
}

QJsonObject writeSystemRestoreRequestJson(const SystemRestoreRequest &request)
{
    return QJsonObject{
        {QLatin1String("username"), request.username},
        {QLatin1String("operateID"), request.operateID},
        {QLatin1String("backupInfo"), writeBackupInfoJson(request.backupInfo)},
    };
}
