#pragma once

#include "asynctask.h"

#include <QTimer>

/**
 * Turns a V20 image file (".zem") into a squashfs image in two stages on
 * the task's thread. The clone stage attaches a freshly allocated image
 * file to a loop device, formats it and lets the clone tool write the
 * image's contents onto it; the squashfs stage mounts the loop device's
 * partitions next to the image and packs them with mksquashfs. The squashfs
 * file then replaces the raw image file.
 *
 * Each stage prepares itself on the task's thread before its program runs
 * (buildArgumentsForBackup()). A failed preparation, a failing clone tool,
 * a failing mksquashfs or a failing clean-up ends the task with error()
 * {"progress": 100, "errMsg": ...}; success() {"progress": 100,
 * "imgFilPath": ...} follows only when the squashfs image is in place.
 * Nothing is formatted unless losetup reports this task's image file behind
 * the loop device. After a failed clone the partial raw image is removed;
 * after a failed squashfs stage the raw image is kept and the partial
 * squashfs file removed.
 *
 * A timer on the owner's thread reports the progress every second: the
 * clone stage covers 0 to 50, the squashfs stage 50 to 100.
 */
class ZemFileTransTask : public AsyncTask
{
    Q_OBJECT

public:
    ZemFileTransTask();
    ~ZemFileTransTask() override;

    bool buildArgumentsForBackup() override;
    bool buildArgumentsForRestore(const QString &directory) override;

    /// Converts @p zemFile into a squashfs image in @p destPath through the
    /// loop device @p loopDev. False, after error(), when the image file
    /// does not exist or the task still runs.
    bool doTrans(const QString &zemFile, const QString &destPath, const QString &loopDev);

    bool beforeReadZemFile();
    bool beforeSquashfsImgFile();
    bool afterSquashfsImgFile();

    /// The clone stage's progress (0 to 50) for the clone tool's @p text.
    static int cloneProgress(const QString &text, int current);
    /// The squashfs stage's progress (50 to 100) for mksquashfs's @p text.
    static int squashfsProgress(const QString &text, int current);

Q_SIGNALS:
    void progressChanged(QJsonObject value);

public Q_SLOTS:
    void readResultSlot();
    void taskFinishedSlot();
    void readStandardOutput() override;
    void readAllStandardError() override;

protected:
    void run() override;
    void doResult() override;

private:
    void startSquashfsStage();
    bool isLoopDeviceOurs();
    /// Unmounts the loop device's partitions, detaches it and removes the
    /// mount directory; stops at the first failure.
    bool releaseLoopDevice();
    void fail(const QString &errMsg);
    void keepOutputTail(const QString &text);
    QString lastOutputLine() const;
    bool runStep(const QString &function, const QString &program, const QStringList &arguments);

    QTimer *m_timer = nullptr;
    QString m_zemFile;
    QString m_imgFile;
    QString m_squashfsImgFile;
    QString m_loopDev;
    QString m_loopDevMountPath;
    QString m_destPath;
    int m_progress = 0;
    int m_isSquashfsStage = 0;

    // Written on the task's thread, read by taskFinishedSlot() after the
    // thread has finished.
    bool m_prepared = false;
    bool m_loopAttached = false;
    bool m_imgCreated = false;
    bool m_startFailed = false;
    int m_exitCode = 0;
    QProcess::ExitStatus m_exitStatus = QProcess::NormalExit;
    QString m_stepError;
    bool m_answered = false;
    QString m_outputTail; // owner's thread: the end of the program's output
};
