#pragma once

#include "systembackuprequest.h"
#include "userdatabackuprequest.h"

#include <QString>
#include <QStringList>

class ComCorvelDaemonYrarecoveryInterface;

/**
 * What the backup modules of both windows send to the daemon for a system
 * or a data backup, and how they read its answers to a data backup and to
 * the size check before it. What a module shows for an answer, and in which
 * words, stays the module's own: its texts are translated in its context.
 *
 *   UserDataBackupRequest request = BackupCalls::dataBackupRequest(m_frameProxy->rootUUID(), m_destUUID, note);
 *   request.excludePaths = BackupCalls::defaultExcludePaths();
 *   request.backupPaths = paths;
 *   m_curUserOpID = request.operateID;
 *   if (BackupCalls::checkDataBackupSpace(m_proxy, request, m_curUserOpID) == BackupCalls::Accepted)
 *       return; // the answer comes as the daemon's ReportSpace of type 8
 *
 * The daemon calls block the GUI thread until their replies.
 */
class BackupCalls
{
public:
    BackupCalls() = delete;

    enum Answer {
        Accepted,       ///< 0: the daemon took the call; its reports follow
        CallFailed,     ///< no valid reply; logged with the D-Bus error
        ReadOnlyDevice, ///< the size check's 17: the destination is mounted read-only
        Refused,        ///< any other code; logged with it
    };

    /// A system backup of the current user's system (@p rootUUID) to
    /// @p destUUID, named after the operating-system version, with the note
    /// @p remark and a fresh operation identifier.
    static SystemBackupRequest systemBackupRequest(const QString &rootUUID, const QString &destUUID,
                                                   const QString &remark);
    /// A data backup of the current user from @p rootUUID to @p destUUID with
    /// the note @p remark and a fresh operation identifier; its paths are the
    /// caller's.
    static UserDataBackupRequest dataBackupRequest(const QString &rootUUID, const QString &destUUID,
                                                   const QString &remark);
    /// What every data backup leaves out: the browser's virtual disk.
    static QStringList defaultExcludePaths();

    /// CheckUserDataBackupSpace(@p request), waited for. The module keeps
    /// the request's identifier in @p operationID to know the daemon's
    /// reports of it; unless the call is accepted nothing of it will be
    /// reported, and the identifier is forgotten.
    static Answer checkDataBackupSpace(ComCorvelDaemonYrarecoveryInterface *proxy,
                                       const UserDataBackupRequest &request, QString &operationID);
    /// UserDataBackup(@p request), waited for; never ReadOnlyDevice. The
    /// identifier in @p operationID is forgotten as by the size check.
    static Answer startDataBackup(ComCorvelDaemonYrarecoveryInterface *proxy, const UserDataBackupRequest &request,
                                  QString &operationID);
};
