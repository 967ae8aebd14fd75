#pragma once

#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>

/**
 * The base of the worker tasks: a thread of its own that runs one
 * command-line program with an argument list (never through a shell), hands
 * the program's output to the thread that owns the task, retries the
 * program "rm" as often as the retry count allows, and then lets the kind
 * handle the result in doResult(), still on the task's thread.
 *
 * A kind sets m_program and m_arguments while the thread is not running and
 * starts it with QThread::start(). Standard error is merged into standard
 * output. The program runs with LC_ALL=C, as the kinds read its output,
 * unless the kind clears m_outputIsParsed (its output is a message for the
 * user). The kinds report through signals that carry one JSON object.
 *
 * Threads. The owner's thread (the one that made the task) must keep its
 * event loop running while the task runs, and must not block on the task
 * (QThread::wait() or anything that waits for its signals) until it has
 * finished: the task hands the last output over to the owner before
 * doResult() and waits until the owner has taken it.
 *
 * The process object is used on the task's thread only. It is made there by
 * the first run and reused by later runs; the task's thread reads all the
 * program's output into a buffer that one mutex guards. Code on the owner's
 * thread never touches m_process: it reads the output through
 * takeOutput(), canReadOutputLine() and readOutputLine(), asks
 * hasProcess(), and stops the program with killProcess(), which hands the
 * kill to the task's thread. readStandardOutput() is called on the owner's
 * thread after new output has arrived (several arrivals may be handed over
 * in one call); before doResult() runs, every such call has returned, and
 * readStandardOutput() is called once more when output is left unread (an
 * unfinished last line can then be read).
 * doResult() and the other code on the task's thread may use m_process.
 *
 * The process is freed with the task. A task must not be destroyed while
 * its thread runs.
 */
class AsyncTask : public QThread
{
    Q_OBJECT

public:
    AsyncTask();
    ~AsyncTask() override;

    virtual bool buildArgumentsForBackup() = 0;
    virtual bool buildArgumentsForRestore(const QString &directory) = 0;

    /// Extra attempts granted to the program "rm" (the exact name only).
    void setRetryCount(int count);
    /// Stops the program of the running attempt; does nothing when none
    /// runs. May be called from any thread.
    void killProcess();

Q_SIGNALS:
    void error(QJsonObject errJson);
    void success(QJsonObject errJson);

public Q_SLOTS:
    /// Called on the owner's thread after the program has written output.
    virtual void readStandardOutput();
    /// Reserved for standard error read on its own; not called while the
    /// channels are merged.
    virtual void readAllStandardError();

protected:
    void run() override;
    /// Called on the task's thread once the program has ended.
    virtual void doResult() = 0;

    /// Whether a process has been made (by the first run). Any thread.
    bool hasProcess() const;
    /// Everything the program has written that nobody has taken yet.
    QByteArray takeOutput();
    /// Whether a whole line waits, or the rest of the output of a program
    /// that has ended.
    bool canReadOutputLine() const;
    /// The next line with its "\n", or the rest of an ended program's output.
    QByteArray readOutputLine();
    /// What the program wrote on standard error as text; empty while the
    /// channels are merged. Task's thread only.
    QString standardErrorText() const;

    QString m_program;
    QStringList m_arguments;
    QProcess *m_process = nullptr;
    int m_retryCount = 0;
    bool m_outputIsParsed = true;

private:
    void makeProcess();
    void runAttempt();
    void collectOutput();
    void handOverOutput();
    void handOverRest();

    mutable QMutex m_mutex; // guards the members below and the m_process pointer
    QByteArray m_output;
    bool m_outputClosed = false;
    bool m_attemptRunning = false;
    quint64 m_attempt = 0;
    std::atomic_bool m_handOverQueued{false};
    bool m_outputSeen = false; // task's thread only
};
