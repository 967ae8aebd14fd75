// How the installed system lies on its disks: the encryption and LVM state
// of the system file systems, and the read-only directory probe.

#include "device.h"
#include "devicefixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace DeviceFixtures;

Q_DECLARE_METATYPE(DeviceFixtures::Machine)

namespace {

// Root on a plain partition, and a LUKS partition that is not open.
Machine closedLuks()
{
    Machine m;
    m.lsblk = device("sda", "sda", "disk", "8:0", "")
        + device("sda1", "sda1", "part", "8:1", "sda",
                 {{"FSTYPE", "ext4"}, {"UUID", "uuid-root"}, {"MOUNTPOINT", "/"}})
        + device("sda2", "sda2", "part", "8:2", "sda", {{"FSTYPE", "crypto_LUKS"}, {"UUID", "luks-uuid"}});
    return m;
}

QString names(const DeviceInfoList &list)
{
    QStringList result;
    for (const QSharedPointer<DeviceInfo> &info : list)
        result.append(info->name);
    return result.join(QLatin1Char(','));
}

bool readOnlyVolume(const QString &)
{
    return true;
}

} // namespace

class TestDeviceSystem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encryptionState_data();
    void encryptionState();
    void encryptionStateReadsNoDiskModel();
    void writableDirectoryIsNotReadOnlyAndKeepsNoProbe();
    void missingDirectoryIsReadOnly();
    void directoryOnReadOnlyVolumeIsReadOnlyWithoutProbe();
};

void TestDeviceSystem::encryptionState_data()
{
    QTest::addColumn<Machine>("machine");
    QTest::addColumn<QString>("tools");
    QTest::addColumn<QStringList>("systemUuids");
    QTest::addColumn<bool>("onLvm");
    QTest::addColumn<bool>("lvmOnCrypt");
    QTest::addColumn<bool>("encryptedPartition");
    QTest::addColumn<QString>("cryptDevices");

    const QStringList efiBootRootSwap = {"7A3C-11F0", "uuid-boot", "uuid-root", "uuid-swap"};

    QTest::newRow("plain partitions only")
        << plainDisk() << "" << QStringList{"7A3C-11F0", "uuid-root", "uuid-swap"}
        << false << false << false << "";
    QTest::newRow("root on LVM of a plain partition")
        << lvmOnPartition() << "" << QStringList{"uuid-boot", "uuid-root", "uuid-home"}
        << true << false << false << "";
    QTest::newRow("root on LVM inside LUKS")
        << luksWithLvm() << "" << efiBootRootSwap << true << true << false << "";
    QTest::newRow("root on LVM inside LUKS, smartctl missing")
        << luksWithLvm() << "smartctl missing" << efiBootRootSwap << true << true << false << "";
    QTest::newRow("root on LVM inside LUKS, dmsetup names the parents")
        << luksWithLvm(false) << "" << efiBootRootSwap << true << true << false << "";
    // Without parents the volumes cannot be seen inside the container; all
    // system UUIDs are still found, so nothing is taken to be hidden.
    QTest::newRow("root on LVM inside LUKS, dmsetup failing")
        << luksWithLvm(false) << "dmsetup fails" << efiBootRootSwap << true << false << false << "";
    QTest::newRow("root on an open LUKS without LVM")
        << openLuksWithoutLvm() << "" << QStringList{"7A3C-11F0", "uuid-boot", "uuid-root"}
        << false << true << true << "luks-root";
    QTest::newRow("second system UUID in a closed LUKS partition")
        << closedLuks() << "" << QStringList{"uuid-root", "uuid-home"} << false << true << true << "";
    QTest::newRow("system UUID on no device, no container")
        << plainDisk() << "" << QStringList{"uuid-root", "uuid-home"} << false << false << false << "";
    QTest::newRow("empty system UUIDs") << luksWithLvm() << "" << QStringList() << false << false
                                        << false << "";
    QTest::newRow("lsblk failing") << luksWithLvm() << "lsblk fails" << efiBootRootSwap << false
                                   << false << false << "";
}

void TestDeviceSystem::encryptionState()
{
    QFETCH(Machine, machine);
    QFETCH(QString, tools);
    QFETCH(QStringList, systemUuids);

    Scene scene(machine);
    FakeTools &fake = scene.tools;
    if (tools == QLatin1String("smartctl missing")) {
        fake.hide(QStringLiteral("smartctl"));
    } else if (tools == QLatin1String("dmsetup fails")) {
        fake.remove(QStringLiteral("dmsetup"));
        fake.add(QStringLiteral("dmsetup"), QStringLiteral("*"), machine.dmsetup, 1);
    } else if (tools == QLatin1String("lsblk fails")) {
        fake.remove(QStringLiteral("lsblk"));
        fake.add(QStringLiteral("lsblk"), QStringLiteral("*"), {}, 1, "lsblk: not permitted\n");
    }

    bool lvmOnCrypt = true;
    bool encryptedPartition = true;
    DeviceInfoList cryptDevices = {QSharedPointer<DeviceInfo>::create()};
    const bool onLvm =
        Device::getSystemDiskEncryptState(systemUuids, lvmOnCrypt, encryptedPartition, cryptDevices);

    QTEST(onLvm, "onLvm");
    QTEST(lvmOnCrypt, "lvmOnCrypt");
    QTEST(encryptedPartition, "encryptedPartition");
    QTEST(names(cryptDevices), "cryptDevices");
    // lsblk and dmsetup once, smartctl once per disk.
    QCOMPARE(fake.calls(QStringLiteral("lsblk")).size(), 1);
    QCOMPARE(fake.calls(QStringLiteral("dmsetup")).size(), 1);
}

// The state is read at every start of the window: the disk models, one
// smartctl run per disk, play no part in it.
void TestDeviceSystem::encryptionStateReadsNoDiskModel()
{
    Scene scene(luksWithLvm());
    bool lvmOnCrypt = false;
    bool encryptedPartition = false;
    DeviceInfoList cryptDevices;
    QVERIFY(Device::getSystemDiskEncryptState({"7A3C-11F0", "uuid-boot", "uuid-root", "uuid-swap"}, lvmOnCrypt,
                                              encryptedPartition, cryptDevices));
    QVERIFY(lvmOnCrypt);
    QCOMPARE(scene.tools.calls(QStringLiteral("lsblk")).size(), 1);
    QVERIFY(scene.tools.calls(QStringLiteral("smartctl")).isEmpty());
}

void TestDeviceSystem::writableDirectoryIsNotReadOnlyAndKeepsNoProbe()
{
    QTemporaryDir dir;
    QVERIFY(!Device::isReadOnlyDir(dir.path()));
    QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

void TestDeviceSystem::missingDirectoryIsReadOnly()
{
    QTemporaryDir dir;
    QVERIFY(Device::isReadOnlyDir(dir.filePath(QStringLiteral("missing"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing"))));
}

void TestDeviceSystem::directoryOnReadOnlyVolumeIsReadOnlyWithoutProbe()
{
    // The tests run as root, for whom the probe file could be made even in a
    // directory without write access, and may not mount: the volume test is
    // replaced. The directory is writable, so only the volume test can give
    // true.
    QTemporaryDir dir;
    Device::setVolumeReadOnlyTest(readOnlyVolume);
    const bool readOnly = Device::isReadOnlyDir(dir.path());
    Device::setVolumeReadOnlyTest(nullptr);
    QVERIFY(readOnly);
    QVERIFY(!Device::isReadOnlyDir(dir.path()));
}

QTEST_GUILESS_MAIN(TestDeviceSystem)
#include "tst_devicesystem.moc"
