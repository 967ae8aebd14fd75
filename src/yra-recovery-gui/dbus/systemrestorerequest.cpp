/*
 * Marshals a system restore request to D-Bus through the member list it shares with the user-data
 * restore, with the backup nested as its own structure. It also writes the request as JSON, with
 * the backup as a nested object.
 */
#include "systemrestorerequest.h"

#include "dbusstruct.h"
#include "sharedmembers.h"

QDBusArgument &operator<<(QDBusArgument &argument, const SystemRestoreRequest &request)
{
    return DBusStruct::write(argument, restoreRequestMembers(request));
}

const QDBusArgument &operator>>(const QDBusArgument &argument, SystemRestoreRequest &request)
{
    return DBusStruct::read(argument, restoreRequestMembers(request));
}

QJsonObject writeSystemRestoreRequestJson(const SystemRestoreRequest &request)
{
    return QJsonObject{
        {QLatin1String("username"), request.username},
        {QLatin1String("operateID"), request.operateID},
        {QLatin1String("backupInfo"), writeBackupInfoJson(request.backupInfo)},
    };
}
