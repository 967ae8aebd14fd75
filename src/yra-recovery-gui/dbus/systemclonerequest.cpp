/*
 * Marshals a system clone request to and from the D-Bus structure (sssssit) through one member
 * list, and writes it as JSON under keys named like its members.
 */
#include "systemclonerequest.h"

#include "daemonjson.h"
#include "dbusstruct.h"

namespace {

template <typename Request>
auto members(Request &r)
{
    return std::tie(r.username, r.operateID, r.destPath, r.destUUID, r.relativePath,
                    r.operateType, r.totalSize);
}

} // namespace

QDBusArgument &operator<<(QDBusArgument &argument, const SystemCloneRequest &request)
{
    return DBusStruct::write(argument, members(request));
}

const QDBusArgument &operator>>(const QDBusArgument &argument, SystemCloneRequest &request)
{
    return DBusStruct::read(argument, members(request));
}

QJsonObject writeSystemCloneRequestJson(const SystemCloneRequest &request)
{
    // totalSize goes out as decimal text rather than a JSON number, which is a double and cannot
    // hold every quint64. For example, 2^53+1 bytes would round to 2^53.
    return QJsonObject{
        {QLatin1String("username"), request.username},
        {QLatin1String("operateID"), request.operateID},
        {QLatin1String("destPath"), request.destPath},
        {QLatin1String("destUUID"), request.destUUID},
        {QLatin1String("relativePath"), request.relativePath},
        {QLatin1String("operateType"), request.operateType},
        {QLatin1String("totalSize"), DaemonJson::decimalText(request.totalSize)},
    };
}
