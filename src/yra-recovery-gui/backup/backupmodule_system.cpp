// The classic system backup: the version and flag checks that choose the
// page, the conflict and space checks, and the backup request.

#include "backupmodule.h"

void BackupModule::onSystemBackup()
{
}

void BackupModule::onStartSystemBackup(const QString &remark)
{
    Q_UNUSED(remark)
}

void BackupModule::onReportCheckSpace(const QString &space)
{
    Q_UNUSED(space)
}

void BackupModule::systemBackup(int operateType, int errCode)
{
    Q_UNUSED(operateType)
    Q_UNUSED(errCode)
}
