/*
 * Builds fake lsblk output in its pairs format, along with dmsetup and smartctl output, for a
 * handful of sample machines and the /dev/mapper links each one expects. The helpers disk,
 * partition and mapped fill in defaults for one kind of device and hand them to device, which
 * passes them to lsblkLine to write one line per device. Each machine concatenates these lines in
 * listing order. install registers a machine's outputs with FakeTools and writes its device nodes
 * and links into the SysRootFixture.
 */
#include "devicefixtures.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace DeviceFixtures {

namespace {

// The column order of every generated line. A given value whose name is not in this list is
// dropped, since lsblkLine walks only this list.
const QStringList Columns = {
    "NAME", "KNAME", "LABEL", "UUID", "TYPE", "FSTYPE", "SIZE", "FSSIZE", "FSUSED",
    "FSAVAIL", "LOG-SEC", "PHY-SEC", "MOUNTPOINT", "MODEL", "RO", "HOTPLUG", "MAJ:MIN",
    "PARTLABEL", "PARTUUID", "PKNAME", "PATH", "VENDOR", "SERIAL", "REV", "ROTA",
};

// 2^30 bytes, the default SIZE of each partition and mapped device built here.
const QString GiB = QStringLiteral("1073741824");

QByteArray disk(const QString &name, const QString &majMin, const QString &model,
                const Values &extra = {})
{
    // Defaults for a disk. extra is appended after them, so an extra SIZE such as "31268536320"
    // for mmcblk0 wins, because lsblkLine keeps the last match for each column.
    Values values = {{"SIZE", "512110190592"}, {"MODEL", model}, {"VENDOR", "ATA     "},
                     {"SERIAL", "S3Z9NB0K"}};
    values += extra;
    return device(name, name, "disk", majMin, QString(), values);
}

QByteArray partition(const QString &name, const QString &majMin, const QString &disk,
                     const QString &fsType, const QString &uuid, const QString &mountPoint,
                     const Values &extra = {})
{
    Values values = {{"FSTYPE", fsType}, {"UUID", uuid}, {"MOUNTPOINT", mountPoint},
                     {"SIZE", GiB}, {"PARTUUID", "pu-" + name}};
    // Only mounted partitions get file system sizes: FSUSED 104857600 plus FSAVAIL 935329792 adds
    // up to FSSIZE 1040187392.
    if (!mountPoint.isEmpty())
        values += Values{{"FSSIZE", "1040187392"}, {"FSUSED", "104857600"}, {"FSAVAIL", "935329792"}};
    values += extra;
    return device(name, name, "part", majMin, disk, values);
}

QByteArray mapped(const QString &name, const QString &kname, const QString &type,
                  const QString &majMin, const QString &pkname, const QString &fsType,
                  const QString &uuid, const QString &mountPoint)
{
    Values values = {{"FSTYPE", fsType}, {"UUID", uuid}, {"MOUNTPOINT", mountPoint}, {"SIZE", GiB}};
    // Swap has "[SWAP]" as its MOUNTPOINT but gets no file system sizes. For mounted volumes,
    // FSUSED 524288000 plus FSAVAIL 515899392 again gives 1040187392.
    if (!mountPoint.isEmpty() && mountPoint != "[SWAP]")
        values += Values{{"FSSIZE", "1040187392"}, {"FSUSED", "524288000"}, {"FSAVAIL", "515899392"}};
    return device(name, kname, type, majMin, pkname, values);
}

QByteArray efiAndBoot()
{
    // Shared by both LUKS machines: sda1 is the EFI partition with a partition label, and sda2 is
    // /boot.
    return partition("sda1", "8:1", "sda", "vfat", "7A3C-11F0", "/boot/efi",
                     {{"PARTLABEL", "EFI System Partition"}})
        + partition("sda2", "8:2", "sda", "ext4", "uuid-boot", "/boot");
}

} // namespace

QByteArray lsblkLine(const Values &values)
{
    QStringList pieces;
    for (const QString &column : Columns) {
        QString value;
        if (column == "RO" || column == "HOTPLUG" || column == "ROTA")
            value = "0";
        else if (column == "MAJ:MIN")
            value = "0:0";
        // The whole list is scanned without stopping, so for a column given twice the later pair
        // wins. This is what lets extras replace both the defaults above and the ones set by the
        // callers.
        for (const auto &given : values) {
            if (given.first == column)
                value = given.second;
        }
        // Values go between double quotes as they stand, so " MY USB " keeps its spaces. A line
        // reads NAME="sda" KNAME="sda" and so on, ending in a newline.
        pieces.append(column + "=\"" + value + '"');
    }
    return pieces.join(' ').toUtf8() + '\n';
}

QByteArray device(const QString &name, const QString &kname, const QString &type,
                  const QString &majMin, const QString &pkname, const Values &extra)
{
    // PATH is built as "/dev/" plus the name, so a mapped volume such as vg-root gets
    // "/dev/vg-root" rather than its kernel name.
    Values values = {{"NAME", name}, {"KNAME", kname}, {"TYPE", type}, {"MAJ:MIN", majMin},
                     {"PKNAME", pkname}, {"PATH", "/dev/" + name}, {"LOG-SEC", "512"},
                     {"PHY-SEC", "4096"}};
    values += extra;
    return lsblkLine(values);
}

Machine plainDisk()
{
    Machine m;
    m.lsblk = disk("sda", "8:0", "WDC WD5000AAKX")
        + partition("sda1", "8:1", "sda", "vfat", "7A3C-11F0", "/boot/efi")
        + partition("sda2", "8:2", "sda", "ext4", "uuid-root", "/")
        + partition("sda3", "8:3", "sda", "swap", "uuid-swap", "[SWAP]");
    return m;
}

Machine luksWithLvm(bool lsblkNamesParents)
{
    // With an empty PKNAME, the volumes' parent can be learned only from the dmsetup output below.
    const QString volumeParent = lsblkNamesParents ? "dm-0" : "";
    Machine m;
    m.lsblk = disk("sda", "8:0", "Samsung SSD 860") + efiAndBoot()
        + partition("sda3", "8:3", "sda", "crypto_LUKS", "luks-uuid", "")
        + mapped("luks-3", "dm-0", "crypt", "254:0", "sda3", "LVM2_member", "pv-uuid", "")
        + mapped("vg-swap", "dm-2", "lvm", "254:2", volumeParent, "swap", "uuid-swap", "[SWAP]")
        + mapped("vg-root", "dm-1", "lvm", "254:1", volumeParent, "ext4", "uuid-root", "/");
    // dmsetup names each mapping's dependencies by kernel name, so both volumes point at dm-0, the
    // open LUKS container, and the container points at sda3.
    m.dmsetup = "vg-swap: 1 dependencies\t: (dm-0)\n"
                "vg-root: 1 dependencies\t: (dm-0)\n"
                "luks-3: 1 dependencies\t: (sda3)\n";
    m.mapperLinks = {{"luks-3", "dm-0"}, {"vg-root", "dm-1"}, {"vg-swap", "dm-2"}};
    return m;
}

Machine lvmOnPartition()
{
    Machine m;
    m.lsblk = disk("sda", "8:0", "WDC WD10EZEX")
        + partition("sda1", "8:1", "sda", "ext4", "uuid-boot", "/boot")
        + partition("sda2", "8:2", "sda", "LVM2_member", "pv-uuid", "")
        + mapped("vg-root", "dm-0", "lvm", "254:0", "sda2", "ext4", "uuid-root", "/")
        + mapped("vg-home", "dm-1", "lvm", "254:1", "sda2", "xfs", "uuid-home", "/home");
    m.dmsetup = "vg-root: 1 dependencies\t: (sda2)\nvg-home: 1 dependencies\t: (sda2)\n";
    m.mapperLinks = {{"vg-root", "dm-0"}, {"vg-home", "dm-1"}};
    return m;
}

Machine openLuksWithoutLvm()
{
    Machine m;
    m.lsblk = disk("sda", "8:0", "Samsung SSD 860") + efiAndBoot()
        + partition("sda3", "8:3", "sda", "crypto_LUKS", "luks-uuid", "")
        + mapped("luks-root", "dm-0", "crypt", "254:0", "sda3", "ext4", "uuid-root", "/");
    m.dmsetup = "luks-root: 1 dependencies\t: (sda3)\n";
    m.mapperLinks = {{"luks-root", "dm-0"}};
    return m;
}

Machine nvmeAndMmc()
{
    Machine m;
    // The NVMe partitions are listed p2 before p1, and mmcblk0boot0 appears as a separate
    // read-only disk. Only nvme0n1 gets a smartctl answer, and its model number is longer than the
    // lsblk MODEL.
    m.lsblk = disk("nvme0n1", "259:0", "SAMSUNG MZVLB512HBJQ")
        + partition("nvme0n1p2", "259:2", "nvme0n1", "ext4", "uuid-root", "/")
        + partition("nvme0n1p1", "259:1", "nvme0n1", "vfat", "7A3C-11F0", "/boot/efi")
        + disk("mmcblk0", "179:0", "", {{"SIZE", "31268536320"}, {"ROTA", "0"}})
        + partition("mmcblk0p1", "179:1", "mmcblk0", "ext4", "uuid-card", "/media/card")
        + disk("mmcblk0boot0", "179:8", "", {{"SIZE", "4194304"}, {"RO", "1"}});
    m.smartctl = {{"/dev/nvme0n1", "=== START OF INFORMATION SECTION ===\n"
                                   "Model Number:                       SAMSUNG MZVLB512HBJQ-000L7\n"
                                   "Serial Number:                      S4DYNX0N\n"}};
    return m;
}

Machine loopDevices()
{
    Machine m;
    m.lsblk = disk("sda", "8:0", "WDC WD5000AAKX")
        + partition("sda1", "8:1", "sda", "ext4", "uuid-root", "/")
        + device("loop0", "loop0", "loop", "7:0", "",
                 {{"FSTYPE", "squashfs"}, {"MOUNTPOINT", "/snap/core/1"}, {"FSSIZE", "58720256"},
                  {"RO", "1"}})
        + device("loop1", "loop1", "loop", "7:1", "", {{"SIZE", "4096"}});
    return m;
}

Machine removableUsb()
{
    Machine m;
    m.lsblk = disk("sda", "8:0", "WDC WD5000AAKX")
        + partition("sda1", "8:1", "sda", "ext4", "uuid-sda1", "/")
        + disk("sdb", "8:16", "Ultra Fit", {{"HOTPLUG", "1"}, {"VENDOR", "SanDisk "}, {"ROTA", "1"}})
        + partition("sdb1", "8:17", "sdb", "vfat", "1234-ABCD", "/media/user/MY USB",
                    {{"LABEL", " MY USB "}, {"HOTPLUG", "1"}});
    m.smartctl = {{"/dev/sda", "Device Model:     WDC WD5000AAKX-08U6AA0\n"}};
    return m;
}

void install(const Machine &machine, FakeTools &tools, SysRootFixture &tree)
{
    tools.add("lsblk", "--bytes --pairs --output *", machine.lsblk);
    tools.add("dmsetup", "deps -o blkdevname", machine.dmsetup);
    for (const auto &answer : machine.smartctl)
        tools.add("smartctl", "-i " + answer.first, answer.second);
    // Registered after the per-device answers. Any other smartctl call exits with status 2 and
    // this message.
    tools.add("smartctl", "*", {}, 2, "Smartctl open device failed: Unknown device type\n");

    // The control node is written even for machines without mappings.
    tree.write("/dev/mapper/control", {});
    for (const auto &link : machine.mapperLinks) {
        // The empty /dev/dm-N file is written first so that the relative link "../dm-N" from
        // /dev/mapper resolves to it inside the tree.
        tree.write("/dev/" + link.second, {});
        QFile::link("../" + link.second, tree.path("/dev/mapper/" + link.first));
    }
}

Scene::Scene()
{
    tools.hide(QStringLiteral("corvel-immutable-ctl"));
}

Scene::Scene(const Machine &machine)
    : Scene()
{
    install(machine, tools, tree);
}

} // namespace DeviceFixtures
