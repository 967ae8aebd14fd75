#pragma once

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QWeakPointer>

struct DeviceInfo;

/// Records are always held through shared pointers: lists, copies of lists,
/// the device cache, Device handles and the disk tree share the record
/// objects, so a change made through one holder is seen by all.
using DeviceInfoList = QList<QSharedPointer<DeviceInfo>>;

/**
 * One block device (disk, partition, encrypted container, logical volume,
 * other device-mapper target, loop device ...) as one lsblk run in pairs mode
 * describes it, completed with its /dev/mapper link, the parent that dmsetup
 * reports, the disk model that smartctl reports and, on request, the space
 * figures of df.
 *
 * Texts are kept as lsblk printed them: escape sequences are not decoded.
 * The four alias paths are made from the columns; nothing checks that the
 * links exist.
 */
struct DeviceInfo
{
    QString devicePath;       ///< "/dev/" and the kernel name (/dev/dm-0 for device-mapper devices)
    QString name;             ///< NAME
    QString kname;            ///< KNAME: sda3, dm-0, nvme0n1p2
    QString pkname;           ///< PKNAME; for device-mapper devices possibly set from dmsetup
    QString path;             ///< PATH
    QString mapperName;       ///< file name of the /dev/mapper link to devicePath
    QString uuid;             ///< file-system or container UUID
    QString label;
    QString partUuid;
    QString partLabel;        ///< kept untrimmed, as captured
    QString type;             ///< "disk", "part", "crypt", "lvm", "dm", "loop", "rom" ...
    QString fsType;           ///< lower case; crypto_luks is "luks", LVM2_member is "lvm2"
    quint64 fsSize = 0;       ///< bytes; the df refresh writes its size column here
    quint64 size = 0;         ///< bytes
    quint64 fsUsed = 0;       ///< bytes
    quint64 fsAvail = 0;      ///< bytes
    quint64 logSec = 0;       ///< logical sector size in bytes
    quint64 phySec = 0;       ///< physical sector size in bytes
    QString usePercent;       ///< df's use percentage such as "42%"; only the df refresh fills it
    QString mountPoint;       ///< on an immutable system mapped to the paths users see
    QString model;            ///< MODEL
    QString majMin;           ///< MAJ:MIN as printed, trimmed
    int major = -1;
    int minor = -1;
    int rota = -1;            ///< 1 rotational, 0 not, -1 unknown
    bool readOnly = false;
    bool hotplug = false;
    QString vendor;
    QString serial;
    QString rev;
    QString byUuidPath;       ///< "/dev/disk/by-uuid/" and uuid, when uuid is set
    QString byLabelPath;      ///< "/dev/disk/by-label/" and label, when label is set
    QString byPartUuidPath;   ///< "/dev/disk/by-partuuid/" and partUuid, when set
    QString byPartLabelPath;  ///< "/dev/disk/by-partlabel/" and partLabel, when set
    QString mapperPath;       ///< "/dev/mapper/" and mapperName
    QString diskModel;        ///< a disk's model from smartctl; other devices take their disk's

    /// Set only when a classified list is organised into the disk tree. The
    /// tree is owned from the disks downwards, so the back reference does
    /// not keep the parent alive.
    QWeakPointer<DeviceInfo> parent;
    DeviceInfoList children;
};
