// Classification of a fresh device list into kinds, the disk tree, the
// file-system type tables and the orderings of records.

#include "device.h"

#include "constants.h"
#include "fstab.h"

#include <QDebug>
#include <QHash>

#include <algorithm>

namespace {

bool isLuksPartition(const DeviceInfo &info)
{
    return info.type == QLatin1String("part") && info.fsType == QLatin1String("luks");
}

bool isLvmCrypt(const DeviceInfo &info)
{
    return info.type == QLatin1String("crypt") && info.fsType == QLatin1String("lvm2");
}

bool isPlainCrypt(const DeviceInfo &info)
{
    return info.type == QLatin1String("crypt") && info.fsType != QLatin1String("lvm2");
}

// The records of one kind list grouped by parent kernel name, each group in
// list order, so that linking the tree costs one pass over the lists
// instead of one per disk.
using ChildIndex = QHash<QString, DeviceInfoList>;

template <typename Accept>
ChildIndex indexByParentName(const DeviceInfoList &list, Accept accept)
{
    ChildIndex index;
    for (const QSharedPointer<DeviceInfo> &info : list) {
        if (accept(*info))
            index[info->pkname].append(info);
    }
    return index;
}

ChildIndex indexByParentName(const DeviceInfoList &list)
{
    return indexByParentName(list, [](const DeviceInfo &) { return true; });
}

void adopt(const QSharedPointer<DeviceInfo> &parent, const QSharedPointer<DeviceInfo> &child)
{
    child->parent = parent;
    parent->children.append(child);
}

void sortChildren(DeviceInfo &info)
{
    if (info.children.size() > 1)
        std::stable_sort(info.children.begin(), info.children.end(), lessByMinor);
}

// An LVM physical volume (a partition or an open container) and the logical
// volumes on it.
void adoptVolumes(const QSharedPointer<DeviceInfo> &physical, const ChildIndex &volumes)
{
    for (const QSharedPointer<DeviceInfo> &volume : volumes.value(physical->kname))
        adopt(physical, volume);
    sortChildren(*physical);
}

template <typename Less>
bool nullFirst(const QSharedPointer<DeviceInfo> &a, const QSharedPointer<DeviceInfo> &b, Less less)
{
    if (!a || !b)
        return !a && b;
    return less(*a, *b);
}

} // namespace

void Device::classifyDevices(DeviceInfoList &disks, DeviceInfoList &luksAndLvmCrypts,
                             DeviceInfoList &lvmParts, DeviceInfoList &parts, DeviceInfoList &lvms,
                             DeviceInfoList &crypts, DeviceInfoList &dms)
{
    classifyDevices(loadDeviceInfoList(), disks, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms);
}

void Device::classifyDevices(const DeviceInfoList &all, DeviceInfoList &disks, DeviceInfoList &luksAndLvmCrypts,
                             DeviceInfoList &lvmParts, DeviceInfoList &parts, DeviceInfoList &lvms,
                             DeviceInfoList &crypts, DeviceInfoList &dms)
{
    for (DeviceInfoList *list : {&disks, &luksAndLvmCrypts, &lvmParts, &parts, &lvms, &crypts, &dms})
        list->clear();

    for (const QSharedPointer<DeviceInfo> &info : all) {
        const QString &type = info->type;
        if (type == QLatin1String("disk"))
            disks.append(info);
        else if (isLuksPartition(*info) || isLvmCrypt(*info))
            luksAndLvmCrypts.append(info);
        else if (type == QLatin1String("part") && info->fsType == QLatin1String("lvm2"))
            lvmParts.append(info);
        else if (type == QLatin1String("part"))
            parts.append(info);
        else if (type == QLatin1String("lvm"))
            lvms.append(info);
        else if (type == QLatin1String("crypt"))
            crypts.append(info);
        else if (type == QLatin1String("dm"))
            dms.append(info);
    }
}

DeviceInfoList Device::getOrganizedDiskList(DeviceInfoList &disks, DeviceInfoList &luksAndLvmCrypts,
                                            DeviceInfoList &lvmParts, DeviceInfoList &parts,
                                            DeviceInfoList &lvms, DeviceInfoList &crypts,
                                            DeviceInfoList &dms)
{
    const ChildIndex luksParts = indexByParentName(luksAndLvmCrypts, isLuksPartition);
    const ChildIndex lvmCrypts = indexByParentName(luksAndLvmCrypts, isLvmCrypt);
    const ChildIndex plainCrypts = indexByParentName(crypts, isPlainCrypt);
    const ChildIndex volumes = indexByParentName(lvms);
    const ChildIndex lvmPartitions = indexByParentName(lvmParts);
    const ChildIndex partitions = indexByParentName(parts);
    const ChildIndex mapped = indexByParentName(dms);

    for (const QSharedPointer<DeviceInfo> &disk : qAsConst(disks)) {
        // Encrypted partitions, with their open containers and the logical
        // volumes inside those.
        for (const QSharedPointer<DeviceInfo> &luks : luksParts.value(disk->name)) {
            luks->parent = disk;
            for (const QSharedPointer<DeviceInfo> &crypt : plainCrypts.value(luks->kname))
                adopt(luks, crypt);
            for (const QSharedPointer<DeviceInfo> &crypt : lvmCrypts.value(luks->kname)) {
                crypt->parent = luks;
                adoptVolumes(crypt, volumes);
                luks->children.append(crypt);
            }
            disk->children.append(luks);
        }
        // Partitions holding an LVM physical volume.
        for (const QSharedPointer<DeviceInfo> &physical : lvmPartitions.value(disk->name)) {
            physical->parent = disk;
            adoptVolumes(physical, volumes);
            disk->children.append(physical);
        }
        // Plain partitions, and device-mapper targets on them.
        for (const QSharedPointer<DeviceInfo> &partition : partitions.value(disk->name)) {
            for (const QSharedPointer<DeviceInfo> &target : mapped.value(partition->name)) {
                adopt(partition, target);
                qWarning().noquote() << QStringLiteral("find partidion child: dmName: ") + target->name
                        + QStringLiteral(", partion: ") + partition->name;
            }
            adopt(disk, partition);
        }
        sortChildren(*disk);
    }
    return disks;
}

QStringList Device::getSystemDiskNames(const QString &fstabPath)
{
    static const FSTabInfoList fstab = FSTab::getFSTabInfo(fstabPath);
    static const QStringList systemUuids = FSTab::getSystemUUIDList(fstab);
    return findSystemDisks(systemUuids, false);
}

QStringList Device::findSystemDisks(const QStringList &uuids, bool encryptedLvmOnly)
{
    DeviceInfoList disks, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms;
    classifyDevices(disks, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms);
    const ChildIndex luksParts = indexByParentName(luksAndLvmCrypts, isLuksPartition);
    const ChildIndex lvmCrypts = indexByParentName(luksAndLvmCrypts, isLvmCrypt);
    const ChildIndex volumes = indexByParentName(lvms);
    const ChildIndex lvmPartitions = indexByParentName(lvmParts);
    const ChildIndex partitions = indexByParentName(parts);

    auto anySystem = [&uuids](const DeviceInfoList &list) {
        return std::any_of(list.cbegin(), list.cend(), [&uuids](const QSharedPointer<DeviceInfo> &info) {
            return uuids.contains(info->uuid);
        });
    };
    auto holdsSystem = [&](const DeviceInfo &disk) {
        for (const QSharedPointer<DeviceInfo> &luks : luksParts.value(disk.name)) {
            for (const QSharedPointer<DeviceInfo> &crypt : lvmCrypts.value(luks->kname)) {
                if (anySystem(volumes.value(crypt->kname)))
                    return true;
            }
        }
        if (encryptedLvmOnly)
            return false;
        for (const QSharedPointer<DeviceInfo> &physical : lvmPartitions.value(disk.name)) {
            if (anySystem(volumes.value(physical->kname)))
                return true;
        }
        return anySystem(partitions.value(disk.name));
    };

    QStringList names;
    for (const QSharedPointer<DeviceInfo> &disk : qAsConst(disks)) {
        if (!names.contains(disk->name) && holdsSystem(*disk))
            names.append(disk->name);
    }
    return names;
}

QString Device::getSizeText() const
{
    const double size = m_info ? static_cast<double>(m_info->size) : 0.0;
    if (size < GIB_BYTES)
        return QString::asprintf("%.1f MB", size / MIB_BYTES);
    return QString::asprintf("%.1f GB", size / GIB_BYTES);
}

bool Device::isKnownFsType(const QSharedPointer<DeviceInfo> &info)
{
    static const QStringList known = {
        QStringLiteral("ext2"),     QStringLiteral("ext3"),       QStringLiteral("ext4"),
        QStringLiteral("f2fs"),     QStringLiteral("reiserfs"),   QStringLiteral("reiser4"),
        QStringLiteral("xfs"),      QStringLiteral("jfs"),        QStringLiteral("zfs"),
        QStringLiteral("zfs_member"), QStringLiteral("btrfs"),    QStringLiteral("lvm"),
        QStringLiteral("lvm2_member"), QStringLiteral("luks"),    QStringLiteral("crypt"),
        QStringLiteral("crypto_luks"),
    };
    return info && known.contains(info->fsType);
}

bool Device::isSpaceCheckFsType(const QString &fsType)
{
    static const QStringList types = {QStringLiteral("ext4"), QStringLiteral("btrfs"),
                                      QStringLiteral("xfs"), QStringLiteral("reiserfs")};
    return types.contains(fsType);
}

bool Device::isSupportedFsType(const QString &fsType)
{
    static const QStringList types = {QStringLiteral("ext4"), QStringLiteral("btrfs"),
                                      QStringLiteral("xfs")};
    return types.contains(fsType);
}

bool lessByMinor(const QSharedPointer<DeviceInfo> &a, const QSharedPointer<DeviceInfo> &b)
{
    return nullFirst(a, b, [](const DeviceInfo &x, const DeviceInfo &y) {
        return x.major != y.major ? x.major < y.major : x.minor < y.minor;
    });
}

bool greaterByFsAvail(const QSharedPointer<DeviceInfo> &a, const QSharedPointer<DeviceInfo> &b)
{
    return nullFirst(a, b, [](const DeviceInfo &x, const DeviceInfo &y) { return x.fsAvail > y.fsAvail; });
}

bool lessBySize(const QSharedPointer<DeviceInfo> &a, const QSharedPointer<DeviceInfo> &b)
{
    return nullFirst(a, b, [](const DeviceInfo &x, const DeviceInfo &y) { return x.size < y.size; });
}

int compareByFsAvail(const Device *a, const Device *b)
{
    const QSharedPointer<DeviceInfo> x = a ? a->getDeviceInfo() : QSharedPointer<DeviceInfo>();
    const QSharedPointer<DeviceInfo> y = b ? b->getDeviceInfo() : QSharedPointer<DeviceInfo>();
    if (greaterByFsAvail(x, y))
        return -1;
    if (greaterByFsAvail(y, x))
        return 1;
    return 0;
}

bool isDiskWithModel(const QSharedPointer<DeviceInfo> &info)
{
    return info && info->type == QLatin1String("disk") && !info->model.isEmpty();
}
