#include "ghostlogquery.h"

#include "dbusstruct.h"

namespace {

template <typename Query>
auto members(Query &q)
{
    return std::tie(q.queryType, q.startTime, q.endTime, q.reserved, q.username, q.flag);
}

} // namespace

QDBusArgument &operator<<(QDBusArgument &argument, const GhostLogQuery &query)
{
    return DBusStruct::write(argument, members(query));
}

const QDBusArgument &operator>>(const QDBusArgument &argument, GhostLogQuery &query)
{
    return DBusStruct::read(argument, members(query));
}
