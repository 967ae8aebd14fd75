// Where file systems are mounted: the mount point of a UUID and the media
// mount points.

#include "device.h"

#include "process.h"
#include "utils.h"

#include <QDebug>
#include <QStorageInfo>

namespace {

Device::MountedVolumesQuery mountedVolumesQuery = nullptr;

QList<Device::MountedVolume> storageVolumes()
{
    QList<Device::MountedVolume> volumes;
    const QList<QStorageInfo> mounted = QStorageInfo::mountedVolumes();
    for (const QStorageInfo &info : mounted)
        volumes.append({info.device(), info.rootPath(), info.isValid()});
    return volumes;
}

QList<Device::MountedVolume> mountedVolumes()
{
    return mountedVolumesQuery ? mountedVolumesQuery() : storageVolumes();
}

// The device path lsblk lists for exactly @p uuid in its "UUID PATH" output.
QString devicePathOfUuid(const QString &output, const QString &uuid)
{
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        const int slash = line.indexOf(QLatin1Char('/'));
        if (slash > 0 && line.left(slash).trimmed() == uuid)
            return line.mid(slash);
    }
    return QString();
}

} // namespace

bool Device::getMountPointByUUID(const QString &uuid, QString &mountPoint)
{
    // The UUID column must match whole: a short UUID may be part of a longer
    // one, and the empty UUID of an unformatted device is no UUID at all.
    if (uuid.trimmed().isEmpty())
        return false;

    const QStringList args = {QStringLiteral("--output"), QStringLiteral("UUID,PATH")};
    QString out;
    if (!Process::spawnCmd(QStringLiteral("lsblk"), args, out)) {
        qInfo() << Q_FUNC_INFO << ", spawnCmd failed, args = " << args << ", out = " << out;
        return false;
    }
    const QString devicePath = devicePathOfUuid(out, uuid.trimmed());
    if (devicePath.isEmpty())
        return false;

    const QList<MountedVolume> volumes = mountedVolumes();
    for (const MountedVolume &volume : volumes) {
        if (QString::fromLocal8Bit(volume.device) == devicePath) {
            mountPoint = Utils::userVisibleMediaPath(volume.rootPath);
            return true;
        }
    }
    return false;
}

bool Device::getMediaMountPoints(QStringList &mountPoints)
{
    mountPoints.clear();
    const QList<MountedVolume> volumes = mountedVolumes();
    for (const MountedVolume &volume : volumes) {
        if (!volume.valid)
            continue;
        const QString rootPath = Utils::userVisibleMediaPath(volume.rootPath);
        if (rootPath.startsWith(QLatin1String("/media/")))
            mountPoints.append(rootPath);
    }
    return !mountPoints.isEmpty();
}

void Device::setMountedVolumesQuery(MountedVolumesQuery query)
{
    mountedVolumesQuery = query;
}
