/*
 * Reads a V20 result from a signal's JSON payload, and gives the record a D-Bus form (ssiiisb)
 * through one member list. Reading sets only members whose keys are present. A payload without
 * "operateID" therefore keeps the fresh identifier of a default record, and that identifier
 * matches no request.
 */
#include "v20response.h"

#include "daemonjson.h"
#include "dbusstruct.h"

namespace {

template <typename Response>
auto members(Response &r)
{
    return std::tie(r.operateID, r.userName, r.operateType, r.retCode, r.progress, r.errMsg,
                    r.autoReboot);
}

} // namespace

QDBusArgument &operator<<(QDBusArgument &argument, const V20Response &response)
{
    return DBusStruct::write(argument, members(response));
}

const QDBusArgument &operator>>(const QDBusArgument &argument, V20Response &response)
{
    return DBusStruct::read(argument, members(response));
}

void readV20ResponseJson(V20Response &response, const QJsonObject &object)
{
    using namespace DaemonJson;
    textIfPresent(object, QLatin1String("operateID"), response.operateID);
    textIfPresent(object, QLatin1String("userName"), response.userName);
    // -1 and 0 are the values used for keys that are present but hold no whole number. They equal
    // the members' defaults, so a mistyped key reads like an absent one.
    numberIfPresent(object, QLatin1String("operateType"), response.operateType, -1);
    numberIfPresent(object, QLatin1String("retCode"), response.retCode, -1);
    numberIfPresent(object, QLatin1String("progress"), response.progress, 0);
    textIfPresent(object, QLatin1String("errMsg"), response.errMsg);
    flagIfPresent(object, QLatin1String("autoReboot"), response.autoReboot);
}
