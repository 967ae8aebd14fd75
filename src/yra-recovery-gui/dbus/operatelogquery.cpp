/*
 * Marshals an OperateLogQuery to and from its D-Bus structure, member by member in the wire order
 * of logQueryMembers.
 */
#include "operatelogquery.h"

#include "dbusstruct.h"
#include "sharedmembers.h"

QDBusArgument &operator<<(QDBusArgument &argument, const OperateLogQuery &query)
{
    return DBusStruct::write(argument, logQueryMembers(query));
}

const QDBusArgument &operator>>(const QDBusArgument &argument, OperateLogQuery &query)
{
    return DBusStruct::read(argument, logQueryMembers(query));
}
