#pragma once

#include <QString>

/**
 * Where a system clone image goes, as the daemon's clone request names it:
 * the partition that holds the chosen directory and the directory's path
 * inside that partition. The clone flows of both windows fill their
 * requests from here, so that a directory means the same place in both.
 */
struct CloneDestination
{
    /// UUID of the partition that holds the directory; empty when the
    /// volume has no block device with a UUID, or none holds the directory.
    QString destUUID;
    /// The directory inside that partition: "/x" for "/media/u/disk/x" on
    /// "/media/u/disk", empty for a mount point itself ("/" included), the
    /// whole directory when no mounted volume holds it.
    QString relativePath;

    /// Looks @p dir up among the mounted volumes: the volume that holds it
    /// is the longest mount point containing it on whole path components
    /// (a "/data" mount holds "/data/x", not "/database/x"). The UUID comes
    /// from lsblk.
    static CloneDestination of(const QString &dir);

    /// Whether @p dir lies where the desktop mounts removable disks: below
    /// "/media", or below the place "/media" leads to when it is a link.
    static bool isOnExternalDisk(const QString &dir);
};
