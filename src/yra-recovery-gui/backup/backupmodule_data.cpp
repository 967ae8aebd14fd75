// The data backup: the page of files and folders of the home directory, the
// security and size checks, and the backup request; and the user-data
// selection pages.

#include "backupmodule.h"

void BackupModule::onDataBackup()
{
}

void BackupModule::onStartDataBackup(const QString &remark)
{
    Q_UNUSED(remark)
}

void BackupModule::onSpaceChanged(const QString &space)
{
    Q_UNUSED(space)
}

void BackupModule::onCheckSpace()
{
}

void BackupModule::onDataBackupCheckSpace(const QString &msg)
{
    Q_UNUSED(msg)
}

void BackupModule::doDataBackup()
{
}

void BackupModule::showUserDataBackupWidget(const QString &partitionText)
{
    Q_UNUSED(partitionText)
}
