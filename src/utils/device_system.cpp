// How the installed system lies on its disks: encryption and LVM of the
// system file systems, and whether a directory can be written.

#include "device.h"

#include "fstab.h"

#include <QFile>
#include <QSet>
#include <QStorageInfo>
#include <QUuid>

namespace {

Device::VolumeReadOnlyTest volumeReadOnlyTest = nullptr;

bool isVolumeReadOnly(const QString &dir)
{
    if (volumeReadOnlyTest)
        return volumeReadOnlyTest(dir);
    return QStorageInfo(dir).isReadOnly();
}

bool isSystemDevice(const DeviceInfo &info, const QStringList &systemUuids)
{
    return systemUuids.contains(info.uuid);
}

bool isLvmCryptParent(const DeviceInfo &volume)
{
    const QSharedPointer<DeviceInfo> parent = volume.parent.toStrongRef();
    return parent && parent->type == QLatin1String("crypt")
        && parent->fsType == QLatin1String("lvm2");
}

bool isMountEntry(const FSTabInfo &entry)
{
    return !entry.isComment && !entry.isEmpty;
}

// The directories that hold the sources of the table's bind mounts: for a
// bind entry the device is the source directory.
QSet<QString> bindSourceDirs(const FSTabInfoList &fstab)
{
    QSet<QString> dirs;
    for (const QSharedPointer<FSTabInfo> &entry : fstab) {
        if (!isMountEntry(*entry) || !entry->options.contains(QLatin1String("bind")))
            continue;
        const int slash = entry->device.lastIndexOf(QLatin1Char('/'));
        dirs.insert(slash < 0 ? entry->device : entry->device.left(slash));
    }
    return dirs;
}

} // namespace

bool Device::getFstabSystemMountPoints(const QString &fstabPath, QStringList &mountPoints)
{
    mountPoints.clear();
    static const FSTabInfoList fstab = FSTab::getFSTabInfo(fstabPath);
    for (const QSharedPointer<FSTabInfo> &entry : fstab) {
        if (isMountEntry(*entry) && entry->device.startsWith(QLatin1String("UUID=")))
            mountPoints.append(entry->mountPoint);
    }

    const QSet<QString> sourceDirs = bindSourceDirs(fstab);
    if (sourceDirs.size() == 1)
        return mountPoints.contains(*sourceDirs.cbegin());
    return mountPoints.contains(QStringLiteral("/persistent"))
        && mountPoints.contains(QStringLiteral("/sysroot"));
}

bool Device::getSystemDiskEncryptState(const QStringList &systemUuids, bool &lvmOnCrypt,
                                       bool &encryptedPartition, DeviceInfoList &cryptDevices)
{
    lvmOnCrypt = false;
    encryptedPartition = false;

    // Only the kinds of the devices and their links count here: the disk
    // models, one smartctl run per disk, are not read.
    DeviceInfoList disks, luksAndLvmCrypts, lvmParts, parts, lvms, dms;
    classifyDevices(loadDeviceInfoList(false), disks, luksAndLvmCrypts, lvmParts, parts, lvms, cryptDevices, dms);
    getOrganizedDiskList(disks, luksAndLvmCrypts, lvmParts, parts, lvms, cryptDevices, dms);

    QSet<QString> found;
    bool onLvm = false;
    for (const QSharedPointer<DeviceInfo> &volume : qAsConst(lvms)) {
        if (!isSystemDevice(*volume, systemUuids))
            continue;
        found.insert(volume->uuid);
        onLvm = true;
        if (!lvmOnCrypt && isLvmCryptParent(*volume))
            lvmOnCrypt = true;
    }

    // A system file system directly in an open container.
    for (const QSharedPointer<DeviceInfo> &crypt : qAsConst(cryptDevices)) {
        if (isSystemDevice(*crypt, systemUuids)) {
            encryptedPartition = lvmOnCrypt = true;
            return onLvm;
        }
    }

    // With encrypted containers present, system UUIDs found neither on
    // logical volumes nor on plain partitions are taken to be hidden in a
    // container that is not open.
    if (!luksAndLvmCrypts.isEmpty()) {
        for (const QSharedPointer<DeviceInfo> &partition : qAsConst(parts)) {
            if (partition->type == QLatin1String("part") && isSystemDevice(*partition, systemUuids))
                found.insert(partition->uuid);
        }
        if (!found.isEmpty() && found.size() < systemUuids.size())
            encryptedPartition = lvmOnCrypt = true;
    }
    return onLvm;
}

bool Device::isEncryptedLvmOnSeveralDisks(const QString &fstabPath)
{
    static const FSTabInfoList fstab = FSTab::getFSTabInfo(fstabPath);
    if (bindSourceDirs(fstab).size() != 1)
        return false;
    static const QStringList systemUuids = FSTab::getSystemUUIDList(fstab);
    return findSystemDisks(systemUuids, true).size() > 1;
}

bool Device::isReadOnlyDir(const QString &dir)
{
    if (isVolumeReadOnly(dir))
        return true;

    QFile probe(dir + QStringLiteral("/.writeable_") + QUuid::createUuid().toString());
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return true;
    probe.remove();
    return false;
}

void Device::setVolumeReadOnlyTest(VolumeReadOnlyTest test)
{
    volumeReadOnlyTest = test;
}
