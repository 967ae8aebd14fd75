// The lsblk JSON reader and the disk, swap, hot-plug, LVM and zem-image
// queries, against fake tools.

#include "faketools.h"
#include "sysrootfixture.h"
#include "utils.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Parses the text as a JSON array; anything else gives an empty array.
QJsonArray jsonArray(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).array();
}

// Builds a minimal lsblk entry named after its type and size, so ("disk", 2097152) is named
// "disk2097152"; the size is a JSON number, not the text form lsblk can print.
QJsonObject deviceJson(const QString &type, qint64 size)
{
    return QJsonObject{{QStringLiteral("name"), QString(type + QString::number(size))},
                       {QStringLiteral("type"), type},
                       {QStringLiteral("size"), QJsonValue(size)}};
}

// A partition whose sizes lsblk left empty, beside names that are the
// placeholder words themselves.
const QByteArray PlaceholderLsblk = R"({"blockdevices": [
  {"name": "/dev/sdb1", "type": "part", "size": "0B", "fssize": null, "fstype": null,
   "sched": "none", "ro": false, "label": "none", "partlabel": "null",
   "mountpoint": "/media/u/none", "mountpoints": ["/media/u/null", null],
   "children": [{"name": "none", "fsavail": "null", "label": "0B", "size": "10B"}]}
]})";

// The device column, /dev/nvme0n1p2, is what getDestPartInfoByDir hands to lsblk.
const QByteArray DfRoot = "Filesystem     1K-blocks     Used Available Use% Mounted on\n"
                          "/dev/nvme0n1p2 102626232 20971520  76395148  22% /\n";

} // namespace

class TestUtilsDisk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lsblkJsonTurnsPlaceholderValuesIntoZero();
    void lsblkJsonFailures_data();
    void lsblkJsonFailures();
    void diskFilterKeepsWholeDisksOfTwoMib();
    void destinationPartitionOfADirectory();
    void destinationPartitionOnTmpfsFails();
    void swapPartitionSize_data();
    void swapPartitionSize();
    void removableDevice_data();
    void removableDevice();
    void logicalVolumeMountedByFstab_data();
    void logicalVolumeMountedByFstab();
    void zemImageDescription_data();
    void zemImageDescription();
};

// Expected mapping: null becomes 0, and whole string values "0B", "none" and "null" become "0",
// including inside arrays and children; name, label and partlabel keep these words, and strings
// that only contain them, such as "/media/u/none" or "10B", are left alone.
void TestUtilsDisk::lsblkJsonTurnsPlaceholderValuesIntoZero()
{
    FakeTools tools;
    // The fake answers only this exact argument string, so the call must pass these arguments in
    // this order.
    tools.add(QStringLiteral("lsblk"), QStringLiteral("-pbJO /dev/sdb1"), PlaceholderLsblk);

    QJsonArray devices;
    QString err = QStringLiteral("kept");
    // A successful read leaves err exactly as the caller passed it.
    QVERIFY(Utils::getLsblkJsonReturn({QStringLiteral("-pbJO"), QStringLiteral("/dev/sdb1")}, devices, err));
    QCOMPARE(err, QStringLiteral("kept"));
    QCOMPARE(devices, jsonArray(R"([
      {"name": "/dev/sdb1", "type": "part", "size": "0", "fssize": 0, "fstype": 0,
       "sched": "0", "ro": false, "label": "none", "partlabel": "null",
       "mountpoint": "/media/u/none", "mountpoints": ["/media/u/null", 0],
       "children": [{"name": "none", "fsavail": "0", "label": "0B", "size": "10B"}]}
    ])"));
}

void TestUtilsDisk::lsblkJsonFailures_data()
{
    // Columns: lsblk's stdout, its exit code, the expected return value, the expected err
    // afterwards, and the expected number of devices afterwards.
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("count");

    // On a failed run, err keeps its earlier text between the "error: " prefix and lsblk's stderr;
    // the devices are cleared as well.
    QTest::newRow("lsblk fails") << QByteArray() << 32 << false
                                 << "getLsblkJsonReturn error: before lsblk: /dev/sdz: not a block device\n" << 0;
    // Output that is not JSON replaces err entirely with a fixed prefix followed by the parser's
    // error text.
    QTest::newRow("not json") << QByteArray("NAME SIZE\nsda 1G\n") << 0 << false
                              << "getLsblkJsonReturn read info json failed illegal value" << 0;
    // A missing "blockdevices" key still counts as success, but the array is emptied and err is
    // left untouched.
    QTest::newRow("no blockdevices") << QByteArray(R"({"devices": [1]})") << 0 << true << "before " << 0;
    QTest::newRow("two devices") << QByteArray(R"({"blockdevices": [{"name": "a"}, {"name": "b"}]})") << 0 << true
                                 << "before " << 2;
}

void TestUtilsDisk::lsblkJsonFailures()
{
    QFETCH(QByteArray, out);
    QFETCH(int, exitCode);
    FakeTools tools;
    tools.add(QStringLiteral("lsblk"), QStringLiteral("*"), out, exitCode,
              exitCode ? QByteArray("lsblk: /dev/sdz: not a block device\n") : QByteArray());

    // The array starts with one element so that every row shows whether it is cleared or replaced.
    QJsonArray devices{1};
    QString err = QStringLiteral("before ");
    QTEST(Utils::getLsblkJsonReturn({QStringLiteral("-JOb"), QStringLiteral("/dev/sdz")}, devices, err), "ok");
    QTEST(err, "err");
    QTEST(int(devices.size()), "count");
}

void TestUtilsDisk::diskFilterKeepsWholeDisksOfTwoMib()
{
    // Kept entries have type exactly "disk" and a size of at least 2097152 bytes, given as a
    // number or as numeric text; their children stay with them, while 2097151 bytes, "Disk", part,
    // loop and rom are dropped.
    QJsonObject disk = deviceJson(QStringLiteral("disk"), 2097152);
    disk.insert(QStringLiteral("children"), QJsonArray{deviceJson(QStringLiteral("part"), 1)});
    QJsonObject textSize = deviceJson(QStringLiteral("disk"), 0);
    textSize.insert(QStringLiteral("size"), QStringLiteral("4194304"));
    QJsonArray devices{deviceJson(QStringLiteral("part"), 8388608), disk, deviceJson(QStringLiteral("loop"), 8388608),
                       deviceJson(QStringLiteral("disk"), 2097151), deviceJson(QStringLiteral("rom"), 8388608),
                       deviceJson(QStringLiteral("Disk"), 8388608), textSize,
                       deviceJson(QStringLiteral("disk"), 500107862016)};

    // The return value is the count of kept entries, and the array is filtered in place, keeping
    // their order.
    QCOMPARE(Utils::filterDiskArray(devices), 3);
    QCOMPARE(devices, (QJsonArray{disk, textSize, deviceJson(QStringLiteral("disk"), 500107862016)}));

    QJsonArray partitions{deviceJson(QStringLiteral("part"), 8388608), deviceJson(QStringLiteral("lvm"), 8388608)};
    // When nothing is left the result is 0 and the array is empty.
    QCOMPARE(Utils::filterDiskArray(partitions), 0);
    QVERIFY(partitions.isEmpty());
}

void TestUtilsDisk::destinationPartitionOfADirectory()
{
    FakeTools tools;
    tools.add(QStringLiteral("df"), QStringLiteral("/home/u"), DfRoot);
    // The device from df's second line comes first, followed by -pbJO; only the first blockdevice
    // ends up in info, with its null value turned into 0.
    tools.add(QStringLiteral("lsblk"), QStringLiteral("/dev/nvme0n1p2 -pbJO"),
              R"({"blockdevices": [{"name": "/dev/nvme0n1p2", "fsavail": null}, {"name": "x"}]})");

    QJsonObject info{{QStringLiteral("stale"), true}};
    QString err = QStringLiteral("stale");
    QVERIFY(Utils::getDestPartInfoByDir(QStringLiteral("/home/u"), info, err));
    // The earlier keys of info are dropped rather than merged with the new ones.
    QCOMPARE(info, (QJsonObject{{QStringLiteral("name"), QStringLiteral("/dev/nvme0n1p2")},
                                {QStringLiteral("fsavail"), 0}}));
    // Unlike getLsblkJsonReturn, this function clears err on success.
    QVERIFY(err.isEmpty());
}

void TestUtilsDisk::destinationPartitionOnTmpfsFails()
{
    FakeTools tools;
    // tmpfs is not a /dev path, so the device argument given to lsblk ends up empty.
    tools.add(QStringLiteral("df"), QStringLiteral("/tmp/x"),
              "Filesystem     1K-blocks  Used Available Use% Mounted on\ntmpfs 100 0 100 0% /tmp\n");
    // The fake's argument string is the empty device and -pbJO joined by a blank, hence the
    // leading blank.
    tools.add(QStringLiteral("lsblk"), QStringLiteral(" -pbJO"), {}, 1, "lsblk: : not a block device\n");

    QJsonObject info{{QStringLiteral("stale"), true}};
    QString err;
    QVERIFY(!Utils::getDestPartInfoByDir(QStringLiteral("/tmp/x"), info, err));
    // On failure, info is emptied and err carries getLsblkJsonReturn's message with no earlier
    // text, because err started empty.
    QVERIFY(info.isEmpty());
    QCOMPARE(err, QStringLiteral("getLsblkJsonReturn error: lsblk: : not a block device\n"));
    QCOMPARE(tools.calls(QStringLiteral("lsblk")), (QList<QStringList>{{"", "-pbJO"}}));
}

void TestUtilsDisk::swapPartitionSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("size");

    // A path is matched exactly against a whole PATH column, so "/dev/sda" does not pick up the
    // line of "/dev/sda3".
    QTest::newRow("listed") << "/dev/sda3" << 0 << true << qint64(8589934592);
    QTest::newRow("not sda3's prefix") << "/dev/sda" << 0 << true << qint64(500107862016);
    // A path that is not listed still returns true, with the size set to 0.
    QTest::newRow("not listed") << "/dev/sdq9" << 0 << true << qint64(0);
    // When lsblk fails, the function returns false and size is still reset to 0.
    QTest::newRow("lsblk fails") << "/dev/sda3" << 1 << false << qint64(0);
}

void TestUtilsDisk::swapPartitionSize()
{
    QFETCH(QString, path);
    QFETCH(int, exitCode);
    FakeTools tools;
    tools.add(QStringLiteral("lsblk"), QStringLiteral("--bytes --output PATH,SIZE"),
              "PATH              SIZE\n/dev/sda3   8589934592\n/dev/sda  500107862016\n/dev/sr0\n", exitCode);

    // Seeded with 7 so that every row shows the value is overwritten.
    qint64 size = 7;
    QTEST(Utils::getSwapPartitionSize(path, size), "ok");
    QTEST(size, "size");
}

void TestUtilsDisk::removableDevice_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("removable");

    QTest::newRow("usb stick") << "/dev/sdb" << true;
    // A partition has its own HOTPLUG line, so it is found by its own exact path.
    QTest::newRow("its partition") << "/dev/sdb1" << true;
    QTest::newRow("fixed disk") << "/dev/sda" << false;
    QTest::newRow("not listed") << "/dev/sdz" << false;
    // Matching is done on whole paths, so a prefix of listed paths gives false.
    QTest::newRow("prefix of a listed path") << "/dev/sd" << false;
}

void TestUtilsDisk::removableDevice()
{
    QFETCH(QString, path);
    FakeTools tools;
    tools.add(QStringLiteral("lsblk"), QStringLiteral("--output PATH,HOTPLUG"),
              "PATH      HOTPLUG\n/dev/sda        0\n/dev/sda1       0\n/dev/sdb        1\n/dev/sdb1       1\n");
    QTEST(Utils::isDeviceRemoveable(path), "removable");
}

void TestUtilsDisk::logicalVolumeMountedByFstab_data()
{
    // Columns: the TYPE,UUID output, whether root is expected on LVM, and the expected crypt flag.
    QTest::addColumn<QByteArray>("lsblk");
    QTest::addColumn<bool>("onLvm");
    QTest::addColumn<bool>("crypt");

    // The lvm entry 4a2b-root matches the fstab line that starts with blanks, and a crypt row is
    // present, so both results are true.
    const QByteArray lvmOnCrypt = "TYPE  UUID\ndisk  \npart  0d5e-luks\ncrypt 7c1f-pv\n"
                                  "lvm   4a2b-root\nlvm   \n";
    const QByteArray plainLvm = "TYPE UUID\ndisk \npart 0d5e-pv\nlvm  4a2b-root\n";
    QTest::newRow("lvm in crypt, mounted") << lvmOnCrypt << true << true;
    QTest::newRow("plain lvm, mounted") << plainLvm << true << false;
    // A UUID found in fstab only counts on a row of type lvm; the crypt flag then stays false even
    // though a crypt row exists.
    QTest::newRow("crypt without lvm") << QByteArray("TYPE UUID\npart 0d5e\ncrypt 4a2b-root\n") << false << false;
    // 99aa-other appears only on a commented fstab line, so comment lines must be ignored.
    QTest::newRow("lvm not in fstab") << QByteArray("TYPE UUID\ncrypt x\nlvm  99aa-other\n") << false << false;
    // A volume without a file system prints no UUID; it matches nothing.
    QTest::newRow("lvm without uuid") << QByteArray("TYPE UUID\ncrypt x\nlvm   \n") << false << false;
    // The table may quote a UUID; the quotes are no part of it.
    QTest::newRow("lvm mounted by a quoted UUID") << QByteArray("TYPE UUID\nlvm  5c6d-home\n") << true << false;
}

void TestUtilsDisk::logicalVolumeMountedByFstab()
{
    QFETCH(QByteArray, lsblk);
    SysRootFixture tree;
    // The table covers a comment line, leading blanks, a device-path entry that has no UUID, and a
    // quoted UUID followed by a tab.
    tree.write(QStringLiteral("/etc/fstab"), "# UUID=99aa-other / ext4 defaults 0 1\n"
                                             "  UUID=4a2b-root / ext4 defaults 0 1\n"
                                             "/dev/sda1 /boot ext4 defaults 0 2\n"
                                             "UUID=\"5c6d-home\"\t/home ext4 defaults 0 2\n");
    FakeTools tools;
    tools.add(QStringLiteral("lsblk"), QStringLiteral("--output TYPE,UUID"), lsblk);

    // Seeded true so that the rows expecting false show that the flag is cleared.
    bool crypt = true;
    QTEST(Utils::isRootOnLvmOrCrypt(crypt), "onLvm");
    QTEST(crypt, "crypt");
}

void TestUtilsDisk::zemImageDescription_data()
{
    // Columns: the tool's stdout, its exit code, the expected return value, the expected err, and
    // the expected info.
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QJsonObject>("info");

    QTest::newRow("description") << QByteArray(R"({"totalSize": 2048, "childrenPartList": []})") << 0 << true << ""
                                 << QJsonObject{{"totalSize", 2048}, {"childrenPartList", QJsonArray()}};
    // Output that is not JSON gives false, a fixed err message and an empty info.
    QTest::newRow("not json") << QByteArray("image: x.zem\n") << 0 << false << "getZemFileTotalSize read json error"
                              << QJsonObject();
    // The error shows the command with the path unquoted and joined by blanks, followed directly
    // by "err : " and the tool's stderr.
    QTest::newRow("tool fails") << QByteArray() << 2 << false
                                << "getZemFileTotalSize error cmd : corvel-clone -i /data/a b.zemerr : bad image\n"
                                << QJsonObject();
}

void TestUtilsDisk::zemImageDescription()
{
    QFETCH(QByteArray, out);
    QFETCH(int, exitCode);
    FakeTools tools;
    tools.add(QStringLiteral("corvel-clone"), QStringLiteral("*"), out, exitCode, exitCode ? "bad image\n" : "");

    // Both outputs start stale; the success row expects err to be emptied and info to be replaced
    // outright.
    QJsonObject info{{QStringLiteral("stale"), true}};
    QString err = QStringLiteral("stale");
    QTEST(Utils::getZemFileTotalSize(QStringLiteral("/data/a b.zem"), info, err), "ok");
    QTEST(err, "err");
    QTEST(info, "info");
    // The path containing a blank is passed as one argument.
    QCOMPARE(tools.calls(QStringLiteral("corvel-clone")), (QList<QStringList>{{"-i", "/data/a b.zem"}}));
}

QTEST_GUILESS_MAIN(TestUtilsDisk)
#include "tst_utils_disk.moc"
