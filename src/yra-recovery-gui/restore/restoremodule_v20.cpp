// The V20 system restore of the older releases: from a backup directory or
// a restore point, its cancellation and the reboot that applies it.

#include "restoremodule.h"

void RestoreModule::onManualRestoreV20(const QString &path)
{
    Q_UNUSED(path)
}

void RestoreModule::onCancelRestoreV20()
{
}

void RestoreModule::onV20Success(int operateType)
{
    Q_UNUSED(operateType)
}

void RestoreModule::onV20Error(int operateType, int retCode)
{
    Q_UNUSED(operateType)
    Q_UNUSED(retCode)
}

void RestoreModule::showSysRestoreWidgetV20()
{
}
