#pragma once

// V20 restore points for the classic pages' tests: backup directories in a
// temporary "partition", the record file that lists them in the fixture
// tree, and the disk service's script that mounts that partition.

#include "sysrootfixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

namespace RestorePoints {

inline const QString DiskService = QStringLiteral("org.freedesktop.UDisks2");
inline const QString RecordFile = QStringLiteral("/recovery/backup/savePath.json");

/// The disk service with one block device, of @p uuid, which mounts at
/// @p mountPoint.
inline QJsonObject diskScript(const QString &uuid, const QString &mountPoint)
{
    const QString device = QStringLiteral("/org/freedesktop/UDisks2/block_devices/sda1");
    const QJsonObject when{{QStringLiteral("path"), device}, {QStringLiteral("1"), QStringLiteral("IdUUID")}};
    const QJsonObject uuidValue{{QStringLiteral("@type"), QStringLiteral("s")}, {QStringLiteral("value"), uuid}};
    return QJsonObject{{QStringLiteral("methods"),
                        QJsonObject{{QStringLiteral("GetBlockDevices"),
                                     QJsonObject{{QStringLiteral("reply"), QJsonArray{QJsonArray{device}}}}},
                                    {QStringLiteral("Get"), QJsonArray{QJsonObject{{QStringLiteral("when"), when},
                                                                                   {QStringLiteral("reply"),
                                                                                    QJsonArray{uuidValue}}}}},
                                    {QStringLiteral("Mount"),
                                     QJsonObject{{QStringLiteral("reply"), QJsonArray{mountPoint}}}}}}};
}

/// A complete V20 backup directory (one image file, two archives) at
/// @p dir.
inline bool makeBackup(const QString &dir)
{
    if (!QDir().mkpath(dir))
        return false;
    for (const QString &name : {QStringLiteral("system.zem"), QStringLiteral("boot.tar"), QStringLiteral("data.tar")}) {
        QFile file(dir + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

/// Writes the record file into @p tree: each relative directory of
/// @p backups on the partition @p uuid, under its timestamp.
inline void writeRecord(SysRootFixture &tree, const QString &uuid, const QJsonObject &backups)
{
    tree.write(RecordFile, QJsonDocument(QJsonObject{{uuid, backups}}).toJson());
}

} // namespace RestorePoints
