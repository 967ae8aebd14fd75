#pragma once

#include "v20backupimageinfo.h"

#include <QObject>
#include <QStringList>

/**
 * The environment checks that the window and the modules make before they
 * offer an operation, and the display texts of the operation types.
 *
 * No check reports an error: a failure gives the negative answer (false, an
 * empty list or text), with a warning in the log where one helps. The
 * checks block the calling thread for their file reads and D-Bus calls.
 * The class carries the meta-object only for its translation context
 * "Common"; nothing creates an object of it.
 */
class Common : public QObject
{
    Q_OBJECT

public:
    Common() = delete;

    /// Whether the system was started from a live medium, as the kernel
    /// command line shows it ("boot=live" with "union=overlay" or a
    /// "root=live:" word; the last word of a kind counts).
    static bool isLiveCD();

    /// Whether this machine supports the V20 backup and restore: the live
    /// system image and the recovery configuration with its UUID exist, and
    /// the fstab shows a full-disk installation.
    static bool isSupportV20BackupAndRestore();

    /// Whether the SELinux user of the account that runs the program is
    /// "sysadm_u" or "root".
    static bool isSysadmUser();

    /// Whether the security-enhancement service reports its status "open".
    static bool isSecurityEnhanceOpen();

    /// The paths that the access-control service's policy for @p argument
    /// denies, in policy order.
    static QStringList getDenyUserSecurityList(const QString &argument);

    /// The translated name of an operation type; empty for a type without one.
    static QString getOperateTypeText(int operateType);

    /// Asks the disk service to unmount the first block device whose file
    /// system has the UUID @p uuid. The outcome is not looked at; an empty
    /// @p uuid unmounts nothing.
    static void umountDeviceByUUID(const QString &uuid);

    /**
     * Fills @p images (emptied first) with the V20 image backups of the
     * backup record file @p recordFilePath (a system path, read below the
     * root prefix), newest first. Each recorded partition is mounted
     * through the disk service as needed; a backup is listed when its
     * directory holds at least one "*.zem" file and exactly two "*.tar"
     * files. With @p umountAfter each partition found is unmounted again.
     * Nothing is reported: what cannot be found is left out.
     */
    static void getBackupImageFiles(QList<V20BackupImageInfo> &images, const QString &recordFilePath,
                                    bool umountAfter);
};
