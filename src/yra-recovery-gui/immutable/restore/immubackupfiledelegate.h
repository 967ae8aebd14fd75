#pragma once

#include "backupfiledelegate.h"

/// The delegate of the restore table: a backup-record table like the
/// backup-file manager's, whose cells cannot be edited.
class ImmuBackupFileDelegate : public BackupFileDelegate
{
    Q_OBJECT

public:
    using BackupFileDelegate::BackupFileDelegate;
};
