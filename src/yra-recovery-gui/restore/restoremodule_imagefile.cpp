// The restore from image files: the page that lists them, the daemon's space
// check for the chosen image and the restore.

#include "restoremodule.h"

void RestoreModule::onOtherRestore()
{
}

void RestoreModule::onZemFileRestore(const QString &zemFilePath)
{
    Q_UNUSED(zemFilePath)
}

void RestoreModule::onSpaceChanged(const QString &space)
{
    Q_UNUSED(space)
}
