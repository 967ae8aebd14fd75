#pragma once

#include "asynctask.h"

#include <QTime>
#include <QTimer>

/**
 * Follows the journal of the atomic-upgrade manager with "journalctl -f"
 * while it commits a new system version, and turns six milestone lines of
 * its log into progress. Between the milestones a one-second timer moves
 * the progress on slowly, stage by stage, waiting at 4, 9, 14, 69 and 79
 * for the next milestone; it never reaches 100. The task reports only
 * progressChanged(); the owner ends it with stopProgressTimer() and
 * killProcess() once the commit is over.
 *
 * journalctl starts with the manager's last 30 lines, so milestones logged
 * shortly before the task started count too. The stage counters of the
 * timer belong to the program: every task shares them, so all tasks live on
 * one thread, and the reader and the timer run on it.
 *
 * Use: init(), buildArgumentsForBackup(), startProgressTimer() on the
 * owner's thread, QThread::start().
 */
class OSTreeTask : public AsyncTask
{
    Q_OBJECT

public:
    OSTreeTask();
    ~OSTreeTask() override;

    void init();
    bool buildArgumentsForBackup() override;
    bool buildArgumentsForRestore(const QString &directory) override;
    void startProgressTimer();
    void stopProgressTimer();

    /// The milestone reader; the base calls it on the owner's thread.
    void readStandardOutput() override;

Q_SIGNALS:
    void progressChanged(QJsonObject progress);

public Q_SLOTS:
    void onTimeOut();

protected:
    void doResult() override;
    /// Applies the milestone that one part of a journal line holds, if any.
    void readMilestone(const QString &part);

private:
    void sendProgress(int progress, int remainSecond);

    QTimer m_timer;
    QTime m_startTime;
    int m_progress = 0;
    int m_remainSecond = 0;
    bool m_versionSeen = false;
};
