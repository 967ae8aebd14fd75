#pragma once

#include "v20backupreq.h"

#include <QDBusPendingReply>
#include <QString>

#include <optional>

class ComCorvelDaemonYrarecoveryInterface;
class OperationPages;

/**
 * How the classic backup and restore modules wait for the daemon's answer to
 * a V20 request. The daemon only prepares a V20 operation and reports its
 * end later; the module keeps the request's identifier to know that report
 * as its own, and takes navigation away while it waits for it.
 *
 *   m_curSysOpID = request.operateID;
 *   const std::optional<int> answer = V20Calls::waitForAnswer(m_proxy->BackupV20(request), m_curSysOpID,
 *                                                             m_pages, logLabel);
 *
 * What a page shows for an answer, and in which words, stays the module's
 * own. The daemon calls block the GUI thread until their replies.
 */
class V20Calls
{
public:
    V20Calls() = delete;

    /// A request of the current user with a fresh identifier.
    static V20BackupReq backupRequest(int operateType, const QString &backupPath, const QString &language,
                                      int actionType);

    /// Waits for @p reply to the request whose identifier the module keeps
    /// in @p operationID. An accepted request (0) holds navigation on
    /// @p pages until the daemon's report. A refusal (any other code) or a
    /// reply that did not come forgets the identifier and is logged after
    /// @p logLabel. The daemon's code; none when the call failed.
    static std::optional<int> waitForAnswer(QDBusPendingReply<int> reply, QString &operationID,
                                            OperationPages *pages, const QString &logLabel);

    /// Sends the cancellation @p request and keeps its identifier in
    /// @p operationID. Its code is not read: the daemon reports the
    /// cancellation's end. False, the identifier forgotten, when the call
    /// did not get through.
    ///
    /// Each caller logs in its own words: the warning @p sentLog followed
    /// by the identifier, ", opType = " and the request's operate type; the
    /// critical @p errorLog followed by the D-Bus error.
    static bool cancel(ComCorvelDaemonYrarecoveryInterface *proxy, const V20BackupReq &request,
                       QString &operationID, OperationPages *pages, const QString &sentLog,
                       const QString &errorLog);
};
