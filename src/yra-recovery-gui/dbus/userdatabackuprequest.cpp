/*
 * Marshals a user-data backup request to and from the D-Bus structure (sssssasass) through one
 * member list.
 */
#include "userdatabackuprequest.h"

#include "dbusstruct.h"

namespace {

// The order here is the wire order, so moving a member changes the signature the daemon receives.
template <typename Request>
auto members(Request &r)
{
    return std::tie(r.username, r.rootUUID, r.destUUID, r.remark, r.operateID, r.excludePaths,
                    r.backupPaths, r.totalSizeBytes);
}

} // namespace

QDBusArgument &operator<<(QDBusArgument &argument, const UserDataBackupRequest &request)
{
    return DBusStruct::write(argument, members(request));
}

const QDBusArgument &operator>>(const QDBusArgument &argument, UserDataBackupRequest &request)
{
    return DBusStruct::read(argument, members(request));
}
