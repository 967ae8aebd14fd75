// Device discovery (lsblk pairs output, /dev/mapper, dmsetup, smartctl), the
// device cache, its look-up and the df refresh.

#include "device.h"
#include "devicefixtures.h"

#include <QTest>

using namespace DeviceFixtures;

namespace {

// Returns the first record in the list with exactly that name, or a null pointer when none has it.
QSharedPointer<DeviceInfo> byName(const DeviceInfoList &list, const QString &name)
{
    for (const QSharedPointer<DeviceInfo> &info : list) {
        if (info->name == name)
            return info;
    }
    return {};
}

QSharedPointer<DeviceInfo> parseOne(const QByteArray &line)
{
    // Returns a record only when the text parsed to exactly one, so a skipped or split line gives
    // null and QVERIFY(info) catches it.
    const DeviceInfoList list = Device::parseLsblkPairs(QString::fromUtf8(line));
    return list.size() == 1 ? list.first() : QSharedPointer<DeviceInfo>();
}

} // namespace

// QTest runs these slots in declaration order. No slot above
// lookupBeforeTheFirstRebuildFindsNothing calls getDeviceInfoList, which fills the process-wide
// cache that the later lookups read.
class TestDeviceDiscovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsLsblkForEveryColumnInBytes();
    void readsEveryColumnOfALine_data();
    void readsEveryColumnOfALine();
    void normalisesFileSystemTypes_data();
    void normalisesFileSystemTypes();
    void readsNumbersAndDeviceNumbers_data();
    void readsNumbersAndDeviceNumbers();
    void keepsPartLabelAsCapturedAndTrimsOtherTexts();
    void skipsLinesThatDoNotMatch();
    void readsWhatAFailingLsblkPrinted();
    void diskModelComesFromSmartctl();
    void failingSmartctlGivesTheModelColumnToDiskAndPartitions();
    void laterSmartctlModelLineWins();
    void mapperLinksNameDeviceMapperRecords();
    void dmsetupNamesTheParentsOfMappedDevices();
    void dmsetupTakesTheLastOfSeveralDependencies();
    void failingDmsetupLeavesParentsAlone();
    void lookupBeforeTheFirstRebuildFindsNothing();
    void lookupFindsByEveryKey_data();
    void lookupFindsByEveryKey();
    void lookupSkipsLoopDevicesAndUnsizedFileSystems_data();
    void lookupSkipsLoopDevicesAndUnsizedFileSystems();
    void lookupWithEmptyKeyFindsNothing();
    void deviceHandleKeepsItsRecordOnAMiss();
    void rebuildLeavesOldHandlesBehind();
    void dfRefreshWritesSpaceIntoCachedRecords();
    void failingDfChangesNothing();
};

void TestDeviceDiscovery::runsLsblkForEveryColumnInBytes()
{
    Scene scene;
    scene.tools.add(QStringLiteral("lsblk"), QStringLiteral("*"), "lsblk output\n");
    // The tool's standard output comes back unchanged as text.
    QCOMPARE(Device::getLsblkPairsOutput(), QStringLiteral("lsblk output\n"));
    // Exactly one run. --bytes makes every size a plain byte count, --pairs prints KEY="value"
    // pairs, and --output fixes the columns that parseLsblkPairs reads.
    QCOMPARE(scene.tools.calls(QStringLiteral("lsblk")),
             (QList<QStringList>{{"--bytes", "--pairs", "--output",
                                  "NAME,KNAME,LABEL,UUID,TYPE,FSTYPE,SIZE,FSSIZE,FSUSED,FSAVAIL,"
                                  "LOG-SEC,PHY-SEC,MOUNTPOINT,MODEL,RO,HOTPLUG,MAJ:MIN,PARTLABEL,"
                                  "PARTUUID,PKNAME,PATH,VENDOR,SERIAL,REV,ROTA"}}));
}

void TestDeviceDiscovery::readsEveryColumnOfALine_data()
{
    // The three column names holding a colon or dash are tried in two spellings, and a line in
    // either spelling must parse.
    QTest::addColumn<QString>("majMinKey");
    QTest::addColumn<QString>("logSecKey");
    QTest::addColumn<QString>("phySecKey");
    QTest::newRow("column names (lsblk 2.38)") << "MAJ:MIN" << "LOG-SEC" << "PHY-SEC";
    QTest::newRow("shell names (lsblk 2.37)") << "MAJ_MIN" << "LOG_SEC" << "PHY_SEC";
}

void TestDeviceDiscovery::readsEveryColumnOfALine()
{
    QFETCH(QString, majMinKey);
    QFETCH(QString, logSecKey);
    QFETCH(QString, phySecKey);
    Scene scene;
    // Every column is set to a distinct value, so each field can be traced back to its column.
    QByteArray line = lsblkLine({{"NAME", "nvme0n1p2"}, {"KNAME", "nvme0n1p2"}, {"LABEL", "Root"},
                                 {"UUID", "3b1c-root"}, {"TYPE", "part"}, {"FSTYPE", "ext4"},
                                 {"SIZE", "107374182400"}, {"FSSIZE", "105089261568"},
                                 {"FSUSED", "20971520000"}, {"FSAVAIL", "78643200000"},
                                 {"LOG-SEC", "512"}, {"PHY-SEC", "4096"}, {"MOUNTPOINT", "/"},
                                 {"MODEL", ""}, {"RO", "1"}, {"HOTPLUG", "1"}, {"MAJ:MIN", "259:3"},
                                 {"PARTLABEL", "system"}, {"PARTUUID", "pu-2"}, {"PKNAME", "nvme0n1"},
                                 {"PATH", "/dev/nvme0n1p2"}, {"VENDOR", "ven"}, {"SERIAL", "ser"},
                                 {"REV", "1.0"}, {"ROTA", "0"}});
    // Renames the keys in place and keeps the values, so the same line serves both spellings.
    line.replace("MAJ:MIN=", QByteArray(majMinKey.toUtf8() + "="));
    line.replace("LOG-SEC=", QByteArray(logSecKey.toUtf8() + "="));
    line.replace("PHY-SEC=", QByteArray(phySecKey.toUtf8() + "="));

    const QSharedPointer<DeviceInfo> info = parseOne(line);
    QVERIFY(info);
    // devicePath comes from the PATH column.
    QCOMPARE(info->devicePath, QStringLiteral("/dev/nvme0n1p2"));
    QCOMPARE(info->name, QStringLiteral("nvme0n1p2"));
    QCOMPARE(info->kname, QStringLiteral("nvme0n1p2"));
    QCOMPARE(info->pkname, QStringLiteral("nvme0n1"));
    QCOMPARE(info->path, QStringLiteral("/dev/nvme0n1p2"));
    QCOMPARE(info->uuid, QStringLiteral("3b1c-root"));
    QCOMPARE(info->label, QStringLiteral("Root"));
    QCOMPARE(info->partUuid, QStringLiteral("pu-2"));
    QCOMPARE(info->partLabel, QStringLiteral("system"));
    QCOMPARE(info->type, QStringLiteral("part"));
    QCOMPARE(info->fsType, QStringLiteral("ext4"));
    QCOMPARE(info->size, 107374182400ULL);
    QCOMPARE(info->fsSize, 105089261568ULL);
    QCOMPARE(info->fsUsed, 20971520000ULL);
    QCOMPARE(info->fsAvail, 78643200000ULL);
    QCOMPARE(info->logSec, 512ULL);
    QCOMPARE(info->phySec, 4096ULL);
    QCOMPARE(info->mountPoint, QStringLiteral("/"));
    QCOMPARE(info->majMin, QStringLiteral("259:3"));
    // MAJ:MIN is kept as text and also split into two numbers.
    QCOMPARE(info->major, 259);
    QCOMPARE(info->minor, 3);
    QCOMPARE(info->rota, 0);
    // RO and HOTPLUG of "1" read as true.
    QVERIFY(info->readOnly);
    QVERIFY(info->hotplug);
    QCOMPARE(info->vendor, QStringLiteral("ven"));
    QCOMPARE(info->serial, QStringLiteral("ser"));
    QCOMPARE(info->rev, QStringLiteral("1.0"));
    // Each by-path is the fixed /dev/disk directory for its key, followed by the raw value.
    QCOMPARE(info->byUuidPath, QStringLiteral("/dev/disk/by-uuid/3b1c-root"));
    QCOMPARE(info->byLabelPath, QStringLiteral("/dev/disk/by-label/Root"));
    QCOMPARE(info->byPartUuidPath, QStringLiteral("/dev/disk/by-partuuid/pu-2"));
    QCOMPARE(info->byPartLabelPath, QStringLiteral("/dev/disk/by-partlabel/system"));
    // Neither of these comes from lsblk: mapperName needs a /dev/mapper link and usePercent needs
    // a df refresh. parent and children stay unset until the list is organised.
    QVERIFY(info->mapperName.isEmpty());
    QVERIFY(info->usePercent.isEmpty());
    QVERIFY(!info->parent);
    QVERIFY(info->children.isEmpty());
}

void TestDeviceDiscovery::normalisesFileSystemTypes_data()
{
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("fsType");
    // crypto_LUKS becomes luks and LVM2_member becomes lvm2, the names the file-system tables are
    // tested with. Other types are lower-cased, and an empty type stays empty.
    QTest::newRow("LUKS") << "crypto_LUKS" << "luks";
    QTest::newRow("LVM physical volume") << "LVM2_member" << "lvm2";
    QTest::newRow("upper case") << "VFAT" << "vfat";
    QTest::newRow("none") << "" << "";
}

void TestDeviceDiscovery::normalisesFileSystemTypes()
{
    QFETCH(QString, printed);
    Scene scene;
    const QSharedPointer<DeviceInfo> info =
        parseOne(device("sda1", "sda1", "part", "8:1", "sda", {{"FSTYPE", printed}}));
    QVERIFY(info);
    QTEST(info->fsType, "fsType");
}

void TestDeviceDiscovery::readsNumbersAndDeviceNumbers_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");

    // Every row sets one column on a record whose MAJ:MIN is otherwise 8:1.
    QTest::newRow("empty SIZE") << "SIZE" << "" << 0ULL << 8 << 1;
    QTest::newRow("empty FSUSED") << "FSUSED" << "" << 0ULL << 8 << 1;
    QTest::newRow("FSAVAIL") << "FSAVAIL" << "4096" << 4096ULL << 8 << 1;
    // The whole value must be a number: "12abc" gives 0, the same as an empty value.
    QTest::newRow("no number") << "FSSIZE" << "12abc" << 0ULL << 8 << 1;
    QTest::newRow("MAJ:MIN 259:3") << "MAJ:MIN" << "259:3" << 0ULL << 259 << 3;
    // Without a colon, the one number serves as both major and minor. With nothing after the
    // colon, the minor is -1.
    QTest::newRow("MAJ:MIN without colon") << "MAJ:MIN" << "8" << 0ULL << 8 << 8;
    QTest::newRow("MAJ:MIN without minor") << "MAJ:MIN" << "8:" << 0ULL << 8 << -1;
}

void TestDeviceDiscovery::readsNumbersAndDeviceNumbers()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(quint64, bytes);
    Scene scene;
    const QSharedPointer<DeviceInfo> info =
        parseOne(device("sda1", "sda1", "part", "8:1", "sda", {{column, value}}));
    QVERIFY(info);
    // Only the column the row sets is checked for its byte count, but the device numbers are
    // checked on every row.
    if (column == "SIZE")
        QCOMPARE(info->size, bytes);
    else if (column == "FSUSED")
        QCOMPARE(info->fsUsed, bytes);
    else if (column == "FSAVAIL")
        QCOMPARE(info->fsAvail, bytes);
    else if (column == "FSSIZE")
        QCOMPARE(info->fsSize, bytes);
    QTEST(info->major, "major");
    QTEST(info->minor, "minor");
}

void TestDeviceDiscovery::keepsPartLabelAsCapturedAndTrimsOtherTexts()
{
    Scene scene;
    const QSharedPointer<DeviceInfo> info = parseOne(
        device("sdb1", "sdb1", "part", "8:17", "sdb",
               {{"PARTLABEL", "data "}, {"LABEL", " MY USB "}, {"VENDOR", "ATA     "}}));
    QVERIFY(info);
    // PARTLABEL keeps its trailing blank, and so does its by-partlabel path. LABEL and VENDOR are
    // trimmed, and the by-label path uses the trimmed label.
    QCOMPARE(info->partLabel, QStringLiteral("data "));
    QCOMPARE(info->byPartLabelPath, QStringLiteral("/dev/disk/by-partlabel/data "));
    QCOMPARE(info->label, QStringLiteral("MY USB"));
    QCOMPARE(info->byLabelPath, QStringLiteral("/dev/disk/by-label/MY USB"));
    QCOMPARE(info->vendor, QStringLiteral("ATA"));
}

void TestDeviceDiscovery::skipsLinesThatDoNotMatch()
{
    Scene scene;
    QByteArray broken = device("sdz", "sdz", "disk", "8:0", "");
    // An RO value that is not a number keeps the whole line from matching.
    broken.replace("RO=\"0\"", "RO=\"no\"");
    const QByteArray output = device("sda1", "sda1", "part", "8:1", "sda")
        + "lsblk: something odd\n" + broken + "\n\n"
        + device("sda2", "sda2", "part", "8:2", "sda");
    // The non-lsblk text, the broken line and the blank lines are all dropped, and the good lines
    // keep their order.
    const DeviceInfoList list = Device::parseLsblkPairs(QString::fromUtf8(output));
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0)->name, QStringLiteral("sda1"));
    QCOMPARE(list.at(1)->name, QStringLiteral("sda2"));
}

void TestDeviceDiscovery::readsWhatAFailingLsblkPrinted()
{
    Scene scene;
    // lsblk exits with status 32 and writes an error, yet its standard output is still parsed into
    // one record.
    scene.tools.add(QStringLiteral("lsblk"), QStringLiteral("*"),
                    device("sda1", "sda1", "part", "8:1", "sda"), 32, "lsblk: sdb: failed\n");
    QCOMPARE(Device::loadDeviceInfoList().size(), 1);

    // Once lsblk is hidden from the scene, loading gives an empty list.
    scene.tools.hide(QStringLiteral("lsblk"));
    QVERIFY(Device::loadDeviceInfoList().isEmpty());
}

void TestDeviceDiscovery::diskModelComesFromSmartctl()
{
    Scene scene(nvmeAndMmc());
    const DeviceInfoList list = Device::loadDeviceInfoList();
    // Six records for this machine.
    QCOMPARE(list.size(), 6);
    // The disk's model comes from smartctl's output, and its partitions take their disk's model.
    QCOMPARE(byName(list, "nvme0n1")->diskModel, QStringLiteral("SAMSUNG MZVLB512HBJQ-000L7"));
    QCOMPARE(byName(list, "nvme0n1p1")->diskModel, QStringLiteral("SAMSUNG MZVLB512HBJQ-000L7"));
    QCOMPARE(byName(list, "nvme0n1p2")->diskModel, QStringLiteral("SAMSUNG MZVLB512HBJQ-000L7"));
    // smartctl fails for the card: its empty model column stands in.
    QVERIFY(byName(list, "mmcblk0p1")->diskModel.isEmpty());

    // One smartctl run per disk, none for partitions.
    QCOMPARE(scene.tools.calls(QStringLiteral("smartctl")),
             (QList<QStringList>{{"-i", "/dev/nvme0n1"}, {"-i", "/dev/mmcblk0"},
                                 {"-i", "/dev/mmcblk0boot0"}}));
}

void TestDeviceDiscovery::failingSmartctlGivesTheModelColumnToDiskAndPartitions()
{
    Scene scene(lvmOnPartition());
    const DeviceInfoList list = Device::loadDeviceInfoList();
    // smartctl fails here, so the disk's MODEL column stands in, and the partitions take it from
    // their disk.
    QCOMPARE(byName(list, "sda")->diskModel, QStringLiteral("WDC WD10EZEX"));
    QCOMPARE(byName(list, "sda1")->diskModel, QStringLiteral("WDC WD10EZEX"));
    QCOMPARE(byName(list, "sda2")->diskModel, QStringLiteral("WDC WD10EZEX"));
    // A logical volume's parent is a partition, not a disk.
    QVERIFY(byName(list, "vg-root")->diskModel.isEmpty());
}

void TestDeviceDiscovery::laterSmartctlModelLineWins()
{
    Scene scene;
    // There are two model lines and the last one wins. Its value is the text after its last colon,
    // trimmed, so "   Second: Model " yields "Model".
    scene.tools.add(QStringLiteral("smartctl"), QStringLiteral("-i /dev/sda"),
                    "Model Number: First Model\nSerial Number: 1\nDevice Model:   Second: Model \n");
    // sdb's smartctl run succeeds but prints no model line.
    scene.tools.add(QStringLiteral("smartctl"), QStringLiteral("-i /dev/sdb"), "Serial Number: 2\n");
    const DeviceInfoList list = Device::parseLsblkPairs(QString::fromUtf8(
        device("sda", "sda", "disk", "8:0", "", {{"MODEL", "column"}})
        + device("sdb", "sdb", "disk", "8:16", "", {{"MODEL", "column"}})
        + device("sdb1", "sdb1", "part", "8:17", "sdb")));
    // sda's MODEL column is ignored once smartctl gives a model.
    QCOMPARE(list.at(0)->diskModel, QStringLiteral("Model"));
    // smartctl succeeded without a model line: no model at all.
    QVERIFY(list.at(1)->diskModel.isEmpty());
    // The partition takes its disk's empty model.
    QVERIFY(list.at(2)->diskModel.isEmpty());
}

void TestDeviceDiscovery::mapperLinksNameDeviceMapperRecords()
{
    Scene scene(luksWithLvm());
    const DeviceInfoList list = Device::loadDeviceInfoList();
    const QSharedPointer<DeviceInfo> root = byName(list, "vg-root");
    // devicePath follows the kernel name dm-1, while the mapper name and mapper path come from the
    // /dev/mapper link.
    QCOMPARE(root->devicePath, QStringLiteral("/dev/dm-1"));
    QCOMPARE(root->mapperName, QStringLiteral("vg-root"));
    QCOMPARE(root->mapperPath, QStringLiteral("/dev/mapper/vg-root"));
    QCOMPARE(byName(list, "luks-3")->mapperPath, QStringLiteral("/dev/mapper/luks-3"));
    // A plain partition has no /dev/mapper link, and so no mapper name.
    QVERIFY(byName(list, "sda3")->mapperName.isEmpty());
}

void TestDeviceDiscovery::dmsetupNamesTheParentsOfMappedDevices()
{
    Scene scene(luksWithLvm(/*lsblkNamesParents*/ false));
    const DeviceInfoList list = Device::loadDeviceInfoList();
    // lsblk names no parents here, so pkname comes from dmsetup: the volumes depend on dm-0 and
    // the crypt mapping on sda3.
    QCOMPARE(byName(list, "vg-root")->pkname, QStringLiteral("dm-0"));
    QCOMPARE(byName(list, "vg-swap")->pkname, QStringLiteral("dm-0"));
    QCOMPARE(byName(list, "luks-3")->pkname, QStringLiteral("sda3"));
    // A single dmsetup run lists the dependencies of every mapping by device name.
    QCOMPARE(scene.tools.calls(QStringLiteral("dmsetup")),
             (QList<QStringList>{{"deps", "-o", "blkdevname"}}));
}

void TestDeviceDiscovery::dmsetupTakesTheLastOfSeveralDependencies()
{
    Machine machine = lvmOnPartition();
    machine.lsblk += device("sdb", "sdb", "disk", "8:16", "")
        + device("sdb1", "sdb1", "part", "8:17", "sdb", {{"FSTYPE", "LVM2_member"}});
    // The first line gives a mapping with two dependencies, and the last of them, sda1, becomes
    // the parent. A blank line, a line without a colon and a line with nothing before its colon
    // follow; none of them may change anything.
    machine.dmsetup = "vg-root: 2 dependencies\t: (sdb1) (sda1)\n"
                      "   \n"
                      "no colon here (sdb1)\n"
                      ": 1 dependencies\t: (sdb1)\n";
    Scene scene(machine);
    const DeviceInfoList list = Device::loadDeviceInfoList();
    // vg-root takes sda1 from its dependency list. vg-home is absent from dmsetup's output and
    // keeps the parent sda2 from lsblk.
    QCOMPARE(byName(list, "vg-root")->pkname, QStringLiteral("sda1"));
    QCOMPARE(byName(list, "vg-home")->pkname, QStringLiteral("sda2"));
    // A line without a device-mapper name names no device: the first record
    // without a mapper name keeps its parent.
    QVERIFY(byName(list, "sda")->pkname.isEmpty());
}

void TestDeviceDiscovery::failingDmsetupLeavesParentsAlone()
{
    {
        Scene scene(luksWithLvm(false));
        scene.tools.remove(QStringLiteral("dmsetup"));
        // dmsetup exits with status 1 and an error while still printing a usable line, and that
        // line is not applied.
        scene.tools.add(QStringLiteral("dmsetup"), QStringLiteral("*"),
                        "vg-root: 1 dependencies\t: (dm-0)\n", 1, "Permission denied\n");
        QVERIFY(byName(Device::loadDeviceInfoList(), "vg-root")->pkname.isEmpty());
    }
    // Without its /dev/mapper link the volume has no mapper name for
    // dmsetup's line to name.
    Scene scene(luksWithLvm(false));
    // Only vg-root loses its link. vg-swap is still linked and gets dm-0 from dmsetup as before.
    scene.tree.remove(QStringLiteral("/dev/mapper/vg-root"));
    const DeviceInfoList list = Device::loadDeviceInfoList();
    QVERIFY(byName(list, "vg-root")->pkname.isEmpty());
    QCOMPARE(byName(list, "vg-swap")->pkname, QStringLiteral("dm-0"));
}

void TestDeviceDiscovery::lookupBeforeTheFirstRebuildFindsNothing()
{
    // Runs first: nothing has filled the process-wide cache yet.
    Scene scene(plainDisk());
    // A lookup does not start discovery by itself: neither miss runs lsblk.
    QVERIFY(!Device::findDeviceInfo(QStringLiteral("/dev/sda2")));
    QVERIFY(!Device(QStringLiteral("uuid-root")).getDeviceInfo());
    QVERIFY(scene.tools.calls(QStringLiteral("lsblk")).isEmpty());
}

void TestDeviceDiscovery::lookupFindsByEveryKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");

    // The keys cover the device path, name, uuid, label and part uuid, the /dev/disk paths, a
    // mount point holding a blank, the mapper path and name, and a volume's kernel name and uuid.
    // "/DEV/SDB1" shows that matching is case-sensitive.
    QTest::newRow("device path") << "/dev/sdb1" << "sdb1";
    QTest::newRow("name") << "sdb1" << "sdb1";
    QTest::newRow("uuid") << "1234-ABCD" << "sdb1";
    QTest::newRow("label") << "MY USB" << "sdb1";
    QTest::newRow("part uuid") << "pu-sdb1" << "sdb1";
    QTest::newRow("by-uuid") << "/dev/disk/by-uuid/1234-ABCD" << "sdb1";
    QTest::newRow("by-label") << "/dev/disk/by-label/MY USB" << "sdb1";
    QTest::newRow("by-partuuid") << "/dev/disk/by-partuuid/pu-sdb1" << "sdb1";
    QTest::newRow("mount point with blank") << "/media/user/MY USB" << "sdb1";
    QTest::newRow("whole disk by path") << "/dev/sdb" << "sdb";
    QTest::newRow("mapper link path") << "/dev/mapper/vg-root" << "vg-root";
    QTest::newRow("mapper name") << "vg-root" << "vg-root";
    QTest::newRow("kernel name of a volume") << "dm-1" << "vg-root";
    QTest::newRow("volume uuid") << "uuid-root" << "vg-root";
    QTest::newRow("case differs") << "/DEV/SDB1" << "";
    QTest::newRow("unknown") << "/dev/sdq" << "";
}

void TestDeviceDiscovery::lookupFindsByEveryKey()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    Machine machine = removableUsb();
    const Machine lvm = luksWithLvm();
    // Appends luksWithLvm's lsblk output from the sda3 line on, with its /dev/mapper links. sda3,
    // its crypt mapping and the volumes thus join the removable disks.
    machine.lsblk += lvm.lsblk.mid(lvm.lsblk.indexOf("NAME=\"sda3\""));
    machine.mapperLinks = lvm.mapperLinks;
    Scene scene(machine);
    // Fills the process-wide cache that findDeviceInfo searches.
    Device::getDeviceInfoList();

    const QSharedPointer<DeviceInfo> found = Device::findDeviceInfo(key);
    QCOMPARE(found ? found->name : QString(), name);
    // A Device handle built from the same key resolves to the very same record.
    QCOMPARE(Device(key).getDeviceInfo(), found);
}

void TestDeviceDiscovery::lookupSkipsLoopDevicesAndUnsizedFileSystems_data()
{
    QTest::addColumn<QString>("key");
    // Loop devices are found neither by path nor by mount point.
    QTest::newRow("mounted loop device") << "/dev/loop0";
    QTest::newRow("loop mount point") << "/snap/core/1";
    // The row names call the added sda2 an unmounted ext4 partition. Lookup skips it whether asked
    // by path or by uuid.
    QTest::newRow("unmounted ext4 by path") << "/dev/sda2";
    QTest::newRow("unmounted ext4 by uuid") << "uuid-data";
}

void TestDeviceDiscovery::lookupSkipsLoopDevicesAndUnsizedFileSystems()
{
    QFETCH(QString, key);
    Machine machine = loopDevices();
    machine.lsblk += device("sda2", "sda2", "part", "8:2", "sda",
                            {{"FSTYPE", "ext4"}, {"UUID", "uuid-data"}});
    Scene scene(machine);
    // All five records are cached, so lookup, not discovery, leaves these out.
    QCOMPARE(Device::getDeviceInfoList().size(), 5);
    QVERIFY(!Device::findDeviceInfo(key));
    // sda1 is still found, so the lookup as a whole works.
    QVERIFY(Device::findDeviceInfo(QStringLiteral("/dev/sda1")));
}

void TestDeviceDiscovery::lookupWithEmptyKeyFindsNothing()
{
    // Every record here has empty fields (label, part label, mapper name);
    // an empty key must not take the first of them.
    Scene scene(plainDisk());
    QVERIFY(!Device::getDeviceInfoList().isEmpty());
    // A null string and an empty string both miss, and so does a handle built from one.
    QVERIFY(!Device::findDeviceInfo(QString()));
    QVERIFY(!Device::findDeviceInfo(QStringLiteral("")));
    QVERIFY(!Device(QString()).getDeviceInfo());
}

void TestDeviceDiscovery::deviceHandleKeepsItsRecordOnAMiss()
{
    Scene scene(plainDisk());
    Device::getDeviceInfoList();
    Device handle;
    // A default handle has no record until setDevice names one.
    QVERIFY(!handle.getDeviceInfo());
    // setDevice resolves the key against the cache right away, here uuid-root to sda2.
    handle.setDevice(QStringLiteral("uuid-root"));
    const QSharedPointer<DeviceInfo> root = handle.getDeviceInfo();
    QVERIFY(root);
    QCOMPARE(root->name, QStringLiteral("sda2"));
    handle.setDevice(QStringLiteral("no-such-device"));
    // On a miss the handle keeps the record it already had.
    QCOMPARE(handle.getDeviceInfo(), root);
}

void TestDeviceDiscovery::rebuildLeavesOldHandlesBehind()
{
    Scene scene(plainDisk());
    // df reports 400 bytes available for /dev/sda2, unlike the lsblk value of 935329792.
    scene.tools.add(QStringLiteral("df"), QStringLiteral("-T -B1"),
                    "Filesystem Type 1B-blocks Used Available Use% Mounted on\n"
                    "/dev/sda2 ext4 1000 600 400 60% /\n");
    const DeviceInfoList before = Device::getDeviceInfoList();
    const Device old(QStringLiteral("/dev/sda2"));
    QVERIFY(old.getDeviceInfo());

    // A second build replaces the cache with new records, while the old handle and the old list
    // still hold the first ones.
    const DeviceInfoList after = Device::getDeviceInfoList();
    QVERIFY(old.getDeviceInfo() != Device(QStringLiteral("/dev/sda2")).getDeviceInfo());
    // The refresh writes only into the records now in the cache: the old ones keep 935329792,
    // while the rebuilt sda2 gets 400.
    Device::updateSpaceInfo();
    QCOMPARE(old.getDeviceInfo()->fsAvail, 935329792ULL);
    QCOMPARE(byName(before, "sda2")->fsAvail, 935329792ULL);
    // A copy of the rebuilt cache shares its records.
    QCOMPARE(byName(after, "sda2")->fsAvail, 400ULL);
}

void TestDeviceDiscovery::dfRefreshWritesSpaceIntoCachedRecords()
{
    Scene scene(luksWithLvm());
    // Lines are matched by device path or mapper path. Fields 3 to 6 give size, used, available
    // and use percent. The udev line names no cached device, and the blank line has no fields.
    scene.tools.add(QStringLiteral("df"), QStringLiteral("-T -B1"),
                    "Filesystem          Type     1B-blocks      Used Available Use% Mounted on\n"
                    "udev                devtmpfs 8302219264        0 8302219264   0% /dev\n"
                    "/dev/mapper/vg-root ext4     105089261568 20971520000 78643200000  21% /\n"
                    "\n"
                    "/dev/sda2           ext4     1040187392 x 935329792  10% /boot\n"
                    "/dev/sda1           vfat     535805952 6291456 529514496   2% /boot/e fi\n");
    const DeviceInfoList list = Device::getDeviceInfoList();
    // The handle finds the root volume by uuid, while df names it by its /dev/mapper path.
    const Device root(QStringLiteral("uuid-root"));
    Device::updateSpaceInfo();

    QCOMPARE(root.getDeviceInfo()->fsSize, 105089261568ULL);
    QCOMPARE(root.getDeviceInfo()->fsUsed, 20971520000ULL);
    QCOMPARE(root.getDeviceInfo()->fsAvail, 78643200000ULL);
    QCOMPARE(root.getDeviceInfo()->usePercent, QStringLiteral("21%"));

    const QSharedPointer<DeviceInfo> boot = byName(list, "sda2");
    // "x" in the Used column reads as 0, and the rest of that line still applies.
    QCOMPARE(boot->fsUsed, 0ULL);
    QCOMPARE(boot->usePercent, QStringLiteral("10%"));
    // The mount point with a blank makes eight parts: skipped.
    QCOMPARE(byName(list, "sda1")->fsSize, 1040187392ULL);
    QVERIFY(byName(list, "sda1")->usePercent.isEmpty());
}

void TestDeviceDiscovery::failingDfChangesNothing()
{
    Scene scene(plainDisk());
    // df prints a usable line but exits with status 1.
    scene.tools.add(QStringLiteral("df"), QStringLiteral("*"),
                    "Filesystem Type 1B-blocks Used Available Use% Mounted on\n"
                    "/dev/sda2 ext4 1000 600 400 60% /\n",
                    1, "df: /run/user/1000/doc: Operation not permitted\n");
    const DeviceInfoList list = Device::getDeviceInfoList();
    Device::updateSpaceInfo();
    // Nothing is applied: sda2 keeps the lsblk value and gets no use percent.
    QCOMPARE(byName(list, "sda2")->fsAvail, 935329792ULL);
    QVERIFY(byName(list, "sda2")->usePercent.isEmpty());
}

QTEST_GUILESS_MAIN(TestDeviceDiscovery)
#include "tst_devicediscovery.moc"
