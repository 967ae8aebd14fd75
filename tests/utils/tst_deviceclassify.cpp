// Classification of a fresh device list into kinds, the disk tree, the
// orderings of records, size texts and the file-system type tables.

#include "device.h"
#include "devicefixtures.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace DeviceFixtures;

// Registers Machine as a metatype so it can serve as a QTest data column and be read back with
// QFETCH in sortsMachinesIntoKinds.
Q_DECLARE_METATYPE(DeviceFixtures::Machine)

namespace {

// Holds the seven output lists of Device::classifyDevices, so one test can classify, organise and
// then search the same records. organise must follow classify, because it links only what the
// lists already hold.
struct Kinds
{
    // Same order as the columns of sortsMachinesIntoKinds_data, which gives the joined names of
    // each list in this order.
    DeviceInfoList disks, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms;

    void classify()
    {
        // Fills every list from a fresh discovery in the current Scene. sortsMachinesIntoKinds
        // shows that any earlier content is dropped.
        Device::classifyDevices(disks, luksAndLvmCrypts, lvmParts, parts, lvms, crypts, dms);
    }
    DeviceInfoList organise()
    {
        // Sets parent and children on the classified records in place. treeOfLuksWithLvm shows
        // that the returned list holds the very records of the disks list.
        return Device::getOrganizedDiskList(disks, luksAndLvmCrypts, lvmParts, parts, lvms, crypts,
                                            dms);
    }
    QSharedPointer<DeviceInfo> find(const QString &name) const
    {
        // Searches the lists in this order and returns the first record with exactly that name, or
        // a null pointer. The tests dereference the result, so they only ask for names the machine
        // has.
        for (const DeviceInfoList *list : {&disks, &luksAndLvmCrypts, &lvmParts, &parts, &lvms, &crypts,
                                           &dms}) {
            for (const QSharedPointer<DeviceInfo> &info : *list) {
                if (info->name == name)
                    return info;
            }
        }
        return {};
    }
};

// Joins names with commas and writes "null" for a null entry. An empty list therefore gives "", as
// in the empty data columns, and a null record shows up in a comparison instead of being
// dereferenced.
QString names(const DeviceInfoList &list)
{
    QStringList result;
    for (const QSharedPointer<DeviceInfo> &info : list)
        result.append(info ? info->name : QStringLiteral("null"));
    return result.join(QLatin1Char(','));
}

QString parentName(const QSharedPointer<DeviceInfo> &info)
{
    // parent is a weak reference, so an unset or expired parent gives an empty name rather than a
    // crash.
    const QSharedPointer<DeviceInfo> parent = info->parent.toStrongRef();
    return parent ? parent->name : QString();
}

// Builds a bare record named "major:minor", so record(8, 1) is named "8:1". size and fsAvail
// default to 0 for tests that only order by device numbers.
QSharedPointer<DeviceInfo> record(int major, int minor, quint64 size = 0, quint64 fsAvail = 0)
{
    auto info = QSharedPointer<DeviceInfo>::create();
    info->name = QStringLiteral("%1:%2").arg(major).arg(minor);
    info->major = major;
    info->minor = minor;
    info->size = size;
    info->fsAvail = fsAvail;
    return info;
}

using Less = std::function<bool(const QSharedPointer<DeviceInfo> &, const QSharedPointer<DeviceInfo> &)>;

// Checks every pair and triple: irreflexive, transitive, and "neither
// before the other" is transitive too.
bool isStrictWeakOrdering(const DeviceInfoList &items, const Less &less)
{
    // Two items are equivalent when neither comes before the other.
    auto equivalent = [&less](const auto &a, const auto &b) { return !less(a, b) && !less(b, a); };
    // Every ordered triple is tried, so the seven items in orderingsAreStrictWeak give 343 checks
    // per comparator, including those with the null entry.
    for (const auto &a : items) {
        // Irreflexive: nothing may come before itself.
        if (less(a, a))
            return false;
        for (const auto &b : items) {
            for (const auto &c : items) {
                // Transitive: a before b and b before c needs a before c.
                if (less(a, b) && less(b, c) && !less(a, c))
                    return false;
                // Equivalence must be transitive as well, which std::sort requires of its
                // comparator.
                if (equivalent(a, b) && equivalent(b, c) && !equivalent(a, c))
                    return false;
            }
        }
    }
    return true;
}

} // namespace

class TestDeviceClassify : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sortsMachinesIntoKinds_data();
    void sortsMachinesIntoKinds();
    void classificationRunsAFreshDiscoveryEachTime();
    void treeOfLuksWithLvm();
    void treeOfLvmOnAPartition();
    void treeOfAnOpenLuksWithoutLvm();
    void childrenOfNvmeAndMmcDisksInMinorOrder();
    void mappedTargetOnAPlainPartitionIsAttachedOnceWithAWarning();
    void volumesStayUnlinkedWithoutParentNames();
    void orderingsAreStrictWeak();
    void childOrderIsByMajorThenMinor();
    void threeWayComparisonOfHandles();
    void diskWithModel();
    void sizeText_data();
    void sizeText();
    void fileSystemTables_data();
    void fileSystemTables();
};

// Each row lists, per Kinds list, the comma-joined names that classification puts there, and an
// empty text means an empty list. In "LUKS with LVM", for example, the partition sda3 and its
// mapping luks-3 both go to luksAndLvmCrypts, while the logical volumes go to lvms.
void TestDeviceClassify::sortsMachinesIntoKinds_data()
{
    QTest::addColumn<Machine>("machine");
    QTest::addColumn<QStringList>("kinds");

    QTest::newRow("plain disk") << plainDisk()
                                << QStringList{"sda", "", "", "sda1,sda2,sda3", "", "", ""};
    QTest::newRow("LUKS with LVM") << luksWithLvm()
                                   << QStringList{"sda", "sda3,luks-3", "", "sda1,sda2",
                                                  "vg-swap,vg-root", "", ""};
    // The physical volume sda2 goes to lvmParts, so only sda1 counts as a plain partition.
    QTest::newRow("LVM on a partition") << lvmOnPartition()
                                        << QStringList{"sda", "", "sda2", "sda1", "vg-root,vg-home",
                                                       "", ""};
    QTest::newRow("open LUKS without LVM") << openLuksWithoutLvm()
                                           << QStringList{"sda", "sda3", "", "sda1,sda2", "",
                                                          "luks-root", ""};
    // Classification keeps discovery order, here nvme0n1p2 before nvme0n1p1, while the organised
    // tree lists nvme0n1p1 first.
    QTest::newRow("NVMe and MMC") << nvmeAndMmc()
                                  << QStringList{"nvme0n1,mmcblk0,mmcblk0boot0", "", "",
                                                 "nvme0n1p2,nvme0n1p1,mmcblk0p1", "", "", ""};
    // The loop devices of this machine appear in none of the seven lists.
    QTest::newRow("loop devices in no list") << loopDevices()
                                             << QStringList{"sda", "", "", "sda1", "", "", ""};
    QTest::newRow("removable USB disk") << removableUsb()
                                        << QStringList{"sda,sdb", "", "", "sda1,sdb1", "", "", ""};
}

void TestDeviceClassify::sortsMachinesIntoKinds()
{
    QFETCH(Machine, machine);
    Scene scene(machine);
    Kinds kinds;
    // The expected disks column lacks "1:1", so classifyDevices must clear its lists before
    // filling them.
    kinds.disks.append(record(1, 1)); // stale content is cleared
    kinds.classify();
    QTEST((QStringList{names(kinds.disks), names(kinds.luksAndLvmCrypts), names(kinds.lvmParts),
                       names(kinds.parts), names(kinds.lvms), names(kinds.crypts), names(kinds.dms)}),
          "kinds");
}

// Two Kinds classified one after the other each run lsblk and dmsetup once and get records of
// their own.
void TestDeviceClassify::classificationRunsAFreshDiscoveryEachTime()
{
    Scene scene(plainDisk());
    Kinds first, second;
    first.classify();
    second.classify();
    QCOMPARE(scene.tools.calls(QStringLiteral("lsblk")).size(), 2);
    QCOMPARE(scene.tools.calls(QStringLiteral("dmsetup")).size(), 2);
    // Different pointers: the two runs share no record.
    QVERIFY(first.disks.first() != second.disks.first());
    // The process-wide cache is neither filled nor read.
    QVERIFY(!Device::findDeviceInfo(QStringLiteral("/dev/sda")));
}

void TestDeviceClassify::treeOfLuksWithLvm()
{
    Scene scene(luksWithLvm());
    Kinds kinds;
    kinds.classify();
    const DeviceInfoList tree = kinds.organise();

    // Compared pointer by pointer, so organise returns the disks list's own records.
    QCOMPARE(tree, kinds.disks);
    const QSharedPointer<DeviceInfo> sda = tree.first();
    QCOMPARE(names(sda->children), QStringLiteral("sda1,sda2,sda3"));
    const QSharedPointer<DeviceInfo> sda3 = kinds.find("sda3");
    QCOMPARE(parentName(sda3), QStringLiteral("sda"));
    QCOMPARE(names(sda3->children), QStringLiteral("luks-3"));
    const QSharedPointer<DeviceInfo> crypt = kinds.find("luks-3");
    QCOMPARE(parentName(crypt), QStringLiteral("sda3"));
    // The tree orders these as vg-root,vg-swap, while the lvms list in the data row holds
    // vg-swap,vg-root, so organising reorders children.
    QCOMPARE(names(crypt->children), QStringLiteral("vg-root,vg-swap"));
    QCOMPARE(parentName(kinds.find("vg-root")), QStringLiteral("luks-3"));
    QCOMPARE(parentName(kinds.find("sda1")), QStringLiteral("sda"));
    // Plain partitions stay leaves.
    QVERIFY(kinds.find("sda1")->children.isEmpty());
}

void TestDeviceClassify::treeOfLvmOnAPartition()
{
    Scene scene(lvmOnPartition());
    Kinds kinds;
    kinds.classify();
    kinds.organise();
    // The physical volume from lvmParts is still a child of its disk, and in turn it is the parent
    // of the logical volumes.
    const QSharedPointer<DeviceInfo> physical = kinds.find("sda2");
    QCOMPARE(parentName(physical), QStringLiteral("sda"));
    QCOMPARE(names(physical->children), QStringLiteral("vg-root,vg-home"));
    QCOMPARE(parentName(kinds.find("vg-home")), QStringLiteral("sda2"));
    QCOMPARE(names(kinds.disks.first()->children), QStringLiteral("sda1,sda2"));
}

void TestDeviceClassify::treeOfAnOpenLuksWithoutLvm()
{
    Scene scene(openLuksWithoutLvm());
    Kinds kinds;
    kinds.classify();
    kinds.organise();
    // The open mapping luks-root, classified into crypts, hangs directly under sda3.
    QCOMPARE(names(kinds.find("sda3")->children), QStringLiteral("luks-root"));
    QCOMPARE(parentName(kinds.find("luks-root")), QStringLiteral("sda3"));
}

void TestDeviceClassify::childrenOfNvmeAndMmcDisksInMinorOrder()
{
    Scene scene(nvmeAndMmc());
    Kinds kinds;
    kinds.classify();
    const DeviceInfoList tree = kinds.organise();
    // Disks keep discovery order, but each disk's children come out sorted: nvme0n1p1 before
    // nvme0n1p2, even though discovery listed p2 first.
    QCOMPARE(names(tree), QStringLiteral("nvme0n1,mmcblk0,mmcblk0boot0"));
    QCOMPARE(names(tree.at(0)->children), QStringLiteral("nvme0n1p1,nvme0n1p2"));
    QCOMPARE(names(tree.at(1)->children), QStringLiteral("mmcblk0p1"));
    QVERIFY(tree.at(2)->children.isEmpty());
}

void TestDeviceClassify::mappedTargetOnAPlainPartitionIsAttachedOnceWithAWarning()
{
    Machine machine = removableUsb();
    // Adds a device-mapper target whose parent is the plain partition sdb1, and gives it a
    // /dev/mapper link so it gets a mapper name.
    machine.lsblk += device("data-cache", "dm-3", "dm", "254:3", "sdb1");
    machine.mapperLinks = {{"data-cache", "dm-3"}};
    Scene scene(machine);
    Kinds kinds;
    kinds.classify();
    // Being neither a crypt nor a logical volume, it is classified as a plain mapped device.
    QCOMPARE(names(kinds.dms), QStringLiteral("data-cache"));

    // ignoreMessage swallows exactly one such warning and failOnWarning fails the test on any
    // further one, so the target must be attached exactly once.
    QTest::ignoreMessage(QtWarningMsg, "find partidion child: dmName: data-cache, partion: sdb1");
    QTest::failOnWarning(QRegularExpression(QStringLiteral("find partidion child")));
    kinds.organise();
    QCOMPARE(names(kinds.find("sdb1")->children), QStringLiteral("data-cache"));
    QCOMPARE(parentName(kinds.find("data-cache")), QStringLiteral("sdb1"));
    // The target must not be attached to the other disk's partition.
    QVERIFY(kinds.find("sda1")->children.isEmpty());
}

void TestDeviceClassify::volumesStayUnlinkedWithoutParentNames()
{
    // lsblk leaves the volumes' parents out and dmsetup fails.
    Machine machine = luksWithLvm(/*lsblkNamesParents*/ false);
    // Empties the dmsetup output and then takes the tool out of the scene, so no dependency list
    // can name the volumes' parents.
    machine.dmsetup.clear();
    Scene scene(machine);
    scene.tools.remove(QStringLiteral("dmsetup"));
    scene.tools.hide(QStringLiteral("dmsetup"));
    Kinds kinds;
    kinds.classify();
    kinds.organise();
    // Organising still runs, but the logical volumes stay off the tree, while luks-3 keeps the
    // parent sda3 that lsblk named.
    QVERIFY(kinds.find("luks-3")->children.isEmpty());
    QVERIFY(!kinds.find("vg-root")->parent);
    QCOMPARE(parentName(kinds.find("luks-3")), QStringLiteral("sda3"));
}

void TestDeviceClassify::orderingsAreStrictWeak()
{
    // The records tie on every key: two 8:1 entries, sizes 10 and 20 repeated, and fsAvail 5 and 7
    // repeated. There is also a null pointer, which each comparator must order without failing.
    const DeviceInfoList items = {record(8, 1, 10, 5), record(8, 2, 10, 7), record(8, 1, 20, 7),
                                  record(254, 0, 30, 0), record(259, 1, 0, 5), record(7, 3, 20, 9),
                                  QSharedPointer<DeviceInfo>()};
    QVERIFY(isStrictWeakOrdering(items, lessByMinor));
    QVERIFY(isStrictWeakOrdering(items, greaterByFsAvail));
    QVERIFY(isStrictWeakOrdering(items, lessBySize));

    // 7:3 has 9 bytes available against 7 for 8:2, so greaterByFsAvail puts the larger one first.
    QVERIFY(greaterByFsAvail(items.at(5), items.at(1)));
    QVERIFY(lessBySize(items.at(0), items.at(2)));
    // Equal sizes, 10 and 10, are equivalent: neither comes before the other.
    QVERIFY(!lessBySize(items.at(0), items.at(1)));
}

void TestDeviceClassify::childOrderIsByMajorThenMinor()
{
    DeviceInfoList children = {record(254, 1), record(8, 2), record(259, 0), record(8, 1),
                               record(254, 0)};
    // The major number decides first, so 8:2 comes before 254:0 although its minor is larger.
    // Minors break ties within one major.
    std::sort(children.begin(), children.end(), lessByMinor);
    QCOMPARE(names(children), QStringLiteral("8:1,8:2,254:0,254:1,259:0"));
}

void TestDeviceClassify::threeWayComparisonOfHandles()
{
    Machine machine = plainDisk();
    // Replaces the machine's lsblk output with three partitions whose FSAVAIL is 100, 900 and 100,
    // so two of them tie.
    machine.lsblk = device("sda1", "sda1", "part", "8:1", "sda", {{"FSAVAIL", "100"}})
        + device("sda2", "sda2", "part", "8:2", "sda", {{"FSAVAIL", "900"}})
        + device("sda3", "sda3", "part", "8:3", "sda", {{"FSAVAIL", "100"}});
    Scene scene(machine);
    // Fills the process-wide cache that Device handles resolve their names against. The
    // default-constructed handle none resolves to no record.
    Device::getDeviceInfoList();
    const Device small(QStringLiteral("sda1")), large(QStringLiteral("sda2")),
        alsoSmall(QStringLiteral("sda3")), none;

    // More free space sorts first: 900 against 100 gives -1 and the reverse gives 1. Equal space,
    // or the same handle twice, gives 0.
    QCOMPARE(compareByFsAvail(&large, &small), -1);
    QCOMPARE(compareByFsAvail(&small, &large), 1);
    QCOMPARE(compareByFsAvail(&small, &alsoSmall), 0);
    QCOMPARE(compareByFsAvail(&small, &small), 0);
    // A handle with no record, or a null pointer, compares before a handle with a record, and the
    // two compare equal to each other.
    QCOMPARE(compareByFsAvail(&none, &small), -1);
    QCOMPARE(compareByFsAvail(&small, nullptr), 1);
    QCOMPARE(compareByFsAvail(&none, nullptr), 0);
}

void TestDeviceClassify::diskWithModel()
{
    auto info = QSharedPointer<DeviceInfo>::create();
    info->type = QStringLiteral("disk");
    // Only a record of type "disk" with a non-empty model counts. A partition with a model does
    // not, and neither does a null pointer.
    QVERIFY(!isDiskWithModel(info));
    info->model = QStringLiteral("Ultra Fit");
    QVERIFY(isDiskWithModel(info));
    info->type = QStringLiteral("part");
    QVERIFY(!isDiskWithModel(info));
    QVERIFY(!isDiskWithModel({}));
}

void TestDeviceClassify::sizeText_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("text");
    // Worked values: 536870912 / 1048576 = 512 gives "512.0 MB". 1073741823 is one byte under
    // 1073741824, so it stays in MB and 1023.999… rounds to "1024.0 MB". From 1073741824 on the
    // text is in GB, and 1610612736 / 1073741824 = 1.5.
    QTest::newRow("512 MiB") << "536870912" << "512.0 MB";
    QTest::newRow("just below 1 GiB") << "1073741823" << "1024.0 MB";
    QTest::newRow("1 GiB") << "1073741824" << "1.0 GB";
    QTest::newRow("1.5 GiB") << "1610612736" << "1.5 GB";
    QTest::newRow("nothing") << "0" << "0.0 MB";
    // No record at all reads the same as a zero size.
    QTest::newRow("no record") << "" << "0.0 MB";
}

void TestDeviceClassify::sizeText()
{
    QFETCH(QString, size);
    Machine machine;
    // A single disk record whose SIZE column holds the row's text.
    machine.lsblk = device("sda", "sda", "disk", "8:0", "", {{"SIZE", size}});
    Scene scene(machine);
    Device::getDeviceInfoList();
    // The empty row asks for a handle named "nothing", which no record matches.
    QTEST(Device(size.isEmpty() ? QStringLiteral("nothing") : QStringLiteral("sda")).getSizeText(),
          "text");
}

void TestDeviceClassify::fileSystemTables_data()
{
    QTest::addColumn<QString>("fsType");
    QTest::addColumn<bool>("known");
    QTest::addColumn<bool>("spaceCheck");
    QTest::addColumn<bool>("supported");

    // Each row gives the three verdicts for one type text. The "XFS" row shows that the tables
    // compare case-sensitively, so they rely on the lower-case names that lsblk parsing produces.
    QTest::newRow("ext4") << "ext4" << true << true << true;
    QTest::newRow("xfs") << "xfs" << true << true << true;
    QTest::newRow("XFS") << "XFS" << false << false << false;
    QTest::newRow("btrfs") << "btrfs" << true << true << true;
    // reiserfs passes the space check but is not supported, while luks and f2fs are only known.
    QTest::newRow("reiserfs") << "reiserfs" << true << true << false;
    QTest::newRow("vfat") << "vfat" << false << false << false;
    QTest::newRow("luks") << "luks" << true << false << false;
    QTest::newRow("lvm2") << "lvm2" << false << false << false;
    QTest::newRow("f2fs") << "f2fs" << true << false << false;
}

void TestDeviceClassify::fileSystemTables()
{
    QFETCH(QString, fsType);
    auto info = QSharedPointer<DeviceInfo>::create();
    info->fsType = fsType;
    // isKnownFsType takes the whole record, the other two only the type text. A null record is not
    // known.
    QTEST(Device::isKnownFsType(info), "known");
    QTEST(Device::isSpaceCheckFsType(fsType), "spaceCheck");
    QTEST(Device::isSupportedFsType(fsType), "supported");
    QVERIFY(!Device::isKnownFsType({}));
}

QTEST_GUILESS_MAIN(TestDeviceClassify)
#include "tst_deviceclassify.moc"
