#pragma once

#include "deviceinfo.h"
#include "ghostdiskinfo.h"
#include "slvinfo.h"
#include "spartitioninfo.h"
#include "svginfo.h"

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

/**
 * The device layer: discovery of the machine's block devices through lsblk
 * and its companions (the /dev/mapper links, dmsetup, smartctl, df), their
 * classification into a disk tree and the questions asked about the
 * installed system's disks.
 *
 * A Device object is a small handle that holds the one record found for a
 * key in the process-wide device cache (null when nothing matched). Only
 * getDeviceInfoList() fills that cache; it has no lock and is used from one
 * thread at a time. Everything else works on fresh lists made for the call.
 *
 * External programs run synchronously on the calling thread through
 * Process; fixed paths go through SysRoot::path(). Nothing here reports an
 * error beyond its result: a failing tool only leaves data out.
 *
 * The static members are grouped by topic; each group's definitions live in
 * a source file of its own (named in the group's comment).
 */
class Device
{
public:
    /// A handle that holds no record.
    Device();
    /// A handle holding the cache's record for @p key (see findDeviceInfo()).
    explicit Device(const QString &key);
    virtual ~Device();

    /// A copy of the held pointer; null when the look-up found nothing.
    QSharedPointer<DeviceInfo> getDeviceInfo() const;
    /// Looks @p key up and holds the result, unless the look-up misses: then
    /// the handle keeps what it held.
    void setDevice(const QString &key);

    // --- Device records and cache (device.cpp) --------------------------------

    /// lsblk's standard output in pairs mode with every column the parser
    /// reads, sizes in bytes; returned whether lsblk succeeded or not.
    static QString getLsblkPairsOutput();
    /// New records for the lines of @p output that match the pairs pattern,
    /// in output order, each disk completed with its model from smartctl.
    static DeviceInfoList parseLsblkPairs(const QString &output);
    /// As parseLsblkPairs(), without the disk models: runs no program.
    static DeviceInfoList readLsblkPairs(const QString &output);
    /// A fresh list: parsed lsblk output with the /dev/mapper names and the
    /// dmsetup parents, and the disk models unless @p diskModels is false
    /// (smartctl then runs for no disk). The cache is not touched.
    static DeviceInfoList loadDeviceInfoList(bool diskModels = true);
    /// Gives each device-mapper record of @p list the dependency that
    /// dmsetup reports as its parent kernel name.
    static void updateDmDependencies(DeviceInfoList &list);
    /// As updateDmDependencies(), from dmsetup's output @p dmsetupDeps.
    static void applyDmDependencies(DeviceInfoList &list, const QString &dmsetupDeps);
    /// Rebuilds the cache and returns a copy of it.
    static DeviceInfoList getDeviceInfoList();
    /// The first cached record that @p key names (device path, name, kernel
    /// name, UUID, label, part UUID or label, an alias path, the mapper name
    /// or the mount point), skipping loop devices and file systems without a
    /// size; null when none matches or @p key is empty. Never fills the cache.
    static QSharedPointer<DeviceInfo> findDeviceInfo(const QString &key);
    /// Writes df's size, used, available and use-percentage columns into the
    /// cached records of the devices that df lists.
    static void updateSpaceInfo();

    // --- Classification and disk tree (device_classify.cpp) --------------------

    /// Sorts a fresh list into the seven kind lists (cleared first):
    /// disks; LUKS partitions together with the crypt devices that hold LVM;
    /// partitions holding an LVM physical volume; other partitions; logical
    /// volumes; other crypt devices; other device-mapper targets. Loop, rom
    /// and other types are in none.
    static void classifyDevices(DeviceInfoList &disks, DeviceInfoList &luksAndLvmCrypts,
                                DeviceInfoList &lvmParts, DeviceInfoList &parts,
                                DeviceInfoList &lvms, DeviceInfoList &crypts, DeviceInfoList &dms);
    /// As above, for the records of @p all instead of a fresh list.
    static void classifyDevices(const DeviceInfoList &all, DeviceInfoList &disks,
                                DeviceInfoList &luksAndLvmCrypts, DeviceInfoList &lvmParts,
                                DeviceInfoList &parts, DeviceInfoList &lvms, DeviceInfoList &crypts,
                                DeviceInfoList &dms);
    /// Links the lists just filled by classifyDevices() into the tree disk,
    /// partition, encrypted container, logical volume, and returns a copy of
    /// the disk list. Children are appended, not replaced: organise a list
    /// once.
    static DeviceInfoList getOrganizedDiskList(DeviceInfoList &disks, DeviceInfoList &luksAndLvmCrypts,
                                               DeviceInfoList &lvmParts, DeviceInfoList &parts,
                                               DeviceInfoList &lvms, DeviceInfoList &crypts,
                                               DeviceInfoList &dms);
    /// The names (sda, nvme0n1) of the disks that hold a system file system:
    /// on a plain partition, on LVM on a partition, or on LVM inside a LUKS
    /// container. The fstab at @p fstabPath (read as given) is parsed on the
    /// first call only; later calls answer for that file whatever they pass.
    static QStringList getSystemDiskNames(const QString &fstabPath);
    /// The held record's size as "512.0 MB" below one GiB, else "1.5 GB".
    QString getSizeText() const;
    static bool isKnownFsType(const QSharedPointer<DeviceInfo> &info);
    /// The file systems the free-space search considers.
    static bool isSpaceCheckFsType(const QString &fsType);
    /// The file systems a system clone image can be written to.
    static bool isSupportedFsType(const QString &fsType);

    // --- LVM tools and partition mounting (device_lvm.cpp) ----------------------

    /// Removes the logical volume @p lvPath ("lvremove <path> --yes"). Any
    /// text on standard error counts as a failure.
    static bool lvRemove(const QString &lvPath);
    /// Removes the volume group @p vgName ("vgremove <name> --yes"). Any
    /// text on standard error counts as a failure.
    static bool vgRemove(const QString &vgName);
    /// The physical extent size of volume group @p vgName in whole MiB,
    /// converted from the unit vgdisplay prints it in (an extent smaller
    /// than 1 MiB gives 0). vgdisplay's error output is appended to
    /// @p error. True when vgdisplay ran, also when it printed no size.
    static bool getLVMPESize(const QString &vgName, qint64 &peSize, QString &error);
    /// The paths of the logical volumes of exactly the group @p vgName.
    static bool getLvPathsByVgName(const QString &vgName, QStringList &lvPaths);
    /// Physical volume path -> volume group name (empty for a volume in no
    /// group), from "pvdisplay -c".
    static bool getPvDisplay(QMap<QString, QString> &pvToVg);
    /// The volume group names of "vgdisplay -c", in its order.
    static bool getVGNames(QStringList &names);

    /// Removes the logical volumes of every volume group that has a physical
    /// volume on one of @p devicePaths (a disk path takes its partitions,
    /// never another disk whose name begins with it). Each group is handled
    /// once; stops at the first failure.
    static bool removeLVsOnDevices(const QStringList &devicePaths, const QMap<QString, QString> &pvToVg);
    /// Removes those volume groups themselves, each once.
    static bool removeVGsOnDevices(const QStringList &devicePaths, const QMap<QString, QString> &pvToVg);
    /// Gives every key of @p newNames that @p existingNames holds a free
    /// name "group<N>" (N counting from 1, never reused); whether any was
    /// renamed.
    static bool renameConflictingVGs(const QStringList &existingNames, QMap<QString, QString> &newNames);

    /// Whether @p path is the device @p devicePath or one of its
    /// partitions: /dev/sda takes /dev/sda2 but never /dev/sdaa1, and
    /// /dev/nvme0n1 takes /dev/nvme0n1p2 but never /dev/nvme0n10.
    static bool isOnDevice(const QString &path, const QString &devicePath);
    /// Whether the logical volume whose device-mapper name is @p lvName
    /// belongs to the group @p vgName: the name begins with the group's
    /// name (hyphens doubled) and one hyphen.
    static bool isVolumeOfGroup(const QString &lvName, const QString &vgName);

    /// Unmounts the held partition; true when it is not mounted. False for
    /// a handle without a record or a device that is no partition.
    bool umount();
    /// Mounts the held partition at @p mountPoint; false when it is mounted
    /// elsewhere, the handle holds no partition or mount fails.
    bool mount(const QString &mountPoint);

    // --- Partition-table queries and export (device_partitiontable.cpp) ---------

    /// Sets the first and last sector of each of @p partitions (partitions of
    /// the disk @p device) from "fdisk -l", and marks the EFI partitions.
    static bool updatePartStartEndPoint(const QString &device, QList<SPartitionInfo> &partitions);
    /// Sets each partition's kind (primary, extended, logical) from
    /// "parted <device> print"; an extended partition's size becomes the MiB
    /// its sectors span.
    static bool updatePartType(const QString &device, QList<SPartitionInfo> &partitions);
    /// Keeps in @p disks only the disks that hold a system volume of
    /// /etc/fstab (the names found on the first call are kept).
    static bool filterFstabDisks(QMap<QString, QList<SPartitionInfo>> &disks);

    /// Writes to @p filePath the partitions of @p devices (the system disks
    /// when empty) and every volume group and logical volume of the machine,
    /// as one JSON array of objects to be created anew. False, with @p err
    /// set where there is a text for it, when a tool fails or the file
    /// cannot be written.
    static bool exportPartitionInfoByLsblk(const QString &filePath, const QStringList &devices, QString &err);
    /// The export's record of one partition object of lsblk's JSON tree on
    /// the disk @p diskPath.
    static SPartitionInfo getPartitionFromLsblkJson(const QString &diskPath, const QJsonObject &partitionObject);
    /// Adds an LVM physical volume partition's size to its groups and
    /// records the logical volumes on it.
    static void collectLvmInfo(const QJsonObject &deviceObject, QMap<QString, SVGInfo> &vgs,
                               QMap<QString, SLVInfo> &lvs);
    /// Marks @p partition as a physical volume of one of @p vgs.
    static void markLvmPv(const QMap<QString, SVGInfo> &vgs, SPartitionInfo &partition);
    /// Gives the groups and volumes their identifiers, names the physical
    /// volumes by their partition records and attaches each logical volume
    /// (and a group's free space) to its group in @p vgLvMap.
    static void organizeLvmInfo(const QMap<QString, QList<SPartitionInfo>> &partitions,
                                QMap<QString, SVGInfo> &vgs, QMap<QString, SLVInfo> &lvs,
                                QMap<SVGInfo, QList<SLVInfo>> &vgLvMap);
    static bool writePartitionTableJson(const QString &filePath, const QMap<QString, QList<SPartitionInfo>> &partitions,
                                        const QMap<SVGInfo, QList<SLVInfo>> &vgLvMap);

    /// Replaces the maker of the export's identifiers (a fresh braced UUID
    /// by default; nullptr restores it), so that tests get stable ones.
    using IdentifierMaker = QString (*)();
    static void setIdentifierMaker(IdentifierMaker maker);

    // --- Disk usage summary for clone images (device_ghost.cpp) -----------------

    /// One record per disk that holds a system volume of the fstab at
    /// @p fstabPath (read as given; the system UUIDs of the first call are
    /// kept for the process): its identity, what the system occupies on
    /// it, the root, second root, recovery and EFI usage and the devices
    /// directly under it. @p diskInfoList is cleared first.
    static void getGhostDiskInfo(const QString &fstabPath, QList<GhostDiskInfo> &diskInfoList);
    /// Copies the disk's own identity into @p info.
    static void fillGhostDiskInfo(const QSharedPointer<DeviceInfo> &disk, GhostDiskInfo &info);

    // --- Free-space target and size texts (device_space.cpp) ---------------------

    /// A mounted ext4, btrfs, xfs or reiserfs file system with at least
    /// @p need + @p reserve bytes free, in @p mountPoint (empty when none):
    /// the roomiest fixed mount outside /media/ without a blank (never "/"
    /// or "/boot"), else, in this order, a writable fixed mount under
    /// /media/ without a blank, a mount outside /media/ with a blank, a
    /// writable fixed /media/ mount with a blank, then the removable ones
    /// under /media/ (only with @p allowRemovable). Rebuilds the device
    /// cache.
    static bool findMountPointForSpace(quint64 need, QString &mountPoint, quint64 reserve, bool allowRemovable);
    /// The held record's used bytes as "%.1f GB" (of 2^30 bytes); empty
    /// when it is 0 or the handle holds no record.
    QString usedSizeText() const;
    /// The same for the free bytes.
    QString availableSizeText() const;

    /// Replaces the test of whether a directory cannot be written, as the
    /// free-space search asks it (isReadOnlyDir() by default; nullptr
    /// restores it). Tests may not create directories below /media.
    using ReadOnlyDirTest = bool (*)(const QString &dir);
    static void setReadOnlyDirTest(ReadOnlyDirTest test);

    // --- System disk state (device_system.cpp) ---------------------------------

    /// Whether the fstab shows a full-disk install; @p mountPoints receives
    /// the mount points of its "UUID=" entries. With the bind-mount sources
    /// in exactly one directory, the install is full-disk when that directory
    /// is one of those mount points; otherwise when both "/persistent" and
    /// "/sysroot" are. The fstab at @p fstabPath (read as given) is parsed
    /// on the first call only; later calls answer for that file.
    static bool getFstabSystemMountPoints(const QString &fstabPath, QStringList &mountPoints);
    /// Whether a system file system lives on an LVM logical volume.
    /// @p lvmOnCrypt: such a volume lies inside an encrypted container (also
    /// set with @p encryptedPartition). @p encryptedPartition: a system file
    /// system is an encrypted container without LVM, or sits in a container
    /// that is not open. @p cryptDevices receives the open containers that
    /// hold no LVM.
    static bool getSystemDiskEncryptState(const QStringList &systemUuids, bool &lvmOnCrypt,
                                          bool &encryptedPartition, DeviceInfoList &cryptDevices);
    /// Whether @p dir cannot be written: its volume is mounted read-only, or
    /// a probe file cannot be created in it (a missing directory included).
    static bool isReadOnlyDir(const QString &dir);

    /// Whether the system's LVM-inside-LUKS volumes lie on more than one
    /// disk; false unless the bind-mount sources lie in one directory. The
    /// fstab at @p fstabPath (read as given) is parsed on the first call only.
    static bool isEncryptedLvmOnSeveralDisks(const QString &fstabPath);

    /// Replaces the test of whether the volume holding a directory is
    /// mounted read-only (QStorageInfo by default; nullptr restores it).
    /// Tests run as root and may not mount, so they reach the read-only case
    /// through this.
    using VolumeReadOnlyTest = bool (*)(const QString &dir);
    static void setVolumeReadOnlyTest(VolumeReadOnlyTest test);

    // --- Device queries (device_queries.cpp) -----------------------------------

    /// The UUID lsblk lists for the device at @p partitionPath, in @p uuid;
    /// false, with @p uuid empty, when there is none or lsblk fails.
    static bool getUUIDByPartitionPath(const QString &partitionPath, QString &uuid);

    // --- Mount points (device_mount.cpp) ----------------------------------------

    /// Where the file system with @p uuid is mounted, in @p mountPoint: lsblk
    /// names its device, the mounted volumes give the place. On an immutable
    /// system a medium mounted below /var/media or /run/media is given as the
    /// user sees it, below /media. False, with @p mountPoint untouched, when
    /// no device carries exactly that UUID, it is not mounted or lsblk fails.
    static bool getMountPointByUUID(const QString &uuid, QString &mountPoint);
    /// The mount points below /media/ (as the user sees them on an immutable
    /// system), in the order of the mounted volumes; false when there is none.
    static bool getMediaMountPoints(QStringList &mountPoints);

    /// One mounted file system as the mount-point questions see it.
    struct MountedVolume
    {
        QByteArray device; ///< what is mounted, such as /dev/sdb1
        QString rootPath;  ///< where
        bool valid = true; ///< the place can be examined
    };
    /// Replaces the list of mounted file systems (QStorageInfo by default;
    /// nullptr restores it). Tests may not mount, so they describe the
    /// mounts through this.
    using MountedVolumesQuery = QList<MountedVolume> (*)();
    static void setMountedVolumesQuery(MountedVolumesQuery query);

private:
    /// The disks, in order and each once, holding a file system whose UUID
    /// is in @p uuids inside LVM in a LUKS container, or, unless
    /// @p encryptedLvmOnly, on LVM on a partition or on a plain partition.
    static QStringList findSystemDisks(const QStringList &uuids, bool encryptedLvmOnly);

    QSharedPointer<DeviceInfo> m_info;
};

// Predicates and comparators over records, for the standard algorithms
// (device_classify.cpp). The sort comparators are strict weak orderings; a
// null record sorts before every record.

/// Children order: by major number, then minor number, ascending.
bool lessByMinor(const QSharedPointer<DeviceInfo> &a, const QSharedPointer<DeviceInfo> &b);
/// Most available space first.
bool greaterByFsAvail(const QSharedPointer<DeviceInfo> &a, const QSharedPointer<DeviceInfo> &b);
/// Smallest device first.
bool lessBySize(const QSharedPointer<DeviceInfo> &a, const QSharedPointer<DeviceInfo> &b);
/// Three-way form of most available space first: -1 when @p a goes first,
/// 1 when @p b does, 0 when they tie; a handle without a record goes first.
int compareByFsAvail(const Device *a, const Device *b);
/// A disk that reports a model.
bool isDiskWithModel(const QSharedPointer<DeviceInfo> &info);
