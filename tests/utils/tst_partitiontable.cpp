// The partition-table queries and the export of partitions, volume groups
// and logical volumes, on machines served by fake lsblk, fdisk, parted and
// LVM tools. The exports are compared with golden files, identifiers
// numbered in the order they are made.
//
// The system disks of /etc/fstab are read once per process, so every
// machine here keeps its system volumes on sda with the UUIDs of the one
// fstab below.

#include "device.h"
#include "devicefixtures.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace DeviceFixtures;

namespace {

// The only fstab serve writes; whichever of root, /boot and /home a fixture has carries the
// matching UUID from these lines.
const QByteArray Fstab = "UUID=uuid-root / ext4 defaults 0 1\n"
                         "UUID=uuid-boot /boot ext4 defaults 0 2\n"
                         "UUID=uuid-home /home ext4 defaults 0 2\n";

// Reset to 0 by init before each test, so the first identifier of every test is {id-1}.
int nextId = 0;

// Pre-increments, so identifiers run {id-1}, {id-2}, … in the order Device requests them; the
// golden files record that order.
QString numberedId()
{
    return QStringLiteral("{id-%1}").arg(++nextId);
}

// One machine: the device list (lsblk pairs), lsblk's JSON tree, fdisk's
// listing of all disks, parted's table per disk and the LVM tools.
struct Export
{
    // The lsblk pairs, dmsetup dependencies and mapper links given to install; the remaining
    // fields are registered directly as tool output by serve.
    Machine machine;
    QByteArray lsblkJson;
    QByteArray fdisk;
    // Disk path and its parted output; serve registers each as "parted <disk> print".
    QList<QPair<QString, QByteArray>> parted;
    QByteArray vgdisplay;
    QByteArray pvdisplay;
    // Group name and the vgdisplay output for that group alone, registered as a separate vgdisplay
    // case whose argument is the name.
    QList<QPair<QString, QByteArray>> peSizes;
};

// A part entry whose name and kernel name are the same and whose parent is the given disk.
QByteArray part(const QString &name, const QString &disk, const QString &majMin, const Values &values)
{
    return device(name, name, QStringLiteral("part"), majMin, disk, values);
}

// A disk entry with no parent, a byte size given as text and a fixed model.
QByteArray diskLine(const QString &name, const QString &majMin, const QString &size)
{
    return device(name, name, QStringLiteral("disk"), majMin, QString(), {{"SIZE", size}, {"MODEL", "Disk"}});
}

// Shared by plainDisks and lvmOnLuks for sda: EFI, root and swap in a gpt table.
const QByteArray GptParted = "Model: ATA Disk (scsi)\n"
                             "Partition Table: gpt\n\n"
                             "Number  Start   End     Size    File system     Name  Flags\n"
                             " 1      1049kB  538MB   537MB   fat32                 boot, esp\n"
                             " 2      538MB   108GB   107GB   ext4\n"
                             " 3      108GB   116GB   8590MB  linux-swap(v1)        swap\n";

// sda: EFI, root and swap; sdb: one data partition on a disk that holds no
// system volume; a DVD drive and a tiny disk that the export leaves out.
Export plainDisks()
{
    Export e;
    e.machine.lsblk = diskLine("sda", "8:0", "512110190592")
        + part("sda1", "sda", "8:1", {{"FSTYPE", "vfat"}, {"UUID", "7A3C"}, {"SIZE", "536870912"},
                                      {"MOUNTPOINT", "/boot/efi"}})
        + part("sda2", "sda", "8:2", {{"FSTYPE", "ext4"}, {"UUID", "uuid-root"}, {"SIZE", "107374182400"},
                                      {"MOUNTPOINT", "/"}})
        + part("sda3", "sda", "8:3", {{"FSTYPE", "swap"}, {"UUID", "uuid-swap"}, {"SIZE", "8589934592"}})
        + diskLine("sdb", "8:16", "1000204886016")
        + part("sdb1", "sdb", "8:17", {{"FSTYPE", "ext4"}, {"UUID", "uuid-data"}, {"SIZE", "1000203837440"},
                                       {"MOUNTPOINT", "/data"}});
    // The JSON tree gives sizes as numbers where the lsblk pairs give text, and each partition
    // carries logical and physical sector sizes, 512 and 4096 on sda, 512 on sdb.
    e.lsblkJson = R"({"blockdevices": [
      {"name": "sda", "path": "/dev/sda", "type": "disk", "size": 512110190592, "fstype": null,
       "log-sec": 512, "phy-sec": 4096, "children": [
        {"name": "sda1", "path": "/dev/sda1", "type": "part", "size": 536870912, "fstype": "vfat",
         "label": "EFI", "mountpoint": "/boot/efi", "log-sec": 512, "phy-sec": 4096},
        {"name": "sda2", "path": "/dev/sda2", "type": "part", "size": 107374182400, "fstype": "ext4",
         "label": null, "mountpoint": "/", "log-sec": 512, "phy-sec": 4096},
        {"name": "sda3", "path": "/dev/sda3", "type": "part", "size": 8589934592, "fstype": "swap",
         "label": null, "mountpoint": "[SWAP]", "log-sec": 512, "phy-sec": 4096}]},
      {"name": "sdb", "path": "/dev/sdb", "type": "disk", "size": 1000204886016, "log-sec": 512, "phy-sec": 512,
       "children": [
        {"name": "sdb1", "path": "/dev/sdb1", "type": "part", "size": 1000203837440, "fstype": "ext4",
         "label": "data", "mountpoint": "/data", "log-sec": 512, "phy-sec": 512}]},
      {"name": "sr0", "path": "/dev/sr0", "type": "rom", "size": 1073741312},
      {"name": "sdz", "path": "/dev/sdz", "type": "disk", "size": 1048576}
    ]})";
    // fdisk rows supply start and end sectors: sda1 runs 2048 to 1050623, that is 1048576 sectors
    // of 512 bytes, which is its 536870912-byte size.
    e.fdisk = "Disk /dev/sda: 476.94 GiB, 512110190592 bytes, 1000215216 sectors\n"
              "Disklabel type: gpt\n\n"
              "Device         Start       End Type\n"
              "/dev/sda1       2048   1050623 EFI System\n"
              "/dev/sda2    1050624 210765823 Linux filesystem\n"
              "/dev/sda3  210765824 227543039 Linux swap\n\n"
              "Disk /dev/sdb: 931.51 GiB, 1000204886016 bytes, 1953525168 sectors\n\n"
              "Device     Start        End Type\n"
              "/dev/sdb1   2048 1953523711 Linux filesystem\n";
    // Only sda and sdb have parted output; the rom drive and the tiny disk have none.
    e.parted = {{"/dev/sda", GptParted},
                {"/dev/sdb", "Partition Table: gpt\n\nNumber  Start   End     Size    File system  Name  Flags\n"
                             " 1      1049kB  1000GB  1000GB  ext4\n"}};
    return e;
}

// Like device, with a PATH under /dev/mapper appended to the given values.
QByteArray mapped(const QString &name, const QString &kname, const QString &type, const QString &majMin,
                  const QString &pkname, const Values &values)
{
    Values all = values;
    all.append({"PATH", "/dev/mapper/" + name});
    return device(name, kname, type, majMin, pkname, all);
}

// sda: EFI, /boot and a LUKS partition whose container holds the group vg
// with root and an unlabelled swap volume.
Export lvmOnLuks()
{
    Export e;
    e.machine.lsblk = diskLine("sda", "8:0", "512110190592")
        + part("sda1", "sda", "8:1", {{"FSTYPE", "vfat"}, {"UUID", "7A3C"}, {"SIZE", "536870912"},
                                      {"MOUNTPOINT", "/boot/efi"}})
        + part("sda2", "sda", "8:2", {{"FSTYPE", "ext4"}, {"UUID", "uuid-boot"}, {"SIZE", "1073741824"},
                                      {"MOUNTPOINT", "/boot"}})
        + part("sda3", "sda", "8:3", {{"FSTYPE", "crypto_LUKS"}, {"UUID", "luks-uuid"}, {"SIZE", "510498848768"}})
        + mapped("luks_crypt0", "dm-0", "crypt", "254:0", "sda3",
                 {{"FSTYPE", "LVM2_member"}, {"UUID", "pv-uuid"}, {"SIZE", "510482071552"}})
        + mapped("vg-swap", "dm-2", "lvm", "254:2", "dm-0",
                 {{"FSTYPE", "swap"}, {"UUID", "uuid-swap"}, {"SIZE", "8589934592"}, {"MOUNTPOINT", "[SWAP]"}})
        + mapped("vg-root", "dm-1", "lvm", "254:1", "dm-0",
                 {{"FSTYPE", "ext4"}, {"UUID", "uuid-root"}, {"SIZE", "501892136960"}, {"MOUNTPOINT", "/"},
                  {"LABEL", "Root"}});
    // Both logical volumes depend on dm-0 and the container on sda3, forming the chain sda3,
    // luks_crypt0, then vg-root and vg-swap.
    e.machine.dmsetup = "vg-swap: 1 dependencies\t: (dm-0)\nvg-root: 1 dependencies\t: (dm-0)\n"
                        "luks_crypt0: 1 dependencies\t: (sda3)\n";
    // Each mapper name against the kernel name the lsblk pairs give it.
    e.machine.mapperLinks = {{"luks_crypt0", "dm-0"}, {"vg-root", "dm-1"}, {"vg-swap", "dm-2"}};
    e.lsblkJson = R"({"blockdevices": [
      {"name": "sda", "path": "/dev/sda", "type": "disk", "size": 512110190592, "children": [
        {"name": "sda1", "path": "/dev/sda1", "type": "part", "size": 536870912, "fstype": "vfat",
         "label": null, "mountpoint": "/boot/efi", "log-sec": 512, "phy-sec": 4096},
        {"name": "sda2", "path": "/dev/sda2", "type": "part", "size": 1073741824, "fstype": "ext4",
         "label": null, "mountpoint": "/boot", "log-sec": 512, "phy-sec": 4096},
        {"name": "sda3", "path": "/dev/sda3", "type": "part", "size": 510498848768, "fstype": "crypto_LUKS",
         "label": null, "mountpoint": null, "log-sec": 512, "phy-sec": 4096, "children": [
          {"name": "luks_crypt0", "path": "/dev/mapper/luks_crypt0", "type": "crypt", "size": 510482071552,
           "fstype": "LVM2_member", "children": [
            {"name": "vg-root", "path": "/dev/mapper/vg-root", "type": "lvm", "size": 501892136960,
             "fstype": "ext4", "label": "Root", "mountpoint": "/"},
            {"name": "vg-swap", "path": "/dev/mapper/vg-swap", "type": "lvm", "size": 8589934592,
             "fstype": "swap", "label": null, "mountpoint": "[SWAP]"}]}]}]}
    ]})";
    // Partition rows only, with no Disk header line.
    e.fdisk = "Device         Start        End Type\n"
              "/dev/sda1       2048    1050623 EFI System\n"
              "/dev/sda2    1050624    3147775 Linux filesystem\n"
              "/dev/sda3    3147776 1000214527 Linux filesystem\n";
    e.parted = {{"/dev/sda", GptParted}};
    // One group, vg, whose single physical volume is the container's mapper path; its PE size
    // comes from the per-group vgdisplay case.
    e.vgdisplay = "  vg:r/w:772:-1:0:2:2:-1:0:1:1:498514944:4096:121707:121707:0:vg-uuid\n";
    e.pvdisplay = "  /dev/mapper/luks_crypt0:vg:997015552:-1:8:8:-1:4096:121707:0:121707:pv-uuid\n";
    e.peSizes = {{"vg", "  PE Size               4.00 MiB\n"}};
    return e;
}

// sda: /boot and two physical volumes, of the groups vg (root, and free
// space) and vg0 (data and swap); sdaa, no system disk, holds the group
// other.
Export twoGroupsVgAndVg0()
{
    // sdaa starts with sda's name, so this fixture holds a disk whose name extends another disk's
    // name.
    Export e;
    e.machine.lsblk = diskLine("sda", "8:0", "512110190592")
        + part("sda1", "sda", "8:1", {{"FSTYPE", "ext4"}, {"UUID", "uuid-boot"}, {"SIZE", "1073741824"},
                                      {"MOUNTPOINT", "/boot"}})
        + part("sda2", "sda", "8:2", {{"FSTYPE", "LVM2_member"}, {"UUID", "pv-vg"}, {"SIZE", "53687091200"}})
        + part("sda3", "sda", "8:3", {{"FSTYPE", "LVM2_member"}, {"UUID", "pv-vg0"}, {"SIZE", "21474836480"}})
        + mapped("vg-root", "dm-0", "lvm", "254:0", "sda2",
                 {{"FSTYPE", "ext4"}, {"UUID", "uuid-root"}, {"SIZE", "42949672960"}, {"MOUNTPOINT", "/"}})
        + mapped("vg0-data", "dm-1", "lvm", "254:1", "sda3",
                 {{"FSTYPE", "xfs"}, {"UUID", "uuid-home"}, {"SIZE", "17179869184"}, {"MOUNTPOINT", "/home"}})
        + mapped("vg0-swap", "dm-2", "lvm", "254:2", "sda3", {{"FSTYPE", "swap"}, {"SIZE", "4294967296"}})
        + diskLine("sdaa", "65:160", "1000204886016")
        + part("sdaa1", "sdaa", "65:161", {{"FSTYPE", "LVM2_member"}, {"UUID", "pv-other"}, {"SIZE", "1000203837440"}})
        + mapped("other-lv", "dm-3", "lvm", "254:3", "sdaa1", {{"FSTYPE", "ext4"}, {"SIZE", "1000203837440"}});
    // Each logical volume depends directly on its physical volume partition; no crypt layer.
    e.machine.dmsetup = "vg-root: 1 dependencies\t: (sda2)\nvg0-data: 1 dependencies\t: (sda3)\n"
                        "vg0-swap: 1 dependencies\t: (sda3)\nother-lv: 1 dependencies\t: (sdaa1)\n";
    e.machine.mapperLinks = {{"vg-root", "dm-0"}, {"vg0-data", "dm-1"}, {"vg0-swap", "dm-2"}, {"other-lv", "dm-3"}};
    e.lsblkJson = R"({"blockdevices": [
      {"name": "sda", "path": "/dev/sda", "type": "disk", "size": 512110190592, "children": [
        {"name": "sda1", "path": "/dev/sda1", "type": "part", "size": 1073741824, "fstype": "ext4",
         "label": "boot", "mountpoint": "/boot", "log-sec": 512, "phy-sec": 512},
        {"name": "sda2", "path": "/dev/sda2", "type": "part", "size": 53687091200, "fstype": "LVM2_member",
         "mountpoint": null, "log-sec": 512, "phy-sec": 512, "children": [
          {"name": "vg-root", "type": "lvm", "size": 42949672960, "fstype": "ext4", "mountpoint": "/"}]},
        {"name": "sda3", "path": "/dev/sda3", "type": "part", "size": 21474836480, "fstype": "LVM2_member",
         "mountpoint": null, "log-sec": 512, "phy-sec": 512, "children": [
          {"name": "vg0-data", "type": "lvm", "size": 17179869184, "fstype": "xfs", "mountpoint": "/home"},
          {"name": "vg0-swap", "type": "lvm", "size": 4294967296, "fstype": "swap", "mountpoint": "[SWAP]"}]}]},
      {"name": "sdaa", "path": "/dev/sdaa", "type": "disk", "size": 1000204886016, "children": [
        {"name": "sdaa1", "path": "/dev/sdaa1", "type": "part", "size": 1000203837440, "fstype": "LVM2_member",
         "log-sec": 512, "phy-sec": 512, "children": [
          {"name": "other-lv", "type": "lvm", "size": 1000203837440, "fstype": "ext4", "mountpoint": null}]}]}
    ]})";
    // Two Device header lines, one per disk, and no Disk lines.
    e.fdisk = "Device         Start        End Type\n"
              "/dev/sda1       2048    2099199 Linux filesystem\n"
              "/dev/sda2    2099200  106956799 Linux LVM\n"
              "/dev/sda3  106956800  148899839 Linux LVM\n"
              "Device      Start        End Type\n"
              "/dev/sdaa1   2048 1953523711 Linux LVM\n";
    // Each disk's parted output holds only the table type, no partition rows.
    e.parted = {{"/dev/sda", "Partition Table: gpt\n"}, {"/dev/sdaa", "Partition Table: gpt\n"}};
    // Three groups, one per line; the pvdisplay lines tie sda2 to vg, sda3 to vg0 and sdaa1 to
    // other.
    e.vgdisplay = "  vg:r/w:772:-1:0:1:1:-1:0:1:1:52424704:4096:12799:12799:0:vg-uuid\n"
                  "  vg0:r/w:772:-1:0:2:2:-1:0:1:1:20967424:4096:5119:5119:0:vg0-uuid\n"
                  "  other:r/w:772:-1:0:1:1:-1:0:1:1:1:4096:1:1:0:other-uuid\n";
    e.pvdisplay = "  /dev/sda2:vg:104857600:-1:8:8:-1:4096:12799:0:12799:pv-vg\n"
                  "  /dev/sda3:vg0:41943040:-1:8:8:-1:4096:5119:0:5119:pv-vg0\n"
                  "  /dev/sdaa1:other:1953521664:-1:8:8:-1:4096:238467:0:238467:pv-other\n";
    e.peSizes = {{"vg", "  PE Size               4.00 MiB\n"}, {"vg0", "  PE Size               4.00 MiB\n"},
                 {"other", "  PE Size               4.00 MiB\n"}};
    return e;
}

// An MS-DOS table on sda: a primary root, an extended partition and a
// logical /home inside it.
Export extendedPartition()
{
    Export e;
    // The extended partition sda2 has only a 1024-byte size and no filesystem or UUID in the
    // pairs.
    e.machine.lsblk = diskLine("sda", "8:0", "500107862016")
        + part("sda1", "sda", "8:1", {{"FSTYPE", "ext4"}, {"UUID", "uuid-root"}, {"SIZE", "107374182400"},
                                      {"MOUNTPOINT", "/"}})
        + part("sda2", "sda", "8:2", {{"SIZE", "1024"}})
        + part("sda5", "sda", "8:5", {{"FSTYPE", "ext4"}, {"UUID", "uuid-home"}, {"SIZE", "392730017792"},
                                      {"MOUNTPOINT", "/home"}});
    e.lsblkJson = R"({"blockdevices": [
      {"name": "sda", "path": "/dev/sda", "type": "disk", "size": 500107862016, "children": [
        {"name": "sda1", "path": "/dev/sda1", "type": "part", "size": 107374182400, "fstype": "ext4",
         "label": null, "mountpoint": "/", "log-sec": 512, "phy-sec": 512},
        {"name": "sda2", "path": "/dev/sda2", "type": "part", "size": 1024, "fstype": null,
         "label": null, "mountpoint": null, "log-sec": 512, "phy-sec": 512},
        {"name": "sda5", "path": "/dev/sda5", "type": "part", "size": 392730017792, "fstype": "ext4",
         "label": "home", "mountpoint": "/home", "log-sec": 512, "phy-sec": 512}]}
    ]})";
    // sda5's sectors lie inside sda2's range, as a logical partition lies inside its extended one.
    e.fdisk = "Disk /dev/sda: 465.76 GiB, 500107862016 bytes, 976773168 sectors\n"
              "Device         Start       End Type\n"
              "/dev/sda1       2048 209717247 Linux\n"
              "/dev/sda2  209717248 976771071 Extended\n"
              "/dev/sda5  209719296 976771071 Linux\n";
    // The Type column gives primary, extended and logical, which partitionKindsFromParted maps to
    // partType 2, 1 and 0.
    e.parted = {{"/dev/sda", "Partition Table: msdos\n\n"
                             "Number  Start   End    Size   Type      File system  Flags\n"
                             " 1      1049kB  107GB  107GB  primary   ext4         boot\n"
                             " 2      107GB   500GB  393GB  extended\n"
                             " 5      107GB   500GB  393GB  logical   ext4\n"}};
    return e;
}

// Installs the machine, writes the shared fstab, then adds each tool's output under the argument
// pattern the export calls it with. Cases already on scene.tools before this call stay ahead of
// the ones added here.
void serve(const Export &e, Scene &scene)
{
    install(e.machine, scene.tools, scene.tree);
    scene.tree.write(QStringLiteral("/etc/fstab"), Fstab);
    scene.tools.add(QStringLiteral("lsblk"), QStringLiteral("-JOb"), e.lsblkJson);
    scene.tools.add(QStringLiteral("fdisk"), QStringLiteral("-l -o Device,Start,End,Type"), e.fdisk);
    for (const auto &table : e.parted)
        scene.tools.add(QStringLiteral("parted"), table.first + QStringLiteral(" print"), table.second);
    scene.tools.add(QStringLiteral("vgdisplay"), QStringLiteral("-c"), e.vgdisplay);
    scene.tools.add(QStringLiteral("pvdisplay"), QStringLiteral("-c"), e.pvdisplay);
    for (const auto &group : e.peSizes)
        scene.tools.add(QStringLiteral("vgdisplay"), group.first, group.second);
}

// An unreadable file and text that is not a JSON array both give an empty array, so a missing
// golden file compares as empty.
QJsonArray readArray(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonArray();
    return QJsonDocument::fromJson(file.readAll()).array();
}

// Bare sda records: the number is the path without "/dev/sda", e.g. "/dev/sda10" gives 10; the
// removal works on a copy because path is const. Each has partType 2 and 512-byte sectors, other
// fields at their defaults.
QList<SPartitionInfo> sdaPartitions(const QStringList &paths)
{
    QList<SPartitionInfo> partitions;
    for (const QString &path : paths) {
        SPartitionInfo partition;
        partition.path = path;
        partition.partNumber = QString(path).remove(QStringLiteral("/dev/sda")).toInt();
        partition.partType = 2;
        partition.sectorSize = 512;
        partitions.append(partition);
    }
    return partitions;
}

} // namespace

class TestPartitionTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void exportMatchesGoldenFile_data();
    void exportMatchesGoldenFile();
    void exportOfAChosenDisk();
    void exportFailures_data();
    void exportFailures();
    void sectorsFromFdisk();
    void partitionKindsFromParted();
    void partitionRecordFromLsblkJson_data();
    void partitionRecordFromLsblkJson();
};

// Installs numberedId with the counter at 0, so each test's identifiers start at {id-1}.
void TestPartitionTable::init()
{
    nextId = 0;
    Device::setIdentifierMaker(numberedId);
}

void TestPartitionTable::cleanup()
{
    // Clears the maker after every test, so no test inherits numberedId.
    Device::setIdentifierMaker(nullptr);
}

// machine indexes the array built in exportMatchesGoldenFile, so the rows here and the order of
// that array must agree.
void TestPartitionTable::exportMatchesGoldenFile_data()
{
    QTest::addColumn<QString>("golden");
    QTest::addColumn<int>("machine");

    QTest::newRow("plain disk") << "partitiontable-plain.json" << 0;
    QTest::newRow("lvm on luks") << "partitiontable-lvm-on-luks.json" << 1;
    QTest::newRow("groups vg and vg0") << "partitiontable-vg-vg0.json" << 2;
    QTest::newRow("extended partition") << "partitiontable-extended.json" << 3;
}

void TestPartitionTable::exportMatchesGoldenFile()
{
    QFETCH(QString, golden);
    QFETCH(int, machine);
    // Index order must match the machine column of exportMatchesGoldenFile_data.
    const Export machines[] = {plainDisks(), lvmOnLuks(), twoGroupsVgAndVg0(), extendedPartition()};
    Scene scene;
    serve(machines[machine], scene);
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("table.json"));

    // err starts non-empty, so the next check shows a successful export clears it.
    QString err = QStringLiteral("stale");
    // An empty disk list is passed here; exportOfAChosenDisk passes one disk instead.
    QVERIFY(Device::exportPartitionInfoByLsblk(file, {}, err));
    QCOMPARE(err, QString());

    const QString goldenPath = QStringLiteral(YRA_GOLDEN_DIR "/") + golden;
    // With YRA_WRITE_GOLDEN set, this run's export becomes the golden file, and the comparison
    // below then passes. The old file is removed first because QFile::copy does not overwrite an
    // existing file.
    if (qEnvironmentVariableIsSet("YRA_WRITE_GOLDEN")) {
        QFile::remove(goldenPath);
        QVERIFY(QFile::copy(file, goldenPath));
    }
    const QJsonArray actual = readArray(file);
    // On a mismatch the actual export is printed indented before the comparison fails, so it can
    // be inspected or copied.
    if (actual != readArray(goldenPath))
        qInfo().noquote() << QJsonDocument(actual).toJson(QJsonDocument::Indented);
    QCOMPARE(actual, readArray(goldenPath));
    // Nothing destructive is run while exporting.
    QVERIFY(scene.tools.calls(QStringLiteral("lvremove")).isEmpty());
    QVERIFY(scene.tools.calls(QStringLiteral("vgremove")).isEmpty());
}

// Naming /dev/sdb exports only sdb's one partition; its endPoint is the end sector of fdisk's sdb1
// row.
void TestPartitionTable::exportOfAChosenDisk()
{
    Scene scene;
    serve(plainDisks(), scene);
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("table.json"));

    QString err;
    QVERIFY(Device::exportPartitionInfoByLsblk(file, {QStringLiteral("/dev/sdb")}, err));
    const QJsonArray objects = readArray(file);
    QCOMPARE(objects.size(), 1);
    QCOMPARE(objects.at(0)[QStringLiteral("device")].toString(), QStringLiteral("/dev/sdb"));
    QCOMPARE(objects.at(0)[QStringLiteral("endPoint")].toInteger(), qint64(1953523711));
}

// Each row makes one tool exit with code 1 and stderr "lsblk: broken" for the given pattern, "*"
// being used for fdisk and parted. err is what the export must return and log the message expected
// at level. Only the lsblk row carries the tool's stderr into err; the vgdisplay and pvdisplay
// rows expect err empty.
void TestPartitionTable::exportFailures_data()
{
    QTest::addColumn<QString>("failingTool");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QtMsgType>("level");
    QTest::addColumn<QString>("log");

    QTest::newRow("lsblk") << "lsblk" << "-JOb" << "getLsblkJsonReturn error: lsblk: broken\n" << QtWarningMsg
                           << "^exportPartitionInfoByLsblk, getLsblkJsonReturn err";
    QTest::newRow("vgdisplay") << "vgdisplay" << "-c" << "" << QtCriticalMsg
                               << "^exportPartitionInfoByLsblk getVGNames failed";
    QTest::newRow("pvdisplay") << "pvdisplay" << "-c" << "" << QtCriticalMsg
                               << "^exportPartitionInfoByLsblk getPvDisplay failed";
    QTest::newRow("fdisk") << "fdisk" << "*" << "exportPartitionInfoByLsblk updatePartStartEndPoint failed !"
                           << QtWarningMsg << "^exportPartitionInfoByLsblk, updatePartStartEndPoint failed";
    QTest::newRow("parted") << "parted" << "*" << "exportPartitionInfoByLsblk updatePartType failed !"
                            << QtWarningMsg << "^exportPartitionInfoByLsblk, updatePartType failed";
}

void TestPartitionTable::exportFailures()
{
    QFETCH(QString, failingTool);
    QFETCH(QString, pattern);
    QFETCH(QString, log);
    Scene scene;
    // The failing case comes first, so it wins over the machine's.
    scene.tools.add(failingTool, pattern, {}, 1, "lsblk: broken\n");
    serve(plainDisks(), scene);
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("table.json"));

    QFETCH(QtMsgType, level);
    // The pattern is a regular expression anchored at the start, so only the message's beginning
    // must match.
    QTest::ignoreMessage(level, QRegularExpression(log));
    QString err;
    QVERIFY(!Device::exportPartitionInfoByLsblk(file, {}, err));
    QTEST(err, "err");
    // After any of these failures no output file exists.
    QVERIFY(!QFile::exists(file));
}

// The listing has sdb before sda and sda10 before sda1, so rows must be matched by the whole path:
// sda1 gets 2048 to 4095 and the EFI flag, not sda10's values. sda2's bad start "x7" gives one
// warning and leaves start at 0 while the end is still read; sda4 has no row and keeps 0.
void TestPartitionTable::sectorsFromFdisk()
{
    FakeTools tools;
    tools.add(QStringLiteral("fdisk"), QStringLiteral("-l -o Device,Start,End,Type"),
              "Disk /dev/sdb: 1 TiB\n"
              "/dev/sdb1   2048   4095 Linux filesystem\n"
              "Disk /dev/sda: 1 TiB\n"
              "/dev/sda1    2048    4095 EFI System\n"
              "/dev/sda10   4096    8191 Linux filesystem\n"
              "/dev/sda2    x7     9999 Linux filesystem\n"
              "/dev/sda3    10000\n");
    QList<SPartitionInfo> partitions = sdaPartitions({"/dev/sda10", "/dev/sda1", "/dev/sda2", "/dev/sda3", "/dev/sda4"});
    // sda3's end is preset so the check can show its short row leaves it unchanged.
    partitions[3].endPoint = 77;

    QTest::ignoreMessage(QtWarningMsg, "set startPoint failed: x7 to toLongLong failed.");
    // Returns true although one row failed to parse.
    QVERIFY(Device::updatePartStartEndPoint(QStringLiteral("/dev/sda"), partitions));
    QCOMPARE(partitions[0].startPoint, qint64(4096));
    QCOMPARE(partitions[0].endPoint, qint64(8191));
    QVERIFY(!partitions[0].isEfi);
    QCOMPARE(partitions[1].startPoint, qint64(2048));
    QCOMPARE(partitions[1].endPoint, qint64(4095));
    QVERIFY(partitions[1].isEfi);
    QCOMPARE(partitions[2].startPoint, qint64(0));
    QCOMPARE(partitions[2].endPoint, qint64(9999));
    // Without a blank after the end column the end stays.
    QCOMPARE(partitions[3].startPoint, qint64(0));
    QCOMPARE(partitions[3].endPoint, qint64(77));
    QCOMPARE(partitions[4].startPoint, qint64(0));
}

// Rows are matched by their Number column; the row numbered "x" matches nothing, so sda6 keeps its
// preset -1.
void TestPartitionTable::partitionKindsFromParted()
{
    FakeTools tools;
    tools.add(QStringLiteral("parted"), QStringLiteral("/dev/sda print"),
              "Number  Start   End    Size   Type      File system  Flags\n"
              " 1      1049kB  107GB  107GB  primary   ext4         boot\n"
              " 2      107GB   500GB  393GB  extended\n"
              " 5      107GB   500GB  393GB  logical   ext4\n"
              " x      107GB   500GB  393GB  logical   ext4\n");
    QList<SPartitionInfo> partitions = sdaPartitions({"/dev/sda1", "/dev/sda2", "/dev/sda5", "/dev/sda6"});
    partitions[1].startPoint = 2048;
    // Only the extended partition gets start and end sectors, from which updatePartType derives
    // its size: 2048 + 3 × 2048 − 1 = 8191.
    partitions[1].endPoint = 2048 + 3 * 2048 - 1;
    partitions[3].partType = -1;

    QVERIFY(Device::updatePartType(QStringLiteral("/dev/sda"), partitions));
    QCOMPARE(partitions[0].partType, 2);
    QCOMPARE(partitions[1].partType, 1);
    // 6144 sectors of 512 bytes, first and last included.
    QCOMPARE(partitions[1].size, qint64(3));
    QCOMPARE(partitions[2].partType, 0);
    QCOMPARE(partitions[3].partType, -1);
    // parted runs once, with the disk and "print" as separate arguments.
    QCOMPARE(tools.calls(QStringLiteral("parted")), (QList<QStringList>{{"/dev/sda", "print"}}));

    partitions[1].sectorSize = 2 * 1048576;
    QVERIFY(Device::updatePartType(QStringLiteral("/dev/sda"), partitions));
    QCOMPARE(partitions[1].size, qint64(0));
}

// The number is read after the disk path: sda3 gives 3, nvme0n1p2 and mmcblk0p1 skip the "p"
// separator and give 2 and 1, and a path not under the disk gives 0.
void TestPartitionTable::partitionRecordFromLsblkJson_data()
{
    QTest::addColumn<QString>("disk");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("number");

    QTest::newRow("sda3") << "/dev/sda" << "/dev/sda3" << 3;
    QTest::newRow("nvme") << "/dev/nvme0n1" << "/dev/nvme0n1p2" << 2;
    QTest::newRow("mmc") << "/dev/mmcblk0" << "/dev/mmcblk0p1" << 1;
    QTest::newRow("not on the disk") << "/dev/sda" << "/dev/dm-3" << 0;
}

void TestPartitionTable::partitionRecordFromLsblkJson()
{
    QFETCH(QString, disk);
    QFETCH(QString, path);
    // The size is byte text: 3221225472 bytes / 1048576 = 3072, the MiB value checked below.
    const QJsonObject object{{"path", path}, {"size", "3221225472"}, {"fstype", "ext4"}, {"label", "L"},
                             {"mountpoint", "/x"}, {"log-sec", 512}, {"phy-sec", 4096}};
    const SPartitionInfo p = Device::getPartitionFromLsblkJson(disk, object);
    // {id-1} because init reset the counter and this is the test's first identifier.
    QCOMPARE(p.id, QStringLiteral("{id-1}"));
    QTEST(p.partNumber, "number");
    QCOMPARE(p.size, qint64(3072));
    QCOMPARE(p.device, disk);
    QCOMPARE(p.filesystem, QStringLiteral("ext4"));
    QCOMPARE(p.partType, 2);
    QCOMPARE(p.sectorSize, qint64(512));
    QCOMPARE(p.phySectorSize, qint64(4096));
    // A new record is a start point that needs formatting, neither EFI nor an LVM physical volume,
    // with partType 2 as in sdaPartitions.
    QVERIFY(p.isStartPoint && p.isNeedFormat && !p.isEfi && !p.isLvmPv);
}

QTEST_GUILESS_MAIN(TestPartitionTable)
#include "tst_partitiontable.moc"
