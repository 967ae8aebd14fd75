// The V20 image backups of the backup record file.

#include "common.h"

#include "diskservice.h"
#include "sysroot.h"
#include "utils.h"
#include "vblockdevice.h"

#include <QDateTime>
#include <QDir>
#include <QJsonObject>

#include <algorithm>
#include <memory>

namespace {

// Where the partition with file-system UUID @p uuid is mounted, mounting it
// when it is not; empty when no device has that UUID or it has no mount.
QString mountPointOfUuid(const QString &uuid)
{
    const std::unique_ptr<VBlockDevice> device = DiskService::blockDeviceOfUuid(uuid);
    if (!device)
        return QString();
    device->setWatchChanges(true);
    const QString mounted = device->mount({}).simplified();
    // A failed mount answers with the service's error, which holds a
    // blank; the partition may then be mounted already.
    if (!mounted.contains(QLatin1Char(' ')))
        return mounted;
    const QByteArrayList mountPoints = device->mountPoints();
    return mountPoints.isEmpty() ? QString() : QString::fromUtf8(mountPoints.constFirst());
}

// A backup directory holds its system image ("*.zem") and exactly two
// archives ("*.tar").
bool holdsImageBackup(const QString &dir)
{
    const QDir directory(dir);
    return !directory.entryList({QStringLiteral("*.zem")}).isEmpty()
        && directory.entryList({QStringLiteral("*.tar")}).size() == 2;
}

// The recorded creation time in seconds; 0 when it is no 32-bit number.
uint timestampSeconds(const QString &timestamp)
{
    return timestamp.toUInt();
}

void appendImageBackups(QList<V20BackupImageInfo> &images, const QString &uuid, const QString &mountPoint,
                        const QJsonObject &backups)
{
    for (auto it = backups.begin(); it != backups.end(); ++it) {
        const QString relativePath = it.value().toString();
        const QString path = mountPoint + relativePath;
        if (!holdsImageBackup(path))
            continue;
        const QDateTime created = QDateTime::fromSecsSinceEpoch(timestampSeconds(it.key()));
        images.append({uuid, relativePath, created.toString(QStringLiteral("yyyy/MM/dd")), it.key(), path});
    }
}

} // namespace

void Common::getBackupImageFiles(QList<V20BackupImageInfo> &images, const QString &recordFilePath,
                                 bool umountAfter)
{
    images.clear();
    const QJsonObject record = Utils::readJsonObjectFile(SysRoot::path(recordFilePath));
    for (auto it = record.begin(); it != record.end(); ++it) {
        const QString uuid = it.key();
        const QString mountPoint = mountPointOfUuid(uuid);
        if (mountPoint.isEmpty())
            continue;

        appendImageBackups(images, uuid, mountPoint, it.value().toObject());
        std::stable_sort(images.begin(), images.end(), [](const V20BackupImageInfo &a, const V20BackupImageInfo &b) {
            return timestampSeconds(a.timestamp) > timestampSeconds(b.timestamp);
        });
        if (umountAfter)
            umountDeviceByUUID(uuid);
    }
}
