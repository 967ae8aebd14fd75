#include "userdatarestorerequest.h"

#include "dbusstruct.h"

namespace {

template <typename Request>
auto members(Request &r)
{
    return std::tie(r.username, r.operateID, r.backupInfo);
}

} // namespace

QDBusArgument &operator<<(QDBusArgument &argument, const UserDataRestoreRequest &request)
{
    return DBusStruct::write(argument, members(request));
}

const QDBusArgument &operator>>(const QDBusArgument &argument, UserDataRestoreRequest &request)
{
    return DBusStruct::read(argument, members(request));
}
