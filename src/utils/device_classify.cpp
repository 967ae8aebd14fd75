// Classification of a fresh device list into kinds, the disk tree, the
// file-system type tables and the orderings of records.

#include "device.h"

#include "constants.h"
#include "disklayout.h"
#include "fstab.h"

#include <QDebug>

#include <algorithm>

namespace {

// Links both sides of the parent/child relation at once; it appends without checking, so adopting
// the same child twice lists it twice.
void adopt(const QSharedPointer<DeviceInfo> &parent, const QSharedPointer<DeviceInfo> &child)
{
    child->parent = parent;
    parent->children.append(child);
}

void sortChildren(DeviceInfo &info)
{
    // With zero or one child there is nothing to order. The sort is stable, so devices with equal
    // major and minor keep the order in which they were appended.
    if (info.children.size() > 1)
        std::stable_sort(info.children.begin(), info.children.end(), lessByMinor);
}

// An LVM physical volume (a partition or an open container) and the logical
// volumes on it.
void adoptVolumes(const QSharedPointer<DeviceInfo> &physical, const DiskLayout &layout)
{
    // Logical volumes are looked up by the physical volume's kernel name (kname), not its display
    // name.
    for (const QSharedPointer<DeviceInfo> &volume : layout.logicalVolumes(physical->kname))
        adopt(physical, volume);
    // Sorted right after adoption, so each physical volume's own children are in device-number
    // order before it is attached higher up.
    sortChildren(*physical);
}

template <typename Less>
bool nullFirst(const QSharedPointer<DeviceInfo> &a, const QSharedPointer<DeviceInfo> &b, Less less)
{
    // Null pointers order before any non-null one, and two nulls compare equal (false both ways),
    // which keeps a strict weak ordering. For example, (null, x) gives true, while (x, null) and
    // (null, null) give false.
    if (!a || !b)
        return !a && b;
    return less(*a, *b);
}

} // namespace

void Device::classifyDevices(DeviceInfoList &disks, DeviceInfoList &luksAndLvmCrypts,
                             DeviceInfoList &lvmParts, DeviceInfoList &parts, DeviceInfoList &lvms,
                             DeviceInfoList &crypts, DeviceInfoList &dms)
{
    // Reads a fresh device list and classifies it with the overload below.
    classifyDevices(loadDeviceInfoList(), disks, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms);
}

void Device::classifyDevices(const DeviceInfoList &all, DeviceInfoList &disks, DeviceInfoList &luksAndLvmCrypts,
                             DeviceInfoList &lvmParts, DeviceInfoList &parts, DeviceInfoList &lvms,
                             DeviceInfoList &crypts, DeviceInfoList &dms)
{
    // All seven outputs are emptied first, so they hold only devices from this call's input.
    for (DeviceInfoList *list : {&disks, &luksAndLvmCrypts, &lvmParts, &parts, &lvms, &crypts, &dms})
        list->clear();

    // Each device lands in at most one list: the first matching branch wins, and types matched by
    // no branch are dropped. Because the LUKS/LVM-container test runs before the "part" tests, an
    // encrypted partition goes to luksAndLvmCrypts and not to parts. A "part" whose fsType is lvm2
    // goes to lvmParts.
    for (const QSharedPointer<DeviceInfo> &info : all) {
        const QString &type = info->type;
        if (type == QLatin1String("disk"))
            disks.append(info);
        else if (DiskLayout::isLuksPartition(*info) || DiskLayout::isLvmContainer(*info))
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
    // The tree is built by changing the shared DeviceInfo objects themselves, so entries in every
    // input list gain parent and children links. Children are appended and never cleared, so the
    // inputs should be freshly classified.
    const DiskLayout layout(luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms);
    for (const QSharedPointer<DeviceInfo> &disk : qAsConst(disks)) {
        // Encrypted partitions, with their open containers and the logical
        // volumes inside those.
        for (const QSharedPointer<DeviceInfo> &luks : layout.luksPartitions(disk->name)) {
            // Each LUKS partition's children are filled in first, and only then is it appended to
            // the disk at the end of this loop.
            luks->parent = disk;
            // Plain containers are adopted in their found order and are not sorted afterwards.
            for (const QSharedPointer<DeviceInfo> &crypt : layout.plainContainers(luks->kname))
                adopt(luks, crypt);
            for (const QSharedPointer<DeviceInfo> &crypt : layout.lvmContainers(luks->kname)) {
                crypt->parent = luks;
                adoptVolumes(crypt, layout);
                luks->children.append(crypt);
            }
            disk->children.append(luks);
        }
        // Partitions holding an LVM physical volume.
        for (const QSharedPointer<DeviceInfo> &physical : layout.lvmPartitions(disk->name)) {
            physical->parent = disk;
            adoptVolumes(physical, layout);
            disk->children.append(physical);
        }
        // Plain partitions, and device-mapper targets on them.
        for (const QSharedPointer<DeviceInfo> &partition : layout.partitions(disk->name)) {
            // Mapped targets are keyed by the partition's name, while logical volumes are keyed by
            // kname.
            for (const QSharedPointer<DeviceInfo> &target : layout.mappedTargets(partition->name)) {
                adopt(partition, target);
                qWarning().noquote() << QStringLiteral("find partidion child: dmName: ") + target->name
                        + QStringLiteral(", partion: ") + partition->name;
            }
            adopt(disk, partition);
        }
        // Sorting at the disk level interleaves LUKS, physical-volume and plain partitions by
        // major/minor number, so they no longer stay grouped by kind.
        sortChildren(*disk);
    }
    // Returns the same list it was given, now with the disks' subtrees attached.
    return disks;
}

QStringList Device::getSystemDiskNames(const QString &fstabPath)
{
    // These are function statics, so they are computed only on the first call. Any later call
    // reuses that result, even if it passes a different fstabPath.
    static const FSTabInfoList fstab = FSTab::getFSTabInfo(fstabPath);
    static const QStringList systemUuids = FSTab::getSystemUUIDList(fstab);
    // false means that plain LVM volumes and plain partitions are checked as well as encrypted
    // ones.
    return findSystemDisks(systemUuids, false);
}

QStringList Device::findSystemDisks(const QStringList &uuids, bool encryptedLvmOnly)
{
    DeviceInfoList disks, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms;
    // Each call classifies a fresh device list.
    classifyDevices(disks, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms);
    const DiskLayout layout(luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms);

    auto anySystem = [&uuids](const DeviceInfoList &list) {
        return std::any_of(list.cbegin(), list.cend(), [&uuids](const QSharedPointer<DeviceInfo> &info) {
            return uuids.contains(info->uuid);
        });
    };
    // Encrypted volumes are always checked. When encryptedLvmOnly is set, the search stops there;
    // otherwise it goes on to plain LVM volumes and then to plain partitions.
    auto holdsSystem = [&](const DeviceInfo &disk) {
        if (anySystem(layout.encryptedVolumes(disk.name)))
            return true;
        if (encryptedLvmOnly)
            return false;
        return anySystem(layout.plainVolumes(disk.name)) || anySystem(layout.partitions(disk.name));
    };

    QStringList names;
    for (const QSharedPointer<DeviceInfo> &disk : qAsConst(disks)) {
        // The contains check keeps a disk name from being listed twice.
        if (!names.contains(disk->name) && holdsSystem(*disk))
            names.append(disk->name);
    }
    return names;
}

QString Device::getSizeText() const
{
    // A missing m_info counts as size 0, which gives "0.0 MB". Sizes below GIB_BYTES are shown in
    // MB and larger ones in GB, each with one decimal.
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
    // A null pointer gives false. fsType must match an entry exactly, including case.
    return info && known.contains(info->fsType);
}

bool Device::isSpaceCheckFsType(const QString &fsType)
{
    // Same as the supported set below, plus reiserfs.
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
        // Orders by major number first, then by minor. For example, (8,16) comes before (8,17),
        // which comes before (259,0).
        return x.major != y.major ? x.major < y.major : x.minor < y.minor;
    });
}

bool greaterByFsAvail(const QSharedPointer<DeviceInfo> &a, const QSharedPointer<DeviceInfo> &b)
{
    // Larger fsAvail comes first, but null entries still come before everything.
    return nullFirst(a, b, [](const DeviceInfo &x, const DeviceInfo &y) { return x.fsAvail > y.fsAvail; });
}

bool lessBySize(const QSharedPointer<DeviceInfo> &a, const QSharedPointer<DeviceInfo> &b)
{
    return nullFirst(a, b, [](const DeviceInfo &x, const DeviceInfo &y) { return x.size < y.size; });
}

int compareByFsAvail(const Device *a, const Device *b)
{
    // A null Device and a Device with no info are treated the same way, as a null info.
    const QSharedPointer<DeviceInfo> x = a ? a->getDeviceInfo() : QSharedPointer<DeviceInfo>();
    const QSharedPointer<DeviceInfo> y = b ? b->getDeviceInfo() : QSharedPointer<DeviceInfo>();
    // Turns the ordering into a three-way result. It gives -1 when a has more available space or a
    // is null and b is not, 1 in the reverse case, and 0 for equal space or two nulls.
    if (greaterByFsAvail(x, y))
        return -1;
    if (greaterByFsAvail(y, x))
        return 1;
    return 0;
}

bool isDiskWithModel(const QSharedPointer<DeviceInfo> &info)
{
    // True only for a non-null device of type "disk" whose model is not empty.
    return info && info->type == QLatin1String("disk") && !info->model.isEmpty();
}
