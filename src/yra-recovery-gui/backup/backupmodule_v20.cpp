// The V20 system backup of the older releases: full or system backup into a
// directory, its cancellation and the reboot that applies it.

#include "backupmodule.h"

void BackupModule::onManualBackupV20(const QString &path)
{
    Q_UNUSED(path)
}

void BackupModule::onSystemBackupV20(const QString &path)
{
    Q_UNUSED(path)
}

void BackupModule::onCancelBackupV20()
{
}

void BackupModule::onRequestRebootV20()
{
}

void BackupModule::showSysBackupWidgetV20()
{
}

void BackupModule::onV20Success(const QJsonObject &report)
{
    Q_UNUSED(report)
}

void BackupModule::onV20Error(const QJsonObject &report)
{
    Q_UNUSED(report)
}
