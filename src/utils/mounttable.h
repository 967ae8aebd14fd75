#pragma once

#include <QList>
#include <QString>

/**
 * The mounted volumes, in the order of the system's mount table
 * ("/proc/self/mounts", read below the root prefix, so that tests give
 * their own table). Both programs read it: the tool links this file alone.
 */
class MountTable
{
public:
    struct Volume
    {
        QString device;
        QString rootPath;
    };

    MountTable() = delete;

    /// Every mounted volume; empty when the table cannot be read.
    static QList<Volume> mountedVolumes();

    /// The root path of the first volume whose device is exactly
    /// @p device; empty when it is not mounted.
    static QString firstMountPointOf(const QString &device);

    /// The volume that holds the absolute path @p dir: the one with the
    /// longest root path that contains it on whole path components
    /// ("/media/u/disk" holds "/media/u/disk/x" but not "/media/u/disk2");
    /// of volumes mounted on the same point the last, which hides the
    /// others. False, with @p volume untouched, when none holds it (an
    /// empty or relative path, or an unreadable table).
    static bool volumeHolding(const QString &dir, Volume &volume);

    /// @p dir below @p rootPath: "/x" for "/media/u/disk/x" on
    /// "/media/u/disk", empty for the mount point itself, the whole path
    /// on "/". @p dir must lie on that volume.
    static QString pathBelow(const QString &rootPath, const QString &dir);

private:
    static bool holds(const QString &rootPath, const QString &cleanDir);
    static QString unescape(const QByteArray &field);
};
