#include "restoreresulttext.h"

#include "operatetype.h"

QString RestoreResultText::forOperation(int operateType, bool success)
{
    switch (operateType) {
    case SystemRestoreType:
    case DataRestoreType:
    case ImmuSystemRestoreType:
        return success ? tr("Restore successful!") : tr("Sorry, restore failed!");
    case BackupFileParseType:
        return success ? tr("The backup file was parsed successfully") : tr("Failed to parse the backup file");
    default:
        return QString();
    }
}

QString RestoreResultText::errorCode(const QString &errorCode)
{
    return tr("Operation failed,error code: %1").arg(errorCode);
}
