#pragma once

#include <QCoreApplication>
#include <QString>

class ComCorvelDaemonYrarecoveryInterface;

/**
 * The check a module makes before it starts a daemon operation that must not
 * run beside another one (a system backup, a data backup's size check, a
 * clone, a data restore, a deletion): whether the daemon runs a task, and if
 * so whose and which.
 *
 *   const QString conflict = TaskConflict::check(m_proxy, "onStartSystemBackup");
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
    Q_DECLARE_TR_FUNCTIONS(TaskConflict)

public:
    TaskConflict() = delete;

    /// Asks the daemon's IsRunning; a failed call counts as no task running
    /// and gives the empty text. When a task runs, asks GetContext, logs a
    /// warning beginning with @p caller, and returns "Task conflict, user
    /// %1's task %2 has not been completed" with the task's user name and
    /// the text of its operate type. When GetContext fails the two names
    /// stay empty, but the conflict is still reported.
    static QString check(ComCorvelDaemonYrarecoveryInterface *proxy, const char *caller);

    /// The conflict text of the task that the daemon said it runs: asks
    /// GetContext and logs as check() does. For callers that tell a failed
    /// IsRunning from an idle daemon themselves.
    static QString runningTask(ComCorvelDaemonYrarecoveryInterface *proxy, const char *caller);

    /// The red of a conflict message on a page's tip line.
    static QString tipStyleSheet();
};
