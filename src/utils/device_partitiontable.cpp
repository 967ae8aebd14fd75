// Partition-table queries (fdisk, parted) and the export of the machine's
// partitions, volume groups and logical volumes for a clone image.

#include "device.h"

#include "constants.h"
#include "process.h"
#include "sysroot.h"
#include "utils.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUuid>

namespace {

// Default identifier maker: a new random UUID in braced text form, so each partition, volume group
// and logical volume gets its own id.
QString newBracedUuid()
{
    return QUuid::createUuid().toString(QUuid::WithBraces);
}

// Shared by every newId call in this file; setIdentifierMaker replaces it, for example with a
// maker that yields fixed ids.
Device::IdentifierMaker identifierMaker = newBracedUuid;

QString newId()
{
    return identifierMaker();
}

// Columns separated by exactly one blank.
QString normalised(const QString &line)
{
    // Runs of blanks collapse and leading or trailing blanks drop, e.g. "/dev/sda1   2048
    // 1050623 EFI System" becomes "/dev/sda1 2048 1050623 EFI System"; readSectors depends on this
    // single-blank layout.
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

qint64 toMiB(qint64 bytes)
{
    // The division is done in double and cast back, so any fraction of a MiB is dropped rather
    // than rounded.
    return static_cast<qint64>(static_cast<double>(bytes) / MIB_BYTES);
}

// A running total in MiB with @p bytes added.
qint64 addMiB(qint64 total, qint64 bytes)
{
    // The bytes are truncated to whole MiB before they are added, so each addition loses its own
    // fraction.
    return static_cast<qint64>(static_cast<double>(total) + static_cast<double>(toMiB(bytes)));
}

qint64 jsonInt64(const QJsonValue &value)
{
    // Goes through QVariant, so a missing or null field yields 0.
    return value.toVariant().toLongLong();
}

// Parses base 10; text that is not a number logs a warning and yields 0, which overwrites the
// field rather than keeping its old value.
qint64 sectorNumber(const QString &text, const char *field)
{
    bool ok = false;
    const qint64 number = text.toLongLong(&ok, 10);
    if (!ok)
        qWarning().noquote() << QStringLiteral("set %1 failed: %2 to toLongLong failed.").arg(QLatin1String(field), text);
    return ok ? number : 0;
}

// Reads the start and end sectors of a normalised fdisk line
// "<path> <start> <end> <type>".
void readSectors(const QString &line, SPartitionInfo &partition)
{
    // Example "/dev/sda1 2048 1050623 EFI System": first is 9, second 14, so start is "2048";
    // third is 22, so end is "1050623". With fewer than three fields nothing changes; with no
    // field after the end, endPoint keeps its old value.
    const int first = line.indexOf(QLatin1Char(' '));
    const int second = first < 0 ? -1 : line.indexOf(QLatin1Char(' '), first + 1);
    if (second < 0)
        return;
    partition.startPoint = sectorNumber(line.mid(first + 1, second - first - 1), "startPoint");
    const int third = line.indexOf(QLatin1Char(' '), second + 1);
    if (third >= 0)
        partition.endPoint = sectorNumber(line.mid(second + 1, third - second - 1), "endPoint");
}

// The MiB an extended partition spans: its last sector counts too.
qint64 extendedSizeMiB(const SPartitionInfo &partition)
{
    // A sector size of zero or less, or one larger than MIB_BYTES, makes sectorsPerMiB 0, and 0 is
    // returned instead of dividing by zero. If sectorsPerMiB were 2048, start 2048 and end 4196351
    // would give 4194304 sectors, that is 2048 MiB.
    const qint64 sectorsPerMiB = partition.sectorSize > 0 ? static_cast<qint64>(MIB_BYTES) / partition.sectorSize : 0;
    if (sectorsPerMiB == 0)
        return 0;
    return (partition.endPoint - partition.startPoint + 1) / sectorsPerMiB;
}

QString partitionFileSystem(const QString &filesystem)
{
    // Maps two lsblk fstype names to the names written to the export; every other name passes
    // through unchanged.
    if (filesystem == QLatin1String("LVM2_member"))
        return QStringLiteral("lvm2 pv");
    if (filesystem == QLatin1String("crypto_LUKS"))
        return QStringLiteral("crypto_luks");
    return filesystem;
}

// Reverses the partType encoding: 0 is logical, 1 is extended, and any other value, including the
// default 2, is primary.
QString partitionKind(int partType)
{
    if (partType == 0)
        return QStringLiteral("logical");
    if (partType == 1)
        return QStringLiteral("extended");
    return QStringLiteral("primary");
}

// One exported partition. Sizes are in MiB and start and end in sectors. operate, isstartpoint,
// index and isneedformat are fixed here, whatever the struct's own flags hold.
QJsonObject partitionJson(const QString &disk, const SPartitionInfo &p)
{
    return QJsonObject{
        {QStringLiteral("id"), p.id},
        {QStringLiteral("type"), QStringLiteral("partition")},
        {QStringLiteral("operate"), QStringLiteral("new")},
        {QStringLiteral("device"), disk},
        {QStringLiteral("filesystem"), partitionFileSystem(p.filesystem)},
        {QStringLiteral("mountPoint"), p.mountPoint},
        {QStringLiteral("label"), p.label},
        {QStringLiteral("startPoint"), p.startPoint},
        {QStringLiteral("endPoint"), p.endPoint},
        {QStringLiteral("sectorSize"), p.sectorSize},
        {QStringLiteral("phySectorSize"), p.phySectorSize},
        {QStringLiteral("deviceSize"), p.deviceSize},
        {QStringLiteral("isstartpoint"), true},
        {QStringLiteral("size"), p.size},
        {QStringLiteral("index"), -1},
        {QStringLiteral("isneedformat"), true},
        {QStringLiteral("partType"), partitionKind(p.partType)},
    };
}

// By the time this runs, organizeLvmInfo has swapped each matched PV path in pv for that
// partition's id.
QJsonObject volumeGroupJson(const SVGInfo &vg)
{
    return QJsonObject{
        {QStringLiteral("id"), vg.id},
        {QStringLiteral("name"), vg.name},
        {QStringLiteral("operate"), QStringLiteral("new")},
        {QStringLiteral("pv"), QJsonArray::fromStringList(vg.pv)},
        {QStringLiteral("size"), vg.size},
        {QStringLiteral("type"), QStringLiteral("VG")},
    };
}

// vg holds the group name, not the group's id.
QJsonObject logicalVolumeJson(const SLVInfo &lv)
{
    return QJsonObject{
        {QStringLiteral("filesystem"), lv.filesystem},
        {QStringLiteral("id"), lv.id},
        {QStringLiteral("label"), lv.label},
        {QStringLiteral("mountPoint"), lv.mountPoint},
        {QStringLiteral("operate"), QStringLiteral("new")},
        {QStringLiteral("size"), lv.size},
        {QStringLiteral("type"), QStringLiteral("LVM")},
        {QStringLiteral("vg"), lv.vg},
        {QStringLiteral("isneedformat"), true},
    };
}

} // namespace

void Device::setIdentifierMaker(IdentifierMaker maker)
{
    // A null maker restores the default, so newId never calls through a null function.
    identifierMaker = maker ? maker : newBracedUuid;
}

// Runs fdisk once over all disks, keeps the lines that mention the disk, and fills start, end and
// the EFI flag of each partition from the first line containing its path. A partition with no such
// line keeps its values. The result is false only when fdisk fails.
bool Device::updatePartStartEndPoint(const QString &device, QList<SPartitionInfo> &partitions)
{
    qInfo() << "updatePartStartEndPoint, deviceInfo: " << device;
    QString out, err;
    const QStringList args{QStringLiteral("-l"), QStringLiteral("-o"), QStringLiteral("Device,Start,End,Type")};
    if (!Process::spawnCmd(QStringLiteral("fdisk"), args, out, err)) {
        qWarning() << "fdisk -l failed, err: " << err;
        return false;
    }

    QStringList diskLines;
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        // A substring test, so for "/dev/sda" both the disk header and the partition lines are
        // kept.
        if (line.contains(device))
            diskLines.append(line);
    }
    for (SPartitionInfo &partition : partitions) {
        for (const QString &rawLine : std::as_const(diskLines)) {
            if (!rawLine.contains(partition.path))
                continue;
            const QString line = normalised(rawLine);
            readSectors(line, partition);
            // The flag is only ever set here, never cleared.
            if (line.contains(QLatin1String("EFI")))
                partition.isEfi = true;
            // Only the first matching line counts for a partition.
            break;
        }
    }
    return true;
}

bool Device::updatePartType(const QString &device, QList<SPartitionInfo> &partitions)
{
    // The runner closes parted's standard input, so it never waits there.
    QString out, err;
    if (!Process::spawnCmd(QStringLiteral("parted"), {device, QStringLiteral("print")}, out, err)) {
        qWarning() << "parted failed, deviceInfo: " << device << ", err: " << err;
        return false;
    }

    // Static, so the pattern is built once for the process.
    static const QRegularExpression kinds(QStringLiteral("primary|extended|logical"));
    QStringList kindLines;
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (line.contains(kinds))
            kindLines.append(line.trimmed());
    }
    for (SPartitionInfo &partition : partitions) {
        for (const QString &rawLine : std::as_const(kindLines)) {
            const QString line = normalised(rawLine);
            bool ok = false;
            // In parted output the partition number is the first column. Header lines whose first
            // word is not a number fail the parse and are skipped.
            const int number = line.section(QLatin1Char(' '), 0, 0).toInt(&ok, 10);
            if (!ok || number != partition.partNumber)
                continue;
            // All matching lines are checked with no break, so the last line with this number
            // decides. The extended size is rebuilt from sectors, which updatePartStartEndPoint
            // must have filled in first.
            if (line.contains(QLatin1String("primary"))) {
                partition.partType = 2;
            } else if (line.contains(QLatin1String("extended"))) {
                partition.partType = 1;
                partition.size = extendedSizeMiB(partition);
            } else if (line.contains(QLatin1String("logical"))) {
                partition.partType = 0;
            }
        }
    }
    return true;
}

bool Device::filterFstabDisks(QMap<QString, QList<SPartitionInfo>> &disks)
{
    // Static: /etc/fstab under the system root is read once per process, so later changes to it
    // are not seen here. Keys are compared without "/dev/", e.g. "/dev/sda" against "sda".
    static const QStringList systemDisks = getSystemDiskNames(SysRoot::path(QStringLiteral("/etc/fstab")));
    for (auto it = disks.begin(); it != disks.end();) {
        QString name = it.key();
        name.remove(QStringLiteral("/dev/"));
        if (systemDisks.contains(name))
            ++it;
        else
            it = disks.erase(it);
    }
    return true;
}

SPartitionInfo Device::getPartitionFromLsblkJson(const QString &diskPath, const QJsonObject &partitionObject)
{
    SPartitionInfo partition;
    // Each call draws a fresh id, so parsing the same lsblk object twice gives two different ids.
    partition.id = newId();
    partition.size = toMiB(jsonInt64(partitionObject.value(QLatin1String("size"))));
    partition.label = partitionObject.value(QLatin1String("label")).toString();
    partition.path = partitionObject.value(QLatin1String("path")).toString();
    partition.filesystem = partitionObject.value(QLatin1String("fstype")).toString();
    partition.mountPoint = partitionObject.value(QLatin1String("mountpoint")).toString();
    partition.device = diskPath;

    // The partition number is the path minus the disk path and minus all letters: "/dev/nvme0n1p2"
    // on "/dev/nvme0n1" leaves "p2", then "2". "/dev/sda3" on "/dev/sda" gives 3. Text that does
    // not parse gives 0.
    static const QRegularExpression letters(QStringLiteral("[A-Za-z]"));
    QString number = partition.path;
    number.remove(diskPath);
    number.remove(letters);
    bool ok = false;
    const int partNumber = number.toInt(&ok, 10);
    partition.partNumber = ok ? partNumber : 0;

    // Primary by default; updatePartType overrides it from parted's output.
    partition.partType = 2;
    partition.sectorSize = jsonInt64(partitionObject.value(QLatin1String("log-sec")));
    partition.phySectorSize = jsonInt64(partitionObject.value(QLatin1String("phy-sec")));
    partition.isStartPoint = true;
    partition.isNeedFormat = true;
    return partition;
}

void Device::collectLvmInfo(const QJsonObject &deviceObject, QMap<QString, SVGInfo> &vgs,
                            QMap<QString, SLVInfo> &lvs)
{
    // Only LVM physical volumes count. Their size is added to each group that lists this path, so
    // vg.pv must still hold paths, not ids, when this runs.
    if (deviceObject.value(QLatin1String("fstype")).toString() != QLatin1String("LVM2_member"))
        return;
    const QString path = deviceObject.value(QLatin1String("path")).toString();
    const qint64 bytes = jsonInt64(deviceObject.value(QLatin1String("size")));
    for (SVGInfo &vg : vgs) {
        if (vg.pv.contains(path))
            vg.size = addMiB(vg.size, bytes);
    }
    const QJsonArray children = deviceObject.value(QLatin1String("children")).toArray();
    for (const QJsonValue &child : children) {
        const QJsonObject volume = child.toObject();
        // operator[] creates the entry on first sight, and a later object with the same name
        // overwrites it. The label keeps the full lsblk name until organizeLvmInfo strips the
        // group prefix.
        SLVInfo &lv = lvs[volume.value(QLatin1String("name")).toString()];
        lv.label = volume.value(QLatin1String("name")).toString();
        lv.filesystem = volume.value(QLatin1String("fstype")).toString();
        lv.mountPoint = volume.value(QLatin1String("mountpoint")).toString();
        lv.size = toMiB(jsonInt64(volume.value(QLatin1String("size"))));
        lv.isValid = true;
    }
}

// Matches by path, so it must run before organizeLvmInfo replaces the paths in vg.pv with ids.
void Device::markLvmPv(const QMap<QString, SVGInfo> &vgs, SPartitionInfo &partition)
{
    for (const SVGInfo &vg : vgs) {
        if (vg.pv.contains(partition.path)) {
            partition.isLvmPv = true;
            return;
        }
    }
}

// Gives each group an id, turns its PV paths into partition ids, and gathers its logical volumes
// plus a free-space entry into vgLvMap. PV paths that match no partition stay as paths, and
// removeOne swaps only one occurrence per partition.
void Device::organizeLvmInfo(const QMap<QString, QList<SPartitionInfo>> &partitions, QMap<QString, SVGInfo> &vgs,
                             QMap<QString, SLVInfo> &lvs, QMap<SVGInfo, QList<SLVInfo>> &vgLvMap)
{
    for (auto vgIt = vgs.begin(); vgIt != vgs.end(); ++vgIt) {
        const QString &group = vgIt.key();
        SVGInfo &vg = vgIt.value();
        vg.id = newId();
        for (const QList<SPartitionInfo> &list : partitions) {
            for (const SPartitionInfo &partition : list) {
                if (vg.pv.removeOne(partition.path))
                    vg.pv.append(partition.id);
            }
        }

        QList<SLVInfo> volumes;
        qint64 sum = 0;
        for (auto lvIt = lvs.begin(); lvIt != lvs.end(); ++lvIt) {
            if (!isVolumeOfGroup(lvIt.key(), group))
                continue;
            SLVInfo &lv = lvIt.value();
            lv.id = newId();
            // The group name with each '-' doubled, plus '-': group "my-vg" gives "my--vg-", so
            // label "my--vg-root" becomes "root". Labels without the prefix, such as "SWAP", stay
            // unchanged.
            QString prefix = group;
            prefix.replace(QLatin1Char('-'), QLatin1String("--"));
            prefix.append(QLatin1Char('-'));
            if (lv.label.startsWith(prefix))
                lv.label.remove(0, prefix.size());
            lv.vg = group;
            // sum is in MiB, like vg.size.
            sum += lv.size;
            volumes.append(lv);
        }

        qint64 peSize = 0;
        QString error;
        // If the extent size cannot be read it counts as 1, so any gap larger than 1 gets a
        // free-space entry.
        if (!getLVMPESize(group, peSize, error))
            peSize = 1;
        // Unused space gets its own entry only when it exceeds the extent size: vg.size 10240 and
        // sum 10000 with peSize 4 give a 240 entry.
        if (peSize < vg.size - sum) {
            SLVInfo freeSpace;
            freeSpace.id = newId();
            freeSpace.size = vg.size - sum;
            freeSpace.vg = group;
            volumes.append(freeSpace);
        }
        // The map key is a copy of the group taken after its id and pv were set. A group with no
        // volumes is left out, and so it is not written.
        if (!volumes.isEmpty())
            vgLvMap[vg].append(volumes);
    }
}

// Writes every partition, grouped by disk in key order, then each group followed by its valid
// logical volumes, as one indented JSON array. WriteOnly truncates an existing file. The result is
// false only if the file cannot be opened.
bool Device::writePartitionTableJson(const QString &filePath, const QMap<QString, QList<SPartitionInfo>> &partitions,
                                     const QMap<SVGInfo, QList<SLVInfo>> &vgLvMap)
{
    QJsonArray objects;
    for (auto it = partitions.begin(); it != partitions.end(); ++it) {
        for (const SPartitionInfo &partition : it.value())
            objects.append(partitionJson(it.key(), partition));
    }
    for (auto it = vgLvMap.begin(); it != vgLvMap.end(); ++it) {
        objects.append(volumeGroupJson(it.key()));
        for (const SLVInfo &lv : it.value()) {
            if (lv.isValid)
                objects.append(logicalVolumeJson(lv));
        }
    }

    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(objects).toJson(QJsonDocument::Indented));
    file.close();
    return true;
}

namespace {

// Opened LUKS container path -> path of the LUKS partition it opens.
QMap<QString, QString> cryptContainers(const DeviceInfoList &luksAndLvmCrypts)
{
    // For each device, the first device whose parent kernel name is its kernel name is its opened
    // child, so the child's path maps to this device's path.
    QMap<QString, QString> containers;
    for (const QSharedPointer<DeviceInfo> &luks : luksAndLvmCrypts) {
        for (const QSharedPointer<DeviceInfo> &opened : luksAndLvmCrypts) {
            if (opened->pkname == luks->kname) {
                containers.insert(opened->path, luks->path);
                break;
            }
        }
    }
    return containers;
}

// The physical volumes of each group: those inside a LUKS container by the
// container's partition, the others when they lie on a system disk.
void collectPhysicalVolumes(const QStringList &vgNames, const QMap<QString, QString> &pvToVg,
                            const QMap<QString, QString> &containers, const QStringList &systemDisks,
                            QMap<QString, SVGInfo> &vgs)
{
    for (const QString &group : vgNames) {
        for (auto it = pvToVg.begin(); it != pvToVg.end(); ++it) {
            if (it.value() != group)
                continue;
            const QString &pv = it.key();
            // A PV inside a LUKS container is recorded by the container's partition path. If the
            // container has no entry, value() appends an empty string.
            if (pv.startsWith(QLatin1String("/dev/mapper/luks_crypt"))) {
                vgs[group].name = group;
                vgs[group].pv.append(containers.value(pv));
                continue;
            }
            // Any other PV is kept only if it lies on a system disk. A group entry is created only
            // when at least one PV qualifies.
            for (const QString &disk : systemDisks) {
                if (Device::isOnDevice(pv, QStringLiteral("/dev/") + disk)) {
                    vgs[group].name = group;
                    vgs[group].pv.append(pv);
                    break;
                }
            }
        }
    }
}

// The logical volumes that the device list shows for each group.
void collectLogicalVolumes(const QStringList &vgNames, const DeviceInfoList &lvms, QMap<QString, SVGInfo> &vgs,
                           QMap<QString, SLVInfo> &lvs)
{
    for (const QString &group : vgNames) {
        for (const QSharedPointer<DeviceInfo> &volume : lvms) {
            if (!Device::isVolumeOfGroup(volume->name, group))
                continue;
            vgs[group].name = group;
            // The group size grows by each of its logical volumes, in whole MiB.
            vgs[group].size = addMiB(vgs[group].size, static_cast<qint64>(volume->size));
            SLVInfo &lv = lvs[volume->name];
            // An unlabelled swap volume gets the label "SWAP".
            lv.label = volume->label.isEmpty() && volume->fsType == QLatin1String("swap") ? QStringLiteral("SWAP")
                                                                                           : volume->label;
            lv.size = toMiB(static_cast<qint64>(volume->size));
            lv.mountPoint = volume->mountPoint;
            lv.filesystem = volume->fsType;
            lv.isValid = true;
            lv.vg = group;
        }
    }
}

} // namespace

bool Device::exportPartitionInfoByLsblk(const QString &filePath, const QStringList &devices, QString &err)
{
    QJsonArray disks;
    // The flags give JSON output, all columns and sizes in bytes. Getting no disk back after
    // filtering fails the export.
    if (!Utils::getLsblkJsonReturn({QStringLiteral("-JOb")}, disks, err)) {
        qWarning() << "exportPartitionInfoByLsblk, getLsblkJsonReturn err : " << err;
        return false;
    }
    if (Utils::filterDiskArray(disks) == 0) {
        qWarning() << "exportPartitionInfoByLsblk, filterDevice failed";
        return false;
    }
    err.clear();

    DeviceInfoList diskList, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms;
    classifyDevices(diskList, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms);
    const QMap<QString, QString> containers = cryptContainers(luksAndLvmCrypts);
    QStringList vgNames;
    if (!getVGNames(vgNames)) {
        qCritical() << "exportPartitionInfoByLsblk getVGNames failed";
        return false;
    }
    QMap<QString, QString> pvToVg;
    if (!getPvDisplay(pvToVg)) {
        qCritical() << "exportPartitionInfoByLsblk getPvDisplay failed";
        return false;
    }
    // Read afresh on every call, unlike the static list in filterFstabDisks.
    const QStringList systemDisks = getSystemDiskNames(SysRoot::path(QStringLiteral("/etc/fstab")));

    QMap<QString, SVGInfo> vgs;
    QMap<QString, SLVInfo> lvs;
    collectPhysicalVolumes(vgNames, pvToVg, containers, systemDisks, vgs);
    // Logical volumes are taken from the device list only when there are LUKS or crypt LVM
    // devices. Otherwise they come from the lsblk children through collectLvmInfo.
    if (!luksAndLvmCrypts.isEmpty())
        collectLogicalVolumes(vgNames, lvms, vgs, lvs);

    QMap<QString, QList<SPartitionInfo>> partitions;
    // Per disk the order is: build the partition from lsblk, add LVM sizes, mark PVs, then read
    // fdisk sectors before parted types, since the extended size needs the sectors. A failure on
    // any disk aborts the whole export with err set.
    for (const QJsonValue &diskValue : std::as_const(disks)) {
        const QJsonObject disk = diskValue.toObject();
        const QString diskPath = disk.value(QLatin1String("path")).toString();
        const qint64 diskSizeMiB = toMiB(jsonInt64(disk.value(QLatin1String("size"))));
        QList<SPartitionInfo> list;
        const QJsonArray children = disk.value(QLatin1String("children")).toArray();
        for (const QJsonValue &childValue : children) {
            const QJsonObject child = childValue.toObject();
            SPartitionInfo partition = getPartitionFromLsblkJson(diskPath, child);
            partition.deviceSize = diskSizeMiB;
            collectLvmInfo(child, vgs, lvs);
            markLvmPv(vgs, partition);
            list.append(partition);
        }
        if (!updatePartStartEndPoint(diskPath, list)) {
            err = QStringLiteral("exportPartitionInfoByLsblk updatePartStartEndPoint failed !");
            qWarning() << "exportPartitionInfoByLsblk, updatePartStartEndPoint failed";
            return false;
        }
        if (!updatePartType(diskPath, list)) {
            err = QStringLiteral("exportPartitionInfoByLsblk updatePartType failed !");
            qWarning() << "exportPartitionInfoByLsblk, updatePartType failed";
            return false;
        }
        partitions.insert(diskPath, list);
    }

    QMap<SVGInfo, QList<SLVInfo>> vgLvMap;
    // Runs over all disks before filtering, so the group and volume map is built from every disk,
    // while only the kept disks' partitions are written.
    organizeLvmInfo(partitions, vgs, lvs, vgLvMap);

    // With no devices given, only disks named in fstab stay. Otherwise only disks whose exact path
    // is listed, e.g. "/dev/sda", stay.
    if (devices.isEmpty()) {
        filterFstabDisks(partitions);
    } else {
        for (auto it = partitions.begin(); it != partitions.end();)
            it = devices.contains(it.key()) ? std::next(it) : partitions.erase(it);
    }
    return writePartitionTableJson(filePath, partitions, vgLvMap);
}
