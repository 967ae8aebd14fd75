/*
 * Builds seven hash indexes once, at construction, from the kind lists. Each is keyed by a
 * record's pkname and holds the accepted records in list order, so every query is one hash
 * look-up, and an unknown name gives an empty list. encryptedVolumes and plainVolumes chain these
 * look-ups: a disk name leads to partitions or containers, whose knames in turn lead to logical
 * volumes.
 */
#include "disklayout.h"

namespace {

// Any crypt whose fsType is not lvm2, an empty fsType included.
bool isPlainContainer(const DeviceInfo &info)
{
    return info.type == QLatin1String("crypt") && info.fsType != QLatin1String("lvm2");
}

// Accepts every record, for the lists that are indexed whole.
bool anyRecord(const DeviceInfo &)
{
    return true;
}

// Appending keeps each group in list order. A record without a pkname lands under the empty key,
// so a query with an empty name returns those records.
template <typename Accept>
QHash<QString, DeviceInfoList> indexByParentName(const DeviceInfoList &list, Accept accept)
{
    QHash<QString, DeviceInfoList> index;
    for (const QSharedPointer<DeviceInfo> &info : list) {
        if (accept(*info))
            index[info->pkname].append(info);
    }
    return index;
}

} // namespace

// luksAndLvmCrypts is indexed twice with different filters: once for the LUKS partitions keyed by
// disk, once for the LVM-holding containers keyed by LUKS partition. A record that fits neither
// filter is in neither index.
DiskLayout::DiskLayout(const DeviceInfoList &luksAndLvmCrypts, const DeviceInfoList &lvmParts,
                       const DeviceInfoList &parts, const DeviceInfoList &lvms, const DeviceInfoList &crypts,
                       const DeviceInfoList &dms)
    : m_luksPartitions(indexByParentName(luksAndLvmCrypts, &DiskLayout::isLuksPartition))
    , m_lvmContainers(indexByParentName(luksAndLvmCrypts, &DiskLayout::isLvmContainer))
    , m_plainContainers(indexByParentName(crypts, isPlainContainer))
    , m_lvmPartitions(indexByParentName(lvmParts, anyRecord))
    , m_partitions(indexByParentName(parts, anyRecord))
    , m_logicalVolumes(indexByParentName(lvms, anyRecord))
    , m_mappedTargets(indexByParentName(dms, anyRecord))
{
}

bool DiskLayout::isLuksPartition(const DeviceInfo &info)
{
    return info.type == QLatin1String("part") && info.fsType == QLatin1String("luks");
}

bool DiskLayout::isLvmContainer(const DeviceInfo &info)
{
    return info.type == QLatin1String("crypt") && info.fsType == QLatin1String("lvm2");
}

DeviceInfoList DiskLayout::luksPartitions(const QString &diskName) const
{
    return m_luksPartitions.value(diskName);
}

DeviceInfoList DiskLayout::lvmContainers(const QString &luksKname) const
{
    return m_lvmContainers.value(luksKname);
}

DeviceInfoList DiskLayout::plainContainers(const QString &luksKname) const
{
    return m_plainContainers.value(luksKname);
}

DeviceInfoList DiskLayout::lvmPartitions(const QString &diskName) const
{
    return m_lvmPartitions.value(diskName);
}

DeviceInfoList DiskLayout::partitions(const QString &diskName) const
{
    return m_partitions.value(diskName);
}

DeviceInfoList DiskLayout::logicalVolumes(const QString &physicalKname) const
{
    return m_logicalVolumes.value(physicalKname);
}

DeviceInfoList DiskLayout::mappedTargets(const QString &partitionName) const
{
    return m_mappedTargets.value(partitionName);
}

// Example: disk sda has LUKS partition sda3, opened as container dm-0, which holds LVM volumes
// dm-1 and dm-2; the result is dm-1 and dm-2. A LUKS partition that is not open has no container
// and adds nothing.
DeviceInfoList DiskLayout::encryptedVolumes(const QString &diskName) const
{
    DeviceInfoList volumes;
    for (const QSharedPointer<DeviceInfo> &luks : luksPartitions(diskName)) {
        for (const QSharedPointer<DeviceInfo> &container : lvmContainers(luks->kname))
            volumes.append(logicalVolumes(container->kname));
    }
    return volumes;
}

// This is the same chain without the container step: the LVM partition's own kname is the key of
// its logical volumes.
DeviceInfoList DiskLayout::plainVolumes(const QString &diskName) const
{
    DeviceInfoList volumes;
    for (const QSharedPointer<DeviceInfo> &physical : lvmPartitions(diskName))
        volumes.append(logicalVolumes(physical->kname));
    return volumes;
}
