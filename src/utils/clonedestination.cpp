#include "clonedestination.h"

#include "device.h"
#include "mounttable.h"

#include <QDir>
#include <QFileInfo>

CloneDestination CloneDestination::of(const QString &dir)
{
    CloneDestination destination;
    destination.relativePath = dir;
    MountTable::Volume volume;
    if (!MountTable::volumeHolding(dir, volume))
        return destination;

    if (!volume.device.isEmpty())
        Device::getUUIDByPartitionPath(volume.device, destination.destUUID);
    destination.relativePath = QDir::cleanPath(dir) == volume.rootPath
        ? QString()
        : MountTable::pathBelow(volume.rootPath, dir);
    return destination;
}

bool CloneDestination::isOnExternalDisk(const QString &dir)
{
    if (dir.startsWith(QLatin1String("/media/")))
        return true;
    // Without a /media there is no place it leads to, and nothing is taken
    // for a removable disk because of it.
    const QString media = QFileInfo(QStringLiteral("/media")).canonicalFilePath();
    return !media.isEmpty() && dir.startsWith(media + QLatin1Char('/'));
}
