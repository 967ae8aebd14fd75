#pragma once

#include "asynctask.h"

#include <QMap>

/**
 * Answers whether a destination has room for an operation, chosen by the
 * operate type given at construction: 5 full system backup, 6 incremental
 * system backup, 7 system clone image, 9 restore from image files (".zem").
 *
 * The task runs no program of its own: the whole check runs in doResult()
 * on the task's thread, measuring with du and find, and ends with exactly
 * one spaceCheckFinished(). An operate type or recovery type that the task
 * does not serve is answered with UnsupportedCheck and a message, so that a
 * caller never waits for nothing.
 *
 * Set what the check needs (5: both UUIDs; 6: the destination UUID; 7: the
 * destination UUID and the destination path; 9: the directory of the image
 * files), then start(). The setters must not be called while the task runs;
 * doResult() empties them again.
 */
class CheckTask : public AsyncTask
{
    Q_OBJECT

public:
    /// The answer's "errCode" values.
    enum SpaceCode {
        UnsupportedCheck = -2,
        MeasureFailed = -1,
        EnoughSpace = 0,
        InsufficientSpace = 2,
        MissingInput = 3,
        NoDeviceInfo = 6,
    };

    static constexpr quint64 GiB = 1073741824;
    static constexpr quint64 ZemReserveBytes = 209715200;

    CheckTask();
    CheckTask(int opType, int recoveryType);
    ~CheckTask() override;

    bool buildArgumentsForBackup() override;
    bool buildArgumentsForRestore(const QString &directory) override;

    void setRootUUID(const QString &uuid);
    void setDestUUID(const QString &uuid);
    void setDestPath(const QString &path);

    // Pure helpers of the estimates, in bytes unless named KiB.

    /// An incremental backup fits when 1 GiB is available.
    static bool incrementalFits(quint64 availableBytes);
    /// What a full system backup needs: 1 GiB over the measured directories
    /// and the root partition's used space.
    static quint64 fullBackupNeed(quint64 optBytes, quint64 varBytes, quint64 tarrowBytes, quint64 rootUsedBytes);
    /// Whether a top-level directory gets its own entry in the clone
    /// estimate's table: more than 1048576 whole KiB.
    static bool isLargeDir(quint64 bytes);
    /// The clone image's estimated size in KiB for @p usedKib in use, split
    /// by the large directories "sysroot", "persistent" and "var" on an
    /// immutable system.
    static qint64 ghostImageKib(bool immutable, qint64 usedKib, const QMap<QString, quint64> &dirKib);
    /// Bytes a clone image needs for @p totalKib, less the system backups
    /// that it will not hold; never below 0.
    static quint64 ghostRequiredBytes(qint64 totalKib, quint64 systemBackupBytes);

Q_SIGNALS:
    void spaceCheckFinished(QJsonObject space);

protected:
    void doResult() override;

private:
    void checkIncSystemBackupSpace();
    void checkFullSystemBackupSpace();
    void checkGhostBackupSpace();
    void checkZemFileUseSpace();
    void reportResult(int errCode, quint64 backupSizeBytes, int liveFlag, const QString &errMsg);
    void reportUnsupported(const QString &errMsg);

    bool getSystemBackupDirSizeBytes(const QString &rootUUID, const QString &destUUID, const QString &dir,
                                     const QStringList &excludes, quint64 &size, QString &err);
    /// KiB in use below "/", skipping the pseudo and media file systems and
    /// less the @p subtract mount points; large directories go to @p dirKib.
    qint64 getUsedSpace(const QStringList &subtract, QMap<QString, quint64> &dirKib);
    /// KiB of the iso, zip and yimg files below @p mountPoints.
    quint64 getIncompressFileSize(const QStringList &mountPoints);
    /// Sum of the readable data of the ".zem" files directly in @p dir.
    quint64 getZemReadableSize(const QString &dir);

    int m_opType = -1;
    int m_recoveryType = -1;
    QString m_rootUUID;
    QString m_destUUID;
    QString m_destPath;
    QStringList m_fstabMountPoints;
    int m_osMajorVer = 0;
    bool m_isFullDiskInstall = false;
};
