// The disks of a clone image's description: which disks hold the system,
// and how much of each it uses.

#include "device.h"

#include "disklayout.h"
#include "fstab.h"

#include <QDebug>
#include <QSet>

namespace {

QStringList systemUuidsOf(const QString &fstabPath)
{
    static const QStringList uuids = FSTab::getSystemUUIDList(FSTab::getFSTabInfo(fstabPath));
    return uuids;
}

// What the system occupies on one disk.
struct DiskUsage
{
    quint64 alloc = 0;
    quint64 used = 0;
    bool encrypted = false;
    bool lvm = false;
    bool found = false;
    QSet<QString> encryptedUuids;
    QSet<QString> lvmUuids;

    void add(const DeviceInfo &volume)
    {
        alloc += volume.size;
        used += volume.fsUsed;
    }
};

struct Lists
{
    DeviceInfoList disks, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms;
};

// Adds the system's volumes among @p volumes to the usage and to
// @p kindUuids; whether there was one.
bool addSystemVolumes(const DeviceInfoList &volumes, const QStringList &uuids, DiskUsage &usage,
                      QSet<QString> &kindUuids)
{
    bool found = false;
    for (const QSharedPointer<DeviceInfo> &volume : volumes) {
        if (!uuids.contains(volume->uuid))
            continue;
        usage.add(*volume);
        kindUuids.insert(volume->uuid);
        found = true;
    }
    return found;
}

// System file systems on plain partitions of the disk, or on the
// device-mapper targets of a partition without a file system.
void addPartitions(const DeviceInfo &disk, const DiskLayout &layout, const QStringList &uuids, DiskUsage &usage)
{
    for (const QSharedPointer<DeviceInfo> &partition : layout.partitions(disk.name)) {
        if (uuids.contains(partition->uuid)) {
            usage.add(*partition);
            usage.found = true;
        }
        if (partition->fsSize != 0)
            continue;
        for (const QSharedPointer<DeviceInfo> &child : std::as_const(partition->children)) {
            if (!uuids.contains(child->uuid))
                continue;
            usage.add(*child);
            usage.found = true;
            qWarning() << "find child dm partition, dmName: " << child->name << ", usedsize: " << child->fsUsed;
        }
    }
}

// The size of the disk's last partition, or of the deepest last device
// inside it (a logical volume in a physical volume, say).
quint64 lastPartitionSize(const DeviceInfo &disk)
{
    if (disk.children.isEmpty())
        return 0;
    QSharedPointer<DeviceInfo> current = disk.children.constLast();
    while (!current->children.isEmpty())
        current = current->children.constLast();
    return current->size;
}

GhostPartitionInfo partitionInfo(const DeviceInfo &device, const DiskUsage &usage)
{
    GhostPartitionInfo info;
    info.deviceName = device.devicePath;
    info.kName = device.kname;
    info.pkName = device.pkname;
    info.uuid = device.uuid;
    info.label = device.label;
    info.type = device.type;
    info.fsType = device.fsType;
    info.mountPoint = device.mountPoint;
    info.totalSizeBytes = device.size;
    info.usedSizeBytes = device.fsUsed;
    info.logSectorSize = static_cast<int>(device.logSec);
    info.phySectorSize = static_cast<int>(device.phySec);
    info.rota = device.rota;
    info.isEncrypt = usage.encryptedUuids.contains(device.uuid);
    info.isLvm = usage.lvmUuids.contains(device.uuid);
    return info;
}

// Notes what the partition is for the system: EFI, root, second root or
// recovery.
void notePartitionRole(const GhostPartitionInfo &partition, GhostDiskInfo &info)
{
    const QString &mountPoint = partition.mountPoint;
    if (mountPoint == QLatin1String("/boot/efi")) {
        info.efiUsedSizeBytes = partition.usedSizeBytes;
        info.isEfi = true;
    } else if (mountPoint == QLatin1String("/")) {
        info.curSysRootUsedSizeBytes = partition.usedSizeBytes;
        info.isCurRoot = true;
    } else if (mountPoint == QLatin1String("/SystemUpgradeMountPoint")) {
        info.anotherSysRootUsedSizeBytes = partition.usedSizeBytes;
        info.isRootb = true;
    } else if (mountPoint == QLatin1String("/recovery") || partition.label == QLatin1String("Backup")) {
        info.recoveryPartitionUsedSizeBytes = partition.usedSizeBytes;
    }
}

} // namespace

void Device::getGhostDiskInfo(const QString &fstabPath, QList<GhostDiskInfo> &diskInfoList)
{
    diskInfoList.clear();
    const QStringList uuids = systemUuidsOf(fstabPath);
    Lists lists;
    classifyDevices(lists.disks, lists.luksAndLvmCrypts, lists.lvmParts, lists.parts, lists.lvms, lists.crypts,
                    lists.dms);
    getOrganizedDiskList(lists.disks, lists.luksAndLvmCrypts, lists.lvmParts, lists.parts, lists.lvms, lists.crypts,
                         lists.dms);
    const DiskLayout layout(lists.luksAndLvmCrypts, lists.lvmParts, lists.parts, lists.lvms, lists.crypts, lists.dms);

    for (const QSharedPointer<DeviceInfo> &disk : std::as_const(lists.disks)) {
        DiskUsage usage;
        usage.used = disk->fsUsed;
        // System logical volumes on LVM inside a LUKS partition of the disk,
        // then on a physical-volume partition of it.
        usage.encrypted = addSystemVolumes(layout.encryptedVolumes(disk->name), uuids, usage, usage.encryptedUuids);
        const bool onPlainLvm = addSystemVolumes(layout.plainVolumes(disk->name), uuids, usage, usage.lvmUuids);
        usage.lvm = usage.encrypted || onPlainLvm;
        usage.found = usage.lvm;
        addPartitions(*disk, layout, uuids, usage);
        if (!usage.found)
            continue;

        GhostDiskInfo info;
        info.lastPartitionTotalSizeBytes = lastPartitionSize(*disk);
        for (const QSharedPointer<DeviceInfo> &child : std::as_const(disk->children)) {
            const GhostPartitionInfo partition = partitionInfo(*child, usage);
            info.partitionList.append(partition.toJson());
            notePartitionRole(partition, info);
        }
        fillGhostDiskInfo(disk, info);
        info.allocTotalSizeBytes = usage.alloc;
        info.usedSizeBytes = usage.used;
        info.isEncrypt = usage.encrypted;
        info.isLvm = usage.lvm;
        diskInfoList.append(info);
    }
}

void Device::fillGhostDiskInfo(const QSharedPointer<DeviceInfo> &disk, GhostDiskInfo &info)
{
    info.deviceName = disk->devicePath;
    info.vendor = disk->vendor;
    info.mode = disk->model;
    info.totalSizeBytes = disk->size;
    info.mediaType = disk->rota;
    info.isRemovable = disk->hotplug;
    const QString &maker = disk->hotplug ? disk->vendor : disk->model;
    if (maker.startsWith(QLatin1String("VBOX")))
        info.isVirtualDisk = true;
}
