#pragma once

#include <QList>
#include <QString>

/**
 * The mounted volumes, in the order of the system's mount table
 * ("/proc/self/mounts", read below the root prefix).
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

private:
    static QString unescape(const QByteArray &field);
};
