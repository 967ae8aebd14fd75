#pragma once

#include <QByteArray>
#include <QString>

/**
 * Reads a snapshot's record file ("backup_info.json"). The records lie on
 * removable media, so only a regular file of at most MaxSize bytes is read;
 * a FIFO, a device, a symbolic link or an oversized file is skipped with a
 * log line instead of blocking the tool or filling its memory.
 */
class SnapshotRecord
{
public:
    static constexpr qint64 MaxSize = 1024 * 1024;

    SnapshotRecord() = delete;

    /// The file's content in @p content; false when the file is missing,
    /// cannot be read or is no regular file of at most MaxSize bytes.
    static bool read(const QString &path, QByteArray &content);
};
