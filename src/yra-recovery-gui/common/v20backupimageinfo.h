#pragma once

#include <QList>
#include <QString>

/**
 * One V20 image backup found on disk: a directory on a partition that holds
 * the backup's image files, as the backup record file lists it.
 */
struct V20BackupImageInfo
{
    /// UUID of the partition that holds the backup.
    QString partitionUUID;
    /// The directory as recorded, from the partition's root.
    QString relativePath;
    /// The creation date, "yyyy/MM/dd", in local time.
    QString date;
    /// The creation time as recorded: seconds since the epoch, as text.
    QString timestamp;
    /// The directory on the running system: mount point + relativePath.
    QString path;
};
