/*
 * Marshals a GhostLogQuery to and from its D-Bus structure, member by member in the wire order of
 * logQueryMembers.
 */
#include "ghostlogquery.h"

#include "dbusstruct.h"
#include "sharedmembers.h"

QDBusArgument &operator<<(QDBusArgument &argument, const GhostLogQuery &query)
{
    return DBusStruct::write(argument, logQueryMembers(query));
}

const QDBusArgument &operator>>(const QDBusArgument &argument, GhostLogQuery &query)
{
    return DBusStruct::read(argument, logQueryMembers(query));
}
