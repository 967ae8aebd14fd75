/*
 * Picks the restore or parse wording for how an operation ended, and returns an empty string for
 * any other operate type so that the caller can skip its result page.
 */
#include "restoreresulttext.h"

#include "operatetype.h"

QString RestoreResultText::forOperation(int operateType, bool success) const
{
    switch (operateType) {
    case SystemRestoreType:
    case DataRestoreType:
    case ImmuSystemRestoreType:
        return success ? restored : restoreFailed;
    case BackupFileParseType:
        return success ? parsed : parseFailed;
    default:
        return QString();
    }
}
