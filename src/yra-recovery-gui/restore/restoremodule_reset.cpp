// The reset to factory settings: the road that fits the system (atomic
// update, initial image, immutable snapshot or V20) and the V20 reset page.

#include "restoremodule.h"

void RestoreModule::onInitializeRestore()
{
}

void RestoreModule::onInitializeRestoreV20()
{
}

void RestoreModule::doInitializeRestoreV20(bool formatData)
{
    Q_UNUSED(formatData)
}

void RestoreModule::onCancelInitRestoreV20()
{
}
