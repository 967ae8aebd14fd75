// The records of a clone image's description and their JSON forms.

#include "ghostdirsizeinfo.h"
#include "ghostinfo.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Checks the clone-image description records against their JSON forms: partitions, disks,
// per-directory sizes and the whole description. Each record is written with toJson, read back
// with fromJson and written again, and the two objects are compared. Sizes travel as decimal
// strings, which keeps the full 64-bit range that a JSON double cannot hold exactly. sampleDisk
// nests samplePartition's JSON in its partition list, and the description nests the disk's JSON,
// so one fixed record is checked at each level. The tests share no state; each one builds its
// records afresh.
QJsonObject json(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

// Gives every partition field a value unlike the default fromJson falls back to, so a round trip
// that dropped or reset any field would change the JSON. The total size is the largest quint64,
// 2^64 - 1, which only the decimal string form keeps exactly.
GhostPartitionInfo samplePartition()
{
    GhostPartitionInfo p;
    p.deviceName = QStringLiteral("/dev/dm-1");
    p.kName = QStringLiteral("dm-1");
    p.pkName = QStringLiteral("dm-0");
    p.uuid = QStringLiteral("4a2b");
    p.label = QStringLiteral("root");
    p.type = QStringLiteral("lvm");
    p.fsType = QStringLiteral("ext4");
    p.mountPoint = QStringLiteral("/");
    p.totalSizeBytes = 18446744073709551615ULL;
    p.usedSizeBytes = 42;
    p.logSectorSize = 512;
    p.phySectorSize = 4096;
    p.rota = 0;
    p.isEncrypt = true;
    p.isLvm = true;
    return p;
}

// Gives each size a distinct number and sets all seven flags, so a swapped or dropped key shows in
// the comparison. The partition list holds one sample partition, already in JSON form, as the disk
// stores it.
GhostDiskInfo sampleDisk()
{
    GhostDiskInfo d;
    d.deviceName = QStringLiteral("/dev/sda");
    d.vendor = QStringLiteral("ATA");
    d.mode = QStringLiteral("Disk 1");
    d.totalSizeBytes = 500107862016ULL;
    d.allocTotalSizeBytes = 1;
    d.usedSizeBytes = 2;
    d.lastPartitionTotalSizeBytes = 3;
    d.recoveryPartitionUsedSizeBytes = 4;
    d.curSysRootUsedSizeBytes = 5;
    d.anotherSysRootUsedSizeBytes = 6;
    d.efiUsedSizeBytes = 7;
    d.mediaType = 1;
    d.isEncrypt = d.isLvm = d.isVirtualDisk = d.isRemovable = d.isCurRoot = d.isRootb = d.isEfi = true;
    d.partitionList = QJsonArray{samplePartition().toJson()};
    return d;
}

} // namespace

class TestGhostInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void partitionRoundTrip();
    void sizesTravelAsDecimalText_data();
    void sizesTravelAsDecimalText();
    void partitionReaderDefaults();
    void diskRoundTripAndPartitionList();
    void diskReaderKeepsPartitionListUnlessAnArray_data();
    void diskReaderKeepsPartitionListUnlessAnArray();
    void dirSizesByDirectoryKey();
    void descriptionRoundTrip();
    void descriptionReadsSomeKeysOnlyWhenPresent();
    void listElementsThatAreNoObjectsReadAsDefaults();
    void upgradeInfoAndVersionOfAnEmptyDescription();
};

void TestGhostInfo::partitionRoundTrip()
{
    const GhostPartitionInfo partition = samplePartition();
    const QJsonObject object = partition.toJson();
    // The written object has exactly 15 keys, one for each field set in samplePartition. Sizes
    // come out as strings, while sector sizes and flags stay JSON numbers and booleans.
    QCOMPARE(object.size(), 15);
    QCOMPARE(object.value(QStringLiteral("totalSizeBytes")), QJsonValue(QStringLiteral("18446744073709551615")));
    QCOMPARE(object.value(QStringLiteral("logSectorSize")), QJsonValue(512));
    QCOMPARE(object.value(QStringLiteral("isLvm")), QJsonValue(true));

    GhostPartitionInfo read;
    read.fromJson(object);
    // Comparing the rewritten object checks every key at once, including the largest size
    // surviving the string form.
    QCOMPARE(read.toJson(), object);
}

// Each row pairs a JSON value for a size field with the number it must read as. Only a plain
// decimal string from 0 to 2^64 - 1 reads as itself. One past the maximum, hex, letters, an empty
// string, a JSON number and a negative string all read as 0.
void TestGhostInfo::sizesTravelAsDecimalText_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<quint64>("size");

    QTest::newRow("largest") << QJsonValue(QStringLiteral("18446744073709551615")) << quint64(18446744073709551615ULL);
    QTest::newRow("zero") << QJsonValue(QStringLiteral("0")) << quint64(0);
    QTest::newRow("above 64 bits") << QJsonValue(QStringLiteral("18446744073709551616")) << quint64(0);
    QTest::newRow("hexadecimal") << QJsonValue(QStringLiteral("0x10")) << quint64(0);
    QTest::newRow("letters") << QJsonValue(QStringLiteral("abc")) << quint64(0);
    QTest::newRow("empty") << QJsonValue(QString()) << quint64(0);
    QTest::newRow("number") << QJsonValue(12) << quint64(0);
    QTest::newRow("negative") << QJsonValue(QStringLiteral("-1")) << quint64(0);
}

// The same rows go through the partition's usedSizeBytes and the description's diskSize, so both
// readers are held to one rule for sizes.
void TestGhostInfo::sizesTravelAsDecimalText()
{
    QFETCH(QJsonValue, value);
    GhostPartitionInfo partition;
    partition.fromJson(QJsonObject{{QStringLiteral("usedSizeBytes"), value}});
    QTEST(partition.usedSizeBytes, "size");

    GhostInfo info;
    info.fromJson(QJsonObject{{QStringLiteral("diskSize"), value}});
    QTEST(info.diskSize, "size");
}

// Starts from the full sample, so any field the reader skipped would keep its old value. A value
// of the wrong JSON type counts as absent: 1.5 for rota, the string 512, the number 1 for a flag
// and a numeric label all give defaults.
void TestGhostInfo::partitionReaderDefaults()
{
    GhostPartitionInfo partition = samplePartition();
    partition.fromJson(json(R"({"rota": 1.5, "logSectorSize": "512", "isLvm": 1, "label": 3})"));
    // Every field is reset, not only the four given: missing keys read as empty text, size "0", -1
    // for the three integers and false for the flags.
    QCOMPARE(partition.toJson(), json(R"({"deviceName": "", "kName": "", "pkName": "", "uuid": "", "label": "",
        "type": "", "fsType": "", "mountPoint": "", "totalSizeBytes": "0", "usedSizeBytes": "0",
        "logSectorSize": -1, "phySectorSize": -1, "rota": -1, "isEncrypt": false, "isLvm": false})"));

    // A record that was never read has different defaults: logSectorSize starts at 0 where
    // fromJson puts -1, while rota is -1 in both cases.
    const GhostPartitionInfo fresh;
    QCOMPARE(fresh.logSectorSize, 0);
    QCOMPARE(fresh.rota, -1);
}

void TestGhostInfo::diskRoundTripAndPartitionList()
{
    const GhostDiskInfo disk = sampleDisk();
    const QJsonObject object = disk.toJson();
    // A disk writes 20 keys: three names, eight sizes, the media type, seven flags and the
    // partition list.
    QCOMPARE(object.size(), 20);
    QCOMPARE(object.value(QStringLiteral("mode")), QJsonValue(QStringLiteral("Disk 1")));
    QCOMPARE(object.value(QStringLiteral("isEfi")), QJsonValue(true));

    GhostDiskInfo read;
    read.fromJson(object);
    QCOMPARE(read.toJson(), object);
    // getPartitionList turns the stored JSON array back into records. Its one element must match
    // the sample partition key for key.
    const QList<GhostPartitionInfo> partitions = read.getPartitionList();
    QCOMPARE(partitions.size(), 1);
    QCOMPARE(partitions.first().toJson(), samplePartition().toJson());
}

// Rows give the partition list text and the number of entries left afterward. The sample's single
// entry stays when the key is absent or is not an array; an empty array replaces it with nothing.
void TestGhostInfo::diskReaderKeepsPartitionListUnlessAnArray_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("partitions");

    QTest::newRow("absent") << QByteArray("{}") << 1;
    QTest::newRow("not an array") << QByteArray(R"({"partitionList": {"a": 1}})") << 1;
    QTest::newRow("empty array") << QByteArray(R"({"partitionList": []})") << 0;
}

void TestGhostInfo::diskReaderKeepsPartitionListUnlessAnArray()
{
    QFETCH(QByteArray, text);
    GhostDiskInfo disk = sampleDisk();
    disk.fromJson(json(text));
    // The list may survive, but the scalars checked below fall back to their read defaults even
    // though the sample set them.
    QTEST(int(disk.partitionList.size()), "partitions");
    QCOMPARE(disk.mediaType, -1);
    QCOMPARE(disk.deviceName, QString());
    QCOMPARE(disk.totalSizeBytes, quint64(0));
    QVERIFY(!disk.isEfi);
}

// Each directory size is keyed by its path, and the writer emits all twelve keys even for sizes
// left at zero. QJsonObject returns its keys sorted, hence the order of the expected list.
void TestGhostInfo::dirSizesByDirectoryKey()
{
    GhostDirSizeInfo sizes;
    sizes.rootDirSize = 1;
    sizes.bootEfiDirSize = 3;
    sizes.usrLocalDirSize = 11;
    sizes.persistentDirSize = 18446744073709551615ULL;
    const QJsonObject object = sizes.toJson();
    QCOMPARE(object.keys(), (QStringList{"/", "/boot", "/boot/efi", "/home", "/opt", "/persistent", "/root",
                                         "/rootb", "/srv", "/tmp", "/usr/local", "/var"}));
    // Directory sizes are decimal strings too, as in the partition record.
    QCOMPARE(object.value(QStringLiteral("/usr/local")), QJsonValue(QStringLiteral("11")));

    GhostDirSizeInfo read;
    read.fromJson(object);
    QCOMPARE(read.toJson(), object);
    // Reading over the round-tripped values: a JSON number for / reads as 0, the string 7 for /var
    // is taken, and /persistent, absent from this text, drops from 2^64 - 1 to 0 instead of
    // keeping its value.
    read.fromJson(json(R"({"/": 5, "/var": "7"})"));
    QCOMPARE(read.rootDirSize, quint64(0));
    QCOMPARE(read.varDirSize, quint64(7));
    QCOMPARE(read.persistentDirSize, quint64(0));
}

// Builds a description whose nested parts are each stored as JSON: objects for the upgrade info,
// the version and the directory sizes, and arrays for the disks and the fstab entries. It then
// checks that the typed getters rebuild them.
void TestGhostInfo::descriptionRoundTrip()
{
    GhostInfo info;
    info.platform = QStringLiteral("ferrow-b2");
    info.hardwareType = QStringLiteral("FRW-B2200");
    info.sysProductName = QStringLiteral("Box");
    info.ferrowTypeAlias = QStringLiteral("B2");
    info.cpuModel = QStringLiteral("CPU");
    info.displayDriver = QStringLiteral("gpu");
    SystemUpgradeInfo upgrade;
    upgrade.rootUuid = QStringLiteral("4a2b");
    upgrade.rootPath = QStringLiteral("/dev/sda3");
    upgrade.mountPoint = QStringLiteral("/SystemUpgradeMountPoint");
    upgrade.isSystemUpgrade = true;
    info.systemUpgradeInfo = upgrade.toJson();
    info.ghostVersion = json(R"({"major": 7, "minor": 0, "patch": 21, "build": 1, "update": -1})");
    info.diskInfo = QJsonArray{sampleDisk().toJson()};
    info.fstab = QJsonArray{FSTabRecord(QStringLiteral("UUID=4a2b"), QStringLiteral("/"), QStringLiteral("ext4"),
                                        QStringLiteral("defaults"), QStringLiteral("0"), QStringLiteral("1"))
                                .toJson()};
    info.dirSize = GhostDirSizeInfo().toJson();
    info.diskSize = 500107862016ULL;
    info.isEFI = true;
    info.isFullInstall = true;
    info.initOptApps = QStringLiteral("a,b");

    const QJsonObject object = info.toJson();
    // Exactly these 15 keys are written, listed in the sorted order that keys() returns.
    QCOMPARE(object.keys(), (QStringList{"cpuModel", "dirSize", "diskInfo", "diskSize", "displayDriver",
                                         "ferrowTypeAlias", "fstab", "ghostVersion", "hardwareType", "initOptApps",
                                         "isEFI", "isFullInstall", "platform", "sysProductName",
                                         "systemUpgradeInfo"}));
    GhostInfo read;
    read.fromJson(object);
    QCOMPARE(read.toJson(), object);
    // Each getter parses its stored JSON again, which shows that the nested values come through
    // the description's own round trip intact.
    QCOMPARE(read.getSystemUpgradeInfo().toJson(), upgrade.toJson());
    QCOMPARE(read.getGhostVersion().patch, 21);
    QCOMPARE(read.getFSTabRecords().first().mountPoint, QStringLiteral("/"));
    QCOMPARE(read.getDiskInfoList().first().toJson(), sampleDisk().toJson());
}

// Presets fields to see which ones the reader replaces. platform and isEFI are reset although
// absent, while hardwareType, initOptApps and systemUpgradeInfo keep their old values when
// missing.
void TestGhostInfo::descriptionReadsSomeKeysOnlyWhenPresent()
{
    GhostInfo info;
    info.platform = QStringLiteral("old platform");
    info.hardwareType = QStringLiteral("old type");
    info.initOptApps = QStringLiteral("old apps");
    info.diskInfo = QJsonArray{1};
    info.ghostVersion = json(R"({"major": 1})");
    info.systemUpgradeInfo = json(R"({"rootUuid": "x"})");
    info.isEFI = true;

    info.fromJson(json(R"({"sysProductName": "new", "diskInfo": "not an array", "ghostVersion": 3})"));
    QCOMPARE(info.platform, QString());
    QCOMPARE(info.hardwareType, QStringLiteral("old type"));
    QCOMPARE(info.sysProductName, QStringLiteral("new"));
    QCOMPARE(info.initOptApps, QStringLiteral("old apps"));
    // A diskInfo value that is not an array leaves the old array in place.
    QCOMPARE(info.diskInfo, QJsonArray{1});
    // A ghostVersion that is present but not an object empties the stored version, unlike
    // diskInfo, which keeps its array.
    QVERIFY(info.ghostVersion.isEmpty());
    QCOMPARE(info.systemUpgradeInfo, json(R"({"rootUuid": "x"})"));
    QVERIFY(!info.isEFI);
}

void TestGhostInfo::listElementsThatAreNoObjectsReadAsDefaults()
{
    GhostInfo info;
    // A list element that is not an object, like 7, still yields a record filled with read
    // defaults, so there is one record per element. The empty object counts the same way.
    info.diskInfo = QJsonArray{sampleDisk().toJson(), 7, QJsonObject()};
    const QList<GhostDiskInfo> disks = info.getDiskInfoList();
    QCOMPARE(disks.size(), 3);
    QCOMPARE(disks.at(0).deviceName, QStringLiteral("/dev/sda"));
    QCOMPARE(disks.at(1).mediaType, -1);
    QCOMPARE(disks.at(1).deviceName, QString());
    QVERIFY(disks.at(1).partitionList.isEmpty());

    // The fstab getter follows the same rule: one non-object element gives one record with an
    // empty device.
    info.fstab = QJsonArray{3};
    QCOMPARE(info.getFSTabRecords().size(), 1);
    QCOMPARE(info.getFSTabRecords().first().device, QString());
}

void TestGhostInfo::upgradeInfoAndVersionOfAnEmptyDescription()
{
    // With nothing stored, getSystemUpgradeInfo yields empty paths and no upgrade flag, and
    // getGhostVersion gives -1 for the parts checked.
    const GhostInfo info;
    const SystemUpgradeInfo upgrade = info.getSystemUpgradeInfo();
    QVERIFY(upgrade.rootUuid.isEmpty() && upgrade.rootPath.isEmpty() && upgrade.mountPoint.isEmpty());
    QVERIFY(!upgrade.isSystemUpgrade);
    const AppVersion version = info.getGhostVersion();
    QCOMPARE(version.major, -1);
    QCOMPARE(version.update, -1);
}

QTEST_GUILESS_MAIN(TestGhostInfo)
#include "tst_ghostinfo.moc"
