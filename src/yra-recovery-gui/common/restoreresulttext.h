#pragma once

#include <QString>

/**
 * The words the restore modules of both windows (the restore module and the
 * factory reset of each) put on their result page for how a restore ended,
 * chosen by the operation. Each module gives the words translated in its
 * own context:
 *
 *   const RestoreResultText texts{tr("Restore successful!"), tr("Sorry, restore failed!"),
 *                                 tr("The backup file was parsed successfully"),
 *                                 tr("Failed to parse the backup file")};
 *   const QString text = texts.forOperation(operateType, success);
 *   if (text.isEmpty())
 *       return; // not a restore: no result page
 *   m_pages->showResult(operateType, success, text, errorMsg, tr("OK", "button"));
 */
struct RestoreResultText
{
    QString restored;
    QString restoreFailed;
    /// None for a module that parses no backup file.
    QString parsed = {};
    QString parseFailed = {};

    /// restored or restoreFailed for a system, data or immutable-system
    /// restore; parsed or parseFailed for a parse (BackupFileParseType);
    /// empty for any other operation.
    QString forOperation(int operateType, bool success) const;
};
