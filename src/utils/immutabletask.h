#pragma once

#include "asynctask.h"

#include <QTime>
#include <QTimer>

#include <atomic>

/**
 * Creates a snapshot of an immutable system (operate type 23) or rolls the
 * system back to one (24) with "corvel-immutable-ctl snapshot ... --json".
 * The tool runs synchronously inside doResult() on the task's thread; the
 * base starts no process. Meanwhile a timer on the owner's thread advances
 * a simulated progress by 3 every 500 ms up to 98, where it waits until the
 * owner calls stopProgressTimer() (or destroys the task).
 *
 * The task emits its own error() and success(), which hide the base's
 * signals of the same names: connect to ImmutableTask::error and
 * ImmutableTask::success. success() carries an empty object; error() the
 * daemon's report form (writeResponseJson), with the tool's standard error
 * (or, when that is empty, its standard output) as "errMsg" and the "code"
 * of the "error" object of its JSON output as "errCodeStr".
 *
 * A snapshot identifier or name that begins with "-" is refused with
 * error() before the tool runs, which would read it as an option.
 *
 * Use: construct with 23 or 24, set what the operation needs, init(),
 * startProgressTimer() on the owner's thread, QThread::start().
 */
class ImmutableTask : public AsyncTask
{
    Q_OBJECT

public:
    ImmutableTask();
    explicit ImmutableTask(int opType);
    ~ImmutableTask() override;

    void init();
    void setSnapshotID(const QString &snapshotID);
    void setSnapshotName(const QString &snapshotName);
    void setCreateArg(const QString &createArg);
    void startProgressTimer();
    void stopProgressTimer();

    bool buildArgumentsForBackup() override;
    bool buildArgumentsForRestore(const QString &directory) override;
    void readStandardOutput() override;

    bool rollbackSnapshot(const QString &snapshotID);
    bool creatSnapshot(const QString &snapshotName, const QString &createArg);

Q_SIGNALS:
    void progressChanged(QJsonObject progress);
    void error(QJsonObject errJson);
    void success(QJsonObject errJson);

public Q_SLOTS:
    void onTimeOut();

protected:
    void doResult() override;

private:
    bool runSnapshotCommand(const QStringList &arguments, const QString &failure);
    void sendError(const QString &message, const QString &output);

    QTimer m_timer;
    QTime m_startTime;
    std::atomic_int m_progress{0};
    int m_remainSecond = 0;
    int m_opType = -1;
    QString m_ctlProgram = QStringLiteral("corvel-immutable-ctl");
    QString m_snapshotID;
    QString m_snapshotName;
    QString m_createArg;
};
