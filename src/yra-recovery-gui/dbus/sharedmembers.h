#pragma once

#include <tuple>

// The D-Bus member lists of the pairs of distinct types that have the same
// members, in their wire order, stated once for both types of a pair.

/// GhostLogQuery and OperateLogQuery: (ittisb).
template <typename Query>
auto logQueryMembers(Query &q)
{
    return std::tie(q.queryType, q.startTime, q.endTime, q.reserved, q.username, q.flag);
}

/// UserDataRestoreRequest and SystemRestoreRequest: (ss(...)), the backup nested.
template <typename Request>
auto restoreRequestMembers(Request &r)
{
    return std::tie(r.username, r.operateID, r.backupInfo);
}
