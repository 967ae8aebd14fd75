#pragma once

#include <QCoreApplication>
#include <QString>

/**
 * The words the restore modules of both windows (the restore module and the
 * factory reset of each) put on their result page for how a restore ended.
 *
 *   const QString text = RestoreResultText::forOperation(operateType, success);
 *   if (text.isEmpty())
 *       return; // not a restore: no result page
 *   m_pages->showResult(operateType, success, text, errorMsg, tr("OK", "button"));
 */
class RestoreResultText
{
    Q_DECLARE_TR_FUNCTIONS(RestoreResultText)

public:
    RestoreResultText() = delete;

    /// "Restore successful!" or "Sorry, restore failed!" for a system, data
    /// or immutable-system restore; whether the backup file was parsed for
    /// a parse (BackupFileParseType); empty for any other operation.
    static QString forOperation(int operateType, bool success);
    /// "Operation failed,error code: %1" with the daemon's @p errorCode.
    static QString errorCode(const QString &errorCode);
};
