// The disks of a clone image's description, on the machines of the device
// fixtures. The system UUIDs are read from the first fstab of the process,
// so every case shares the one below.

#include "device.h"
#include "devicefixtures.h"

#include <QRegularExpression>
#include <QTest>

using namespace DeviceFixtures;

namespace {

// The UUID lines name the system file systems the cases expect; the bind line carries a path, not
// a UUID.
const QByteArray Fstab = "UUID=7A3C-11F0 /boot/efi vfat defaults 0 1\n"
                         "UUID=uuid-root / ext4 defaults 0 1\n"
                         "UUID=uuid-boot /boot ext4 defaults 0 2\n"
                         "UUID=uuid-home /home xfs defaults 0 2\n"
                         "UUID=uuid-sda1 /sda1 ext4 defaults 0 2\n"
                         "/persistent/home /home none bind 0 0\n";

const quint64 GiB = 1073741824;
const quint64 MountedUsed = 104857600;   // a mounted partition of the fixtures
const quint64 VolumeUsed = 524288000;    // a mounted volume of the fixtures

QList<GhostDiskInfo> ghostDisks(const Machine &machine)
{
    // The scene is local, so every lookup against its machine happens inside this helper.
    Scene scene(machine);
    scene.tree.write(QStringLiteral("/etc/fstab"), Fstab);
    // The list starts with one default record, yet every case expects a single filled disk, so
    // earlier contents are not added to.
    QList<GhostDiskInfo> disks{GhostDiskInfo()};
    Device::getGhostDiskInfo(scene.tree.path(QStringLiteral("/etc/fstab")), disks);
    return disks;
}

QByteArray part(const QString &name, const QString &majMin, const Values &values)
{
    // Name and kernel name are the same, and the parent is always sda.
    return device(name, name, QStringLiteral("part"), majMin, QStringLiteral("sda"), values);
}

// sda with EFI, root, the second root of an A/B upgrade, a partition
// labelled Backup and a partition without a file system whose
// device-mapper target carries /home.
Machine abSystem()
{
    Machine m;
    // VENDOR VBOX with HOTPLUG 1 makes this disk removable and virtual; the FSUSED values are
    // small and distinct so the sums below can be traced, such as used 11 + 22 + 5.
    m.lsblk = device("sda", "sda", "disk", "8:0", QString(),
                     {{"SIZE", "512110190592"}, {"MODEL", "Disk"}, {"VENDOR", "VBOX"}, {"HOTPLUG", "1"}, {"ROTA", "1"}})
        + part("sda1", "8:1", {{"FSTYPE", "vfat"}, {"UUID", "7A3C-11F0"}, {"SIZE", "536870912"},
                               {"MOUNTPOINT", "/boot/efi"}, {"FSSIZE", "1"}, {"FSUSED", "11"}})
        + part("sda2", "8:2", {{"FSTYPE", "ext4"}, {"UUID", "uuid-root"}, {"SIZE", "2000"}, {"MOUNTPOINT", "/"},
                               {"FSSIZE", "1"}, {"FSUSED", "22"}})
        + part("sda3", "8:3", {{"FSTYPE", "ext4"}, {"UUID", "uuid-rootb"}, {"SIZE", "3000"},
                               {"MOUNTPOINT", "/SystemUpgradeMountPoint"}, {"FSSIZE", "1"}, {"FSUSED", "33"}})
        + part("sda4", "8:4", {{"FSTYPE", "ext4"}, {"UUID", "uuid-backup"}, {"LABEL", "Backup"}, {"SIZE", "4000"},
                               {"MOUNTPOINT", "/media/backup"}, {"FSSIZE", "1"}, {"FSUSED", "44"}})
        + part("sda5", "8:5", {{"SIZE", "5000"}})
        + device("home", "dm-0", "dm", "254:0", "sda5",
                 {{"FSTYPE", "xfs"}, {"UUID", "uuid-home"}, {"SIZE", "100"}, {"FSSIZE", "1"}, {"FSUSED", "5"},
                  {"MOUNTPOINT", "/home"}});
    // The mapper name home is linked to dm-0, the device under sda5 that carries /home.
    m.mapperLinks = {{"home", "dm-0"}};
    return m;
}

Machine virtualCandidate(const QString &vendor, const QString &model, const QString &hotplug)
{
    Machine m;
    // Only vendor, model and hotplug vary; the single root partition has a UUID from the fstab
    // above.
    m.lsblk = device("sda", "sda", "disk", "8:0", QString(),
                     {{"SIZE", "512110190592"}, {"MODEL", model}, {"VENDOR", vendor}, {"HOTPLUG", hotplug}})
        + part("sda1", "8:1", {{"FSTYPE", "ext4"}, {"UUID", "uuid-root"}, {"SIZE", "1000"}, {"MOUNTPOINT", "/"}});
    return m;
}

} // namespace

class TestGhostDiskInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainPartitions();
    void lvmInsideLuks();
    void lvmOnAPartition();
    void diskWithoutSystemVolumeHasNoRecord();
    void partitionRolesAndDeviceMapperTargets();
    void virtualDiskByVendorOrModel_data();
    void virtualDiskByVendorOrModel();
    void laterFstabIsNotRead();
};

void TestGhostDiskInfo::plainPartitions()
{
    const QList<GhostDiskInfo> disks = ghostDisks(plainDisk());
    QCOMPARE(disks.size(), 1);
    const GhostDiskInfo &sda = disks.first();
    QCOMPARE(sda.deviceName, QStringLiteral("/dev/sda"));
    QCOMPARE(sda.mode, QStringLiteral("WDC WD5000AAKX"));
    QCOMPARE(sda.totalSizeBytes, quint64(512110190592));
    // Allocated size is 2 GiB and used is 2 × 104857600 = 209715200 bytes, against three
    // partitions listed below.
    QCOMPARE(sda.allocTotalSizeBytes, 2 * GiB);
    QCOMPARE(sda.usedSizeBytes, 2 * MountedUsed);
    QVERIFY(!sda.isEncrypt && !sda.isLvm && !sda.isVirtualDisk && !sda.isRemovable);
    // Root and EFI are found; no second root is.
    QVERIFY(sda.isCurRoot && sda.isEfi && !sda.isRootb);
    QCOMPARE(sda.curSysRootUsedSizeBytes, MountedUsed);
    QCOMPARE(sda.efiUsedSizeBytes, MountedUsed);
    QCOMPARE(sda.lastPartitionTotalSizeBytes, GiB);
    // 0 here, against 1 for abSystem, whose disk has ROTA 1.
    QCOMPARE(sda.mediaType, 0);

    const QList<GhostPartitionInfo> partitions = sda.getPartitionList();
    QCOMPARE(partitions.size(), 3);
    QCOMPARE(partitions.at(1).deviceName, QStringLiteral("/dev/sda2"));
    QCOMPARE(partitions.at(1).pkName, QStringLiteral("sda"));
    QCOMPARE(partitions.at(1).mountPoint, QStringLiteral("/"));
    QCOMPARE(partitions.at(1).usedSizeBytes, MountedUsed);
    // Each partition carries a 512-byte logical and a 4096-byte physical sector size.
    QCOMPARE(partitions.at(1).logSectorSize, 512);
    QCOMPARE(partitions.at(1).phySectorSize, 4096);
    QCOMPARE(partitions.at(2).type, QStringLiteral("part"));
}

void TestGhostDiskInfo::lvmInsideLuks()
{
    const QList<GhostDiskInfo> disks = ghostDisks(luksWithLvm());
    QCOMPARE(disks.size(), 1);
    const GhostDiskInfo &sda = disks.first();
    // EFI and /boot on partitions, root in the encrypted group; swap is no
    // system volume.
    QCOMPARE(sda.allocTotalSizeBytes, 3 * GiB);
    // Two mounted partitions and one mounted volume: 2 × 104857600 + 524288000 = 734003200 bytes.
    QCOMPARE(sda.usedSizeBytes, 2 * MountedUsed + VolumeUsed);
    QVERIFY(sda.isEncrypt);
    QVERIFY(sda.isLvm);
    const QList<GhostPartitionInfo> partitions = sda.getPartitionList();
    QCOMPARE(partitions.size(), 3);
    // Encryption and LVM are flagged on the disk only, never on its partitions.
    for (const GhostPartitionInfo &partition : partitions)
        QVERIFY(!partition.isEncrypt && !partition.isLvm);
    // The last partition is the encrypted container, typed luks.
    QCOMPARE(partitions.last().fsType, QStringLiteral("luks"));
}

void TestGhostDiskInfo::lvmOnAPartition()
{
    const QList<GhostDiskInfo> disks = ghostDisks(lvmOnPartition());
    QCOMPARE(disks.size(), 1);
    const GhostDiskInfo &sda = disks.first();
    QCOMPARE(sda.allocTotalSizeBytes, 3 * GiB);
    // One partition and two volumes: 104857600 + 2 × 524288000 = 1153433600 bytes.
    QCOMPARE(sda.usedSizeBytes, MountedUsed + 2 * VolumeUsed);
    QVERIFY(!sda.isEncrypt);
    QVERIFY(sda.isLvm);
    // The physical volume's last volume is the deepest last device.
    QCOMPARE(sda.lastPartitionTotalSizeBytes, GiB);
    QCOMPARE(sda.getPartitionList().size(), 2);
}

void TestGhostDiskInfo::diskWithoutSystemVolumeHasNoRecord()
{
    const QList<GhostDiskInfo> disks = ghostDisks(removableUsb());
    QCOMPARE(disks.size(), 1);
    QCOMPARE(disks.first().deviceName, QStringLiteral("/dev/sda"));
}

void TestGhostDiskInfo::partitionRolesAndDeviceMapperTargets()
{
    // The run must emit both warnings, the second naming the mapper device home with its used size
    // of 5; QTest fails the case otherwise.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^find partidion child")));
    QTest::ignoreMessage(QtWarningMsg, "find child dm partition, dmName:  \"home\" , usedsize:  5");
    const QList<GhostDiskInfo> disks = ghostDisks(abSystem());
    QCOMPARE(disks.size(), 1);
    const GhostDiskInfo &sda = disks.first();
    // EFI, current root and the home volume count, 536870912 + 2000 + 100 = 536873012; the second
    // root, the Backup partition and sda5 itself do not.
    QCOMPARE(sda.allocTotalSizeBytes, quint64(536870912 + 2000 + 100));
    QCOMPARE(sda.usedSizeBytes, quint64(11 + 22 + 5));
    QCOMPARE(sda.efiUsedSizeBytes, quint64(11));
    QCOMPARE(sda.curSysRootUsedSizeBytes, quint64(22));
    // The second root at /SystemUpgradeMountPoint and the partition labelled Backup are counted
    // apart, with 33 and 44.
    QCOMPARE(sda.anotherSysRootUsedSizeBytes, quint64(33));
    QCOMPARE(sda.recoveryPartitionUsedSizeBytes, quint64(44));
    QVERIFY(sda.isEfi && sda.isCurRoot && sda.isRootb);
    QVERIFY(sda.isRemovable);
    // Virtual through its VENDOR of VBOX, since HOTPLUG is 1.
    QVERIFY(sda.isVirtualDisk);
    QCOMPARE(sda.mediaType, 1);
    // 100 is the size of the dm device under sda5, not sda5's own 5000.
    QCOMPARE(sda.lastPartitionTotalSizeBytes, quint64(100));
    // The partition list keeps the partitions themselves.
    const QList<GhostPartitionInfo> partitions = sda.getPartitionList();
    // sda1 to sda5, with sda5 last and no entry for the dm device.
    QCOMPARE(partitions.size(), 5);
    QCOMPARE(partitions.last().deviceName, QStringLiteral("/dev/sda5"));
}

void TestGhostDiskInfo::virtualDiskByVendorOrModel_data()
{
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("hotplug");
    QTest::addColumn<bool>("virtualDisk");

    // With HOTPLUG 1 only the vendor is checked, with 0 only the model; VBOX must match in upper
    // case.
    QTest::newRow("removable by vendor") << "VBOX" << "HARDDISK" << "1" << true;
    QTest::newRow("removable ignores model") << "ATA" << "VBOX HARDDISK" << "1" << false;
    QTest::newRow("fixed by model") << "ATA" << "VBOX HARDDISK" << "0" << true;
    QTest::newRow("fixed ignores vendor") << "VBOX" << "HARDDISK" << "0" << false;
    QTest::newRow("letter case") << "ATA" << "vbox harddisk" << "0" << false;
}

void TestGhostDiskInfo::virtualDiskByVendorOrModel()
{
    QFETCH(QString, vendor);
    QFETCH(QString, model);
    QFETCH(QString, hotplug);
    const QList<GhostDiskInfo> disks = ghostDisks(virtualCandidate(vendor, model, hotplug));
    QCOMPARE(disks.size(), 1);
    QTEST(disks.first().isVirtualDisk, "virtualDisk");
}

void TestGhostDiskInfo::laterFstabIsNotRead()
{
    Scene scene(plainDisk());
    // This table names only a UUID no fixture disk has, yet a disk is still found, because the
    // UUIDs read by the earlier cases stay in use.
    scene.tree.write(QStringLiteral("/etc/fstab"), "UUID=other / ext4 defaults 0 1\n");
    // Starts empty, unlike the helper's list.
    QList<GhostDiskInfo> disks;
    Device::getGhostDiskInfo(scene.tree.path(QStringLiteral("/etc/fstab")), disks);
    QCOMPARE(disks.size(), 1);
}

QTEST_GUILESS_MAIN(TestGhostDiskInfo)
#include "tst_ghostdiskinfo.moc"
