// The classic system and user-data restores: the listings, the version test
// that chooses the classic or the V20 page, the confirmation and the
// requests.

#include "restoremodule.h"

void RestoreModule::onSystemRestore()
{
}

void RestoreModule::onStartSystemRestore(const BackupInfo &backupInfo)
{
    Q_UNUSED(backupInfo)
}

void RestoreModule::onDataRestore()
{
}

void RestoreModule::onStartUserDataRestore(const BackupInfo &backupInfo)
{
    Q_UNUSED(backupInfo)
}
