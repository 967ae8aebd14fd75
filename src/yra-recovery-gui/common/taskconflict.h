#pragma once

#include <QString>
#include <QtGlobal>

class ComCorvelDaemonYrarecoveryInterface;

/**
 * The check a module makes before it starts a daemon operation that must not
 * run beside another one (a system backup, a data backup's size check, a
 * clone, a data restore, a deletion): whether the daemon runs a task, and if
 * so whose and which.
 *
 * The words it answers with are the caller's, translated in the caller's
 * own context:
 *
 *   const QString conflict = TaskConflict::check(
 *       m_proxy, "onStartSystemBackup",
 *       {tr("Task conflict, user %1's task %2 has not been completed"), tr("DBus error, please try again")});
 *   if (!conflict.isEmpty()) {
 *       page->setTips(conflict);
 *       page->setTipsStyleSheet(TaskConflict::tipStyleSheet());
 *       return; // nothing locked, nothing sent
 *   }
 *
 * Both daemon calls block the GUI thread until their replies.
 */
class TaskConflict
{
public:
    /// What the caller shows.
    struct Texts
    {
        /// A task runs: %1 takes its user's name, %2 the text of its
        /// operate type.
        QString conflict;
        /// A task runs, but the daemon did not say whose or which.
        QString dbusError;
    };

    /// The warning logged when a task runs: @p caller, ", another task is
    /// running, operateID = ", then ", userName = " where the caller's log
    /// names the task's user, ", opType = " and ", progress = " with their
    /// values. Some callers log it at info level.
    enum UserInLog { WithoutUser, WithUser };
    struct LogLine
    {
        LogLine(const char *caller, UserInLog user = WithoutUser, QtMsgType level = QtWarningMsg)
            : caller(caller)
            , user(user)
            , level(level)
        {
        }

        const char *caller;
        UserInLog user;
        QtMsgType level;
    };

    TaskConflict() = delete;

    /// Asks the daemon's IsRunning; a failed call counts as no task running
    /// and gives the empty text. When a task runs, answers as runningTask().
    static QString check(ComCorvelDaemonYrarecoveryInterface *proxy, const LogLine &log, const Texts &texts);

    /// What to show for the task that the daemon said it runs: asks
    /// GetContext and logs @p log; the conflict
    /// text with the task's user name and operate type, or the D-Bus error
    /// text when GetContext failed, so that no conflict is shown without
    /// whose task it is. For callers that tell a failed IsRunning from an
    /// idle daemon themselves.
    static QString runningTask(ComCorvelDaemonYrarecoveryInterface *proxy, const LogLine &log, const Texts &texts);

    /// The red of a conflict message on a page's tip line.
    static QString tipStyleSheet();
};
