#pragma once

#include "asynctask.h"

#include <QMutex>
#include <QSet>
#include <QTime>
#include <QTimer>

#include <atomic>

/**
 * Copies a directory tree with rsync for a backup or a restore, on the
 * task's thread, and reports progress from rsync's whole-transfer progress
 * lines (the options, chosen by the caller, must ask for them, such as
 * "--info=progress2"), with an estimate of the remaining seconds.
 *
 * The task is a dry run ("--dry-run") until the caller turns that off with
 * setDryRun(false).
 *
 * The backup builder writes "exclude.list" and, when there are entries,
 * "fileFrom.list" in the parent directory of the destination, never
 * through a symbolic link; rsync logs to "rsync.log" beside them. The
 * restore builder reads the lists the backup left in the parent of the
 * directory it is given. Source and destination must be absolute paths, so
 * that rsync reads neither as an option nor as a remote host.
 *
 * Until rsync reports a percentage of its own, a one-second tick advances
 * the progress by itself (to 80, or slowly to 15 for a system clone). The
 * tick also watches the check path, when one is set: a destination below
 * "/media/" (or any path for a system clone) that vanishes stops rsync.
 * Exit codes 23 and 24 (files that vanished during the copy) count as
 * success while the check path names an existing directory. The tick stops
 * when the task ends.
 *
 * The parser and the tick run on the owner's thread, the result handling
 * on the task's thread; the state they share is guarded by one mutex.
 */
class RsyncTask : public AsyncTask
{
    Q_OBJECT

public:
    RsyncTask();
    /// Without the progress tick; the flag itself is not consulted.
    explicit RsyncTask(bool withoutTick);
    ~RsyncTask() override;

    void setOptions(const QStringList &options);
    void setLinkDest(const QString &linkDest);
    void setSrc(const QString &src);
    void setDest(const QString &dest);
    void setCheckPath(const QString &checkPath);
    void setDryRun(bool dryRun);
    void setOpType(int opType);
    void setExcludeList(const QStringList &list);
    void setFileFromList(const QStringList &list);

    bool buildArgumentsForBackup() override;
    bool buildArgumentsForRestore(const QString &directory) override;

    /// Runs "update-grub" once after a system backup (operate type 0).
    void updateGrub();
    /// The percentage of a text "name=remaining/total)"; -1 for another form.
    static int parseCheckProgress(const QString &text);
    void sendProgress(int progress, int remainSecond);

    /// The progress parser; the base calls it on the owner's thread.
    void readStandardOutput() override;

Q_SIGNALS:
    void progressChanged(QJsonObject progress);

protected:
    void doResult() override;
    /// One progress tick; the timer calls it every second once rsync has
    /// written output.
    void tick();
    /// Handles one part of rsync's output (a line split at carriage returns).
    void parseProgressPart(const QString &part);

    QStringList m_options;
    QString m_linkDest;
    QString m_src;
    QString m_dest;
    QSet<QString> m_excludeSet;
    QSet<QString> m_fileFromSet;
    QTimer m_timer;
    QTime m_startTime;
    int m_opType = -1;
    int m_progress = 0;
    int m_rsyncPercent = 0;
    int m_remainSecond = 0;
    bool m_dryRun = true;
    bool m_simulate = true;
    QString m_errMsg;
    QString m_checkPath;
    mutable QMutex m_stateMutex; // guards m_opType to m_errMsg

private:
    bool startCommandLine();
    bool hasValidOperands() const;
    void stopTimer();

    std::atomic_bool m_ended{false}; // the result is being reported: no more ticks
};
