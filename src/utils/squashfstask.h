#pragma once

#include "asynctask.h"

#include <QTimer>

#include <atomic>

/**
 * Packs a directory tree into a squashfs image with mksquashfs, or unpacks
 * an image with unsquashfs, on the task's thread. Every second the owner's
 * thread reads the program's progress bar and reports the percentage; when
 * the watched source directory (setSrcPath()) has gone, the program is
 * killed. At the end the task reports success() or error(), and always
 * taskFinished().
 *
 * Both tools get the machine's processors less one (at least one), counted
 * once per process. Packing replaces an existing image ("-noappend"). Each call of
 * makeSquashfs() or extractSquashfs() sets the command line afresh; neither
 * starts anything while the task runs.
 */
class SquashfsTask : public AsyncTask
{
    Q_OBJECT

public:
    SquashfsTask();
    ~SquashfsTask() override;

    bool buildArgumentsForBackup() override;
    bool buildArgumentsForRestore(const QString &directory) override;

    /// The directory whose existence every tick checks; none when empty.
    void setSrcPath(const QString &path);
    bool makeSquashfs(const QString &source, const QString &image);
    bool extractSquashfs(const QString &image, const QString &destination);

    /// The percentage that a reading of the program's output gives: the
    /// number before "%" after the last blank that follows the first "]",
    /// 0 when that is no number; @p current when the reading holds no "]".
    static int parseProgress(const QString &text, int current);

Q_SIGNALS:
    void progressChanged(QJsonObject value);
    void taskFinished();

public Q_SLOTS:
    void readResultSlot();
    void readStandardOutput() override;
    void readAllStandardError() override;

protected:
    void doResult() override;

private:
    /// The machine's processors less one, at least one; counted once.
    static int processorCount();
    bool startProgram(const QString &program, const QStringList &arguments);
    /// The error text of a failed run when standard error said nothing.
    QString failureText();

    QTimer *m_timer = nullptr;
    std::atomic_int m_progress{0};
    QString m_srcPath;
    std::atomic_bool m_sourceGone{false}; // the tick killed the program
    std::atomic_bool m_ended{false};      // the result is being reported: no more ticks
};
