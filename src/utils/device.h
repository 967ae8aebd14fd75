#pragma once

#include "deviceinfo.h"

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
    /// dmsetup parents. The cache is not touched.
    static DeviceInfoList loadDeviceInfoList();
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
