#pragma once

#include "deviceinfo.h"

#include <QHash>
#include <QString>

/**
 * The kind lists of Device::classifyDevices() indexed by parent name, so
 * that each step of the way from a disk down to what lies on it costs one
 * look-up instead of a pass over a list:
 *
 *   disk -> LUKS partition -> open container holding LVM -> logical volume
 *   disk -> LVM partition -> logical volume
 *   disk -> plain partition -> device-mapper target
 *
 * Every answer keeps the order of the list it comes from. The layout holds
 * the records, not the lists: it does not see later changes to the lists.
 */
class DiskLayout
{
public:
    DiskLayout(const DeviceInfoList &luksAndLvmCrypts, const DeviceInfoList &lvmParts, const DeviceInfoList &parts,
               const DeviceInfoList &lvms, const DeviceInfoList &crypts, const DeviceInfoList &dms);

    /// A partition holding a LUKS container.
    static bool isLuksPartition(const DeviceInfo &info);
    /// An open container holding an LVM physical volume.
    static bool isLvmContainer(const DeviceInfo &info);

    /// The LUKS partitions of the disk named @p diskName.
    DeviceInfoList luksPartitions(const QString &diskName) const;
    /// The open containers of the LUKS partition @p luksKname that hold LVM.
    DeviceInfoList lvmContainers(const QString &luksKname) const;
    /// The open containers of the LUKS partition @p luksKname that hold no LVM.
    DeviceInfoList plainContainers(const QString &luksKname) const;
    /// The partitions of the disk named @p diskName that hold an LVM physical volume.
    DeviceInfoList lvmPartitions(const QString &diskName) const;
    /// The other partitions of the disk named @p diskName.
    DeviceInfoList partitions(const QString &diskName) const;
    /// The logical volumes on the physical volume @p physicalKname (an LVM
    /// partition or an open container).
    DeviceInfoList logicalVolumes(const QString &physicalKname) const;
    /// The device-mapper targets on the partition named @p partitionName.
    DeviceInfoList mappedTargets(const QString &partitionName) const;

    /// The logical volumes inside LVM in the LUKS partitions of the disk
    /// named @p diskName, partition by partition.
    DeviceInfoList encryptedVolumes(const QString &diskName) const;
    /// The logical volumes on the LVM partitions of the disk named @p diskName.
    DeviceInfoList plainVolumes(const QString &diskName) const;

private:
    using Index = QHash<QString, DeviceInfoList>;

    Index m_luksPartitions;
    Index m_lvmContainers;
    Index m_plainContainers;
    Index m_lvmPartitions;
    Index m_partitions;
    Index m_logicalVolumes;
    Index m_mappedTargets;
};
