/*
 * Marshals a V20 restore request to D-Bus as (ssissbi) and writes it as JSON. The JSON extends the
 * head's three keys with the backup directory, the locale, the format flag and the action type.
 */
#include "v20restorereq.h"

#include "dbusstruct.h"

namespace {

template <typename Request>
auto members(Request &r)
{
    // formatData comes before actionType here, which gives the trailing b then i of (ssissbi).
    return std::tie(r.operateID, r.userName, r.operateType, r.backupDir, r.language,
                    r.formatData, r.actionType);
}

} // namespace

QDBusArgument &operator<<(QDBusArgument &argument, const V20RestoreReq &request)
{
    return DBusStruct::write(argument, members(request));
}

const QDBusArgument &operator>>(const QDBusArgument &argument, V20RestoreReq &request)
{
    return DBusStruct::read(argument, members(request));
}

QJsonObject writeV20RestoreReqJson(const V20RestoreReq &request)
{
    QJsonObject object = writeRequestHeadJson(request);
    object.insert(QLatin1String("backupDir"), request.backupDir);
    object.insert(QLatin1String("language"), request.language);
    object.insert(QLatin1String("formatData"), request.formatData);
    object.insert(QLatin1String("actionType"), request.actionType);
    return object;
}
