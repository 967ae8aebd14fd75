/*
 * Registers every daemon struct type through one fold expression; for each type, qRegisterMetaType
 * runs before qDBusRegisterMetaType, as the comma operator orders them.
 */
#include "dbustypes.h"

#include <QDBusMetaType>

namespace {

template <typename... Types>
void registerTypes()
{
    ((qRegisterMetaType<Types>(), qDBusRegisterMetaType<Types>()), ...);
}

} // namespace

void registerDBusMetaTypes()
{
    registerTypes<V20BackupReq, V20RestoreReq, V20Response, SystemCloneRequest, GhostLogQuery,
                  OperateLogQuery, UserDataBackupRequest, BackupInfo, UserDataRestoreRequest,
                  SystemBackupRequest, SystemRestoreRequest>();
}
