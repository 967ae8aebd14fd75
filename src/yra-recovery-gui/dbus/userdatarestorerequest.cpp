/*
 * Marshals a user-data restore request through the member list it shares with the system restore,
 * so both go out under the same D-Bus signature.
 */
#include "userdatarestorerequest.h"

#include "dbusstruct.h"
#include "sharedmembers.h"

QDBusArgument &operator<<(QDBusArgument &argument, const UserDataRestoreRequest &request)
{
    return DBusStruct::write(argument, restoreRequestMembers(request));
}

const QDBusArgument &operator>>(const QDBusArgument &argument, UserDataRestoreRequest &request)
{
    return DBusStruct::read(argument, restoreRequestMembers(request));
}
