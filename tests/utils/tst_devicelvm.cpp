// The LVM tools, the removal of the LVM on given disks and the mounting of
// a partition, against fake tools that record what would have been run.

#include "device.h"
#include "devicefixtures.h"
#include "faketools.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Only the PE Size line changes between rows: arg() fills it with each row's printed value, and
// the other lines carry figures the parser must not take for the extent size.
const QByteArray VgDisplay = "  --- Volume group ---\n"
                             "  VG Name               vg0\n"
                             "  Alloc PE / Size       12799 / <50.00 GiB\n"
                             "  Free  PE / Size       2 / 8.00 MiB\n"
                             "  PE Size               %1\n"
                             "  Total PE              12801\n";

// sda holds vg (twice) and a volume in no group; sdaa, sdb and nvme0n10
// hold other groups.
const QByteArray PvDisplay = "  /dev/sda2:vg:104857600:-1:8:8:-1:4096:12800:0:12800:abc\n"
                             "  /dev/sda3:vg:104857600:-1:8:8:-1:4096:12800:0:12800:abd\n"
                             "  /dev/sda4::104857600:-1:8:8:-1:4096:12800:0:12800:abe\n"
                             "  /dev/sdaa1:vgother:104857600:-1:8:8:-1:4096:12800:0:12800:abf\n"
                             "  /dev/sdb1:vg0:104857600:-1:8:8:-1:4096:12800:0:12800:abg\n"
                             "  /dev/nvme0n1p2:nvg:1:-1:8:8:-1:4096:12800:0:12800:abh\n"
                             "  /dev/nvme0n10p1:nvgother:1:-1:8:8:-1:4096:12800:0:12800:abi\n"
                             "  not a device line\n";

// The first field is the volume path and the second the group. vg and vg0 differ only by a suffix,
// so the group field has to match whole.
const QByteArray LvDisplay = "  /dev/vg/root:vg:3:1:-1:1:104857600:12800:-1:0:-1:253:1\n"
                             "  /dev/vg/swap:vg:3:1:-1:1:8388608:1024:-1:0:-1:253:2\n"
                             "  /dev/vg0/data:vg0:3:1:-1:1:104857600:12800:-1:0:-1:253:3\n"
                             "  /dev/vgother/x:vgother:3:1:-1:1:1:1:-1:0:-1:253:4\n"
                             "  /dev/nvg/a:nvg:3:1:-1:1:1:1:-1:0:-1:253:5\n"
                             "  /dev/nvgother/b:nvgother:3:1:-1:1:1:1:-1:0:-1:253:6\n";

// Builds the device-to-group map from PvDisplay through a fake pvdisplay that answers only the -c
// call.
QMap<QString, QString> pvMap()
{
    QMap<QString, QString> map;
    FakeTools tools;
    tools.add(QStringLiteral("pvdisplay"), QStringLiteral("-c"), PvDisplay);
    Device::getPvDisplay(map);
    return map;
}

} // namespace

class TestDeviceLvm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void removalFailsOnAnyErrorOutput_data();
    void removalFailsOnAnyErrorOutput();
    void extentSizeInMib_data();
    void extentSizeInMib();
    void extentSizeWhenVgdisplayFails();
    void logicalVolumesOfExactlyTheGroup();
    void physicalVolumeMap();
    void groupNames();
    void removesOnlyTheVolumesOfTheGivenDisks_data();
    void removesOnlyTheVolumesOfTheGivenDisks();
    void removalStopsAtTheFirstFailure();
    void conflictingGroupsAreRenamed();
    void mountAndUnmountAPartition();
    void mountRefusals();
};

// Removal counts as successful only with exit code 0 and nothing on stderr; the warning row fails
// even though its exit code is 0.
void TestDeviceLvm::removalFailsOnAnyErrorOutput_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<bool>("ok");

    QTest::newRow("clean") << 0 << QByteArray() << true;
    QTest::newRow("warning") << 0 << QByteArray("  WARNING: Device for PV abc not found.\n") << false;
    QTest::newRow("failure") << 5 << QByteArray("  Volume group not found\n") << false;
}

void TestDeviceLvm::removalFailsOnAnyErrorOutput()
{
    QFETCH(int, exitCode);
    QFETCH(QByteArray, err);
    FakeTools tools;
    tools.add(QStringLiteral("lvremove"), QStringLiteral("*"), "  Logical volume removed\n", exitCode, err);
    tools.add(QStringLiteral("vgremove"), QStringLiteral("*"), "  Volume group removed\n", exitCode, err);

    QFETCH(bool, ok);
    // Each failing call must log a critical message starting with its function name, or
    // ignoreMessage fails the test.
    if (!ok) {
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Device::lvRemove ")));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Device::vgRemove ")));
    }
    QCOMPARE(Device::lvRemove(QStringLiteral("/dev/vg/root")), ok);
    QCOMPARE(Device::vgRemove(QStringLiteral("vg")), ok);
    // Each tool runs once with the target followed by --yes; a failure is not retried.
    QCOMPARE(tools.calls(QStringLiteral("lvremove")), (QList<QStringList>{{"/dev/vg/root", "--yes"}}));
    QCOMPARE(tools.calls(QStringLiteral("vgremove")), (QList<QStringList>{{"vg", "--yes"}}));
}

// The extent size becomes whole MiB. GiB is multiplied by 1024 and KiB is divided by 1024 rounding
// down, so 32 KiB gives 0 and 4096 KiB gives 4. A bare number is read as MiB, and text with no
// number gives 0. Every row still reports success.
void TestDeviceLvm::extentSizeInMib_data()
{
    QTest::addColumn<QString>("printed");
    QTest::addColumn<qint64>("mib");

    QTest::newRow("4 MiB") << "4.00 MiB" << qint64(4);
    QTest::newRow("1 GiB") << "1.00 GiB" << qint64(1024);
    QTest::newRow("32 KiB") << "32.00 KiB" << qint64(0);
    QTest::newRow("4096 KiB") << "4096.00 KiB" << qint64(4);
    QTest::newRow("no unit") << "16" << qint64(16);
    QTest::newRow("no number") << "unknown" << qint64(0);
}

void TestDeviceLvm::extentSizeInMib()
{
    QFETCH(QString, printed);
    FakeTools tools;
    // The fake answers only vgdisplay called with the group name alone.
    tools.add(QStringLiteral("vgdisplay"), QStringLiteral("vg0"), QString::fromUtf8(VgDisplay).arg(printed).toUtf8());

    // Starting at -1 shows whether the call wrote the size at all, including the rows expected to
    // yield 0.
    qint64 size = -1;
    QString error;
    QVERIFY(Device::getLVMPESize(QStringLiteral("vg0"), size, error));
    QTEST(size, "mib");
}

void TestDeviceLvm::extentSizeWhenVgdisplayFails()
{
    FakeTools tools;
    tools.add(QStringLiteral("vgdisplay"), QStringLiteral("*"), {}, 5, "  Volume group \"vgx\" not found\n");

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^getLVMPESize failed")));
    // On failure the size is reset to 0 even from 7, and the tool's stderr is appended after the
    // existing "> " rather than replacing it.
    qint64 size = 7;
    QString error = QStringLiteral("> ");
    QVERIFY(!Device::getLVMPESize(QStringLiteral("vgx"), size, error));
    QCOMPARE(size, qint64(0));
    QCOMPARE(error, QStringLiteral(">   Volume group \"vgx\" not found\n"));
}

void TestDeviceLvm::logicalVolumesOfExactlyTheGroup()
{
    FakeTools tools;
    tools.add(QStringLiteral("lvdisplay"), QStringLiteral("-c"), LvDisplay);

    // The initial "stale" entry must be gone afterwards, so the list is replaced, not appended to.
    QStringList paths{QStringLiteral("stale")};
    QVERIFY(Device::getLvPathsByVgName(QStringLiteral("vg"), paths));
    // Asking for vg returns root and swap but not /dev/vg0/data, so the match is exact.
    QCOMPARE(paths, (QStringList{"/dev/vg/root", "/dev/vg/swap"}));
    QVERIFY(Device::getLvPathsByVgName(QStringLiteral("vg0"), paths));
    QCOMPARE(paths, QStringList{"/dev/vg0/data"});

    FakeTools failing;
    failing.add(QStringLiteral("lvdisplay"), QStringLiteral("*"), {}, 5, "no\n");
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Device::getLvPathByVgName failed")));
    QVERIFY(!Device::getLvPathsByVgName(QStringLiteral("vg"), paths));
    // A failing lvdisplay empties the list and logs a critical message.
    QVERIFY(paths.isEmpty());
}

void TestDeviceLvm::physicalVolumeMap()
{
    const QMap<QString, QString> map = pvMap();
    // Eight lines give seven entries: the line without a device is dropped.
    QCOMPARE(map.size(), 7);
    QCOMPARE(map.value(QStringLiteral("/dev/sda2")), QStringLiteral("vg"));
    // sda4 is kept with an empty group, so contains() is true while value() returns an empty
    // string.
    QVERIFY(map.contains(QStringLiteral("/dev/sda4")));
    QCOMPARE(map.value(QStringLiteral("/dev/sda4")), QString());
    QCOMPARE(map.value(QStringLiteral("/dev/nvme0n10p1")), QStringLiteral("nvgother"));
}

// Each name is the first colon field of a vgdisplay -c line with the leading spaces removed; the
// "stale" entry must be replaced.
void TestDeviceLvm::groupNames()
{
    FakeTools tools;
    tools.add(QStringLiteral("vgdisplay"), QStringLiteral("-c"),
              "  vg0:r/w:772:-1:0:2:2:-1:0:1:1:52424704:4096:12799:12799:0:uuid\n"
              "  data:r/w:772:-1:0:1:1:-1:0:1:1:1:4096:1:1:0:uuid\n");
    QStringList names{QStringLiteral("stale")};
    QVERIFY(Device::getVGNames(names));
    QCOMPARE(names, (QStringList{"vg0", "data"}));
}

// A disk matches a volume only through its own partition naming. /dev/sda must not take
// /dev/sdaa1, /dev/nvme0n1 takes nvme0n1p2 but not nvme0n10p1, a partition given directly matches
// only itself, and /dev/sd matches nothing. vg lies on both sda2 and sda3 but is removed once,
// even when sda2 and sda are both given.
void TestDeviceLvm::removesOnlyTheVolumesOfTheGivenDisks_data()
{
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<QList<QStringList>>("lvRemoves");
    QTest::addColumn<QList<QStringList>>("vgRemoves");

    QTest::newRow("sda beside sdaa") << QStringList{"/dev/sda"}
                                     << QList<QStringList>{{"/dev/vg/root", "--yes"}, {"/dev/vg/swap", "--yes"}}
                                     << QList<QStringList>{{"vg", "--yes"}};
    QTest::newRow("nvme0n1 beside nvme0n10") << QStringList{"/dev/nvme0n1"}
                                             << QList<QStringList>{{"/dev/nvg/a", "--yes"}}
                                             << QList<QStringList>{{"nvg", "--yes"}};
    QTest::newRow("one partition") << QStringList{"/dev/sdaa1"}
                                   << QList<QStringList>{{"/dev/vgother/x", "--yes"}}
                                   << QList<QStringList>{{"vgother", "--yes"}};
    QTest::newRow("a group on two given disks") << QStringList{"/dev/sda2", "/dev/sda"}
                                                << QList<QStringList>{{"/dev/vg/root", "--yes"},
                                                                      {"/dev/vg/swap", "--yes"}}
                                                << QList<QStringList>{{"vg", "--yes"}};
    QTest::newRow("prefix of a name") << QStringList{"/dev/sd"} << QList<QStringList>() << QList<QStringList>();
    QTest::newRow("no devices") << QStringList() << QList<QStringList>() << QList<QStringList>();
}

void TestDeviceLvm::removesOnlyTheVolumesOfTheGivenDisks()
{
    QFETCH(QStringList, devices);
    const QMap<QString, QString> map = pvMap();
    FakeTools tools;
    tools.add(QStringLiteral("lvdisplay"), QStringLiteral("-c"), LvDisplay);
    tools.add(QStringLiteral("lvremove"), QStringLiteral("*"), "removed\n");
    tools.add(QStringLiteral("vgremove"), QStringLiteral("*"), "removed\n");

    // Volumes go first, listed per group through lvdisplay, and then the groups that held them.
    QVERIFY(Device::removeLVsOnDevices(devices, map));
    QVERIFY(Device::removeVGsOnDevices(devices, map));
    QTEST(tools.calls(QStringLiteral("lvremove")), "lvRemoves");
    QTEST(tools.calls(QStringLiteral("vgremove")), "vgRemoves");
    // With an empty map no group matches, and the call still reports success.
    QVERIFY(Device::removeVGsOnDevices(devices, {}));
}

void TestDeviceLvm::removalStopsAtTheFirstFailure()
{
    const QMap<QString, QString> map = pvMap();
    FakeTools tools;
    tools.add(QStringLiteral("lvdisplay"), QStringLiteral("-c"), LvDisplay);
    // The exact-argument rule for root is registered before the catch-all, and the recorded calls
    // show that it applies.
    tools.add(QStringLiteral("lvremove"), QStringLiteral("/dev/vg/root --yes"), {}, 5, "in use\n");
    tools.add(QStringLiteral("lvremove"), QStringLiteral("*"), "removed\n");
    tools.add(QStringLiteral("vgremove"), QStringLiteral("*"), {}, 5, "in use\n");

    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Device::lvRemove failed")));
    QVERIFY(!Device::removeLVsOnDevices({QStringLiteral("/dev/sda"), QStringLiteral("/dev/sdb")}, map));
    // After root fails, swap and the sdb group's volume are never attempted.
    QCOMPARE(tools.calls(QStringLiteral("lvremove")), (QList<QStringList>{{"/dev/vg/root", "--yes"}}));

    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Device::vgRemove failed")));
    QVERIFY(!Device::removeVGsOnDevices({QStringLiteral("/dev/sda"), QStringLiteral("/dev/sdb")}, map));
    // vgremove fails on vg, so vg0 on sdb1 is never tried.
    QCOMPARE(tools.calls(QStringLiteral("vgremove")), (QList<QStringList>{{"vg", "--yes"}}));
}

void TestDeviceLvm::conflictingGroupsAreRenamed()
{
    // Each entry maps a group to its current name, and entries whose name appears in the given
    // list are renamed.
    QMap<QString, QString> names{{QStringLiteral("vg0"), QStringLiteral("vg0")},
                                 {QStringLiteral("vg1"), QStringLiteral("vg1")},
                                 {QStringLiteral("vg2"), QStringLiteral("vg2")}};
    QVERIFY(Device::renameConflictingVGs({QStringLiteral("vg0"), QStringLiteral("group1"), QStringLiteral("vg2")},
                                         names));
    // With group1 already in the list, vg0 becomes group2 and vg2 becomes group3, while vg1,
    // absent from the list, keeps its name.
    QCOMPARE(names.value(QStringLiteral("vg0")), QStringLiteral("group2"));
    QCOMPARE(names.value(QStringLiteral("vg1")), QStringLiteral("vg1"));
    QCOMPARE(names.value(QStringLiteral("vg2")), QStringLiteral("group3"));

    QMap<QString, QString> free{{QStringLiteral("a"), QStringLiteral("a")}};
    // When no name conflicts, the call returns false and leaves the map unchanged.
    QVERIFY(!Device::renameConflictingVGs({QStringLiteral("b")}, free));
    QCOMPARE(free.value(QStringLiteral("a")), QStringLiteral("a"));
}

void TestDeviceLvm::mountAndUnmountAPartition()
{
    DeviceFixtures::Scene scene(DeviceFixtures::removableUsb());
    // Loads the device list from the scene's lsblk before any Device looks up its information.
    Device::getDeviceInfoList();
    scene.tools.add(QStringLiteral("mount"), QStringLiteral("*"), {});
    scene.tools.add(QStringLiteral("umount"), QStringLiteral("*"), {});

    Device usb(QStringLiteral("/dev/sdb1"));
    QVERIFY(usb.getDeviceInfo());
    // With the mount point cleared, umount succeeds without running the tool.
    usb.getDeviceInfo()->mountPoint.clear();
    QVERIFY(usb.umount());
    QVERIFY(scene.tools.calls(QStringLiteral("umount")).isEmpty());

    QVERIFY(usb.mount(QStringLiteral("/mnt/usb")));
    // A second Device for the same path sees the new mount point, so the device information is
    // shared rather than held per object.
    QCOMPARE(Device(QStringLiteral("/dev/sdb1")).getDeviceInfo()->mountPoint, QStringLiteral("/mnt/usb"));
    // While mounted at /mnt/usb, mounting elsewhere is refused without running mount, while
    // mounting again at the same place runs mount and succeeds.
    QVERIFY(!usb.mount(QStringLiteral("/mnt/other")));
    QVERIFY(usb.mount(QStringLiteral("/mnt/usb")));
    // umount runs with the mount point, not the device, and then clears the stored mount point.
    QVERIFY(usb.umount());
    QVERIFY(usb.getDeviceInfo()->mountPoint.isEmpty());
    QCOMPARE(scene.tools.calls(QStringLiteral("mount")),
             (QList<QStringList>{{"/dev/sdb1", "/mnt/usb"}, {"/dev/sdb1", "/mnt/usb"}}));
    QCOMPARE(scene.tools.calls(QStringLiteral("umount")), QList<QStringList>{{"/mnt/usb"}});
}

void TestDeviceLvm::mountRefusals()
{
    DeviceFixtures::Scene scene(DeviceFixtures::removableUsb());
    Device::getDeviceInfoList();
    scene.tools.add(QStringLiteral("mount"), QStringLiteral("*"), {}, 32, "mount: permission denied\n");
    scene.tools.add(QStringLiteral("umount"), QStringLiteral("*"), {});

    Device disk(QStringLiteral("/dev/sdb"));
    QVERIFY(disk.getDeviceInfo());
    // The whole disk /dev/sdb refuses both calls, and so does a Device built with no path; none of
    // these refusals runs a tool.
    QVERIFY(!disk.umount());
    QVERIFY(!disk.mount(QStringLiteral("/mnt/x")));
    QVERIFY(!Device().mount(QStringLiteral("/mnt/x")));
    QVERIFY(!Device().umount());

    Device usb(QStringLiteral("/dev/sdb1"));
    usb.getDeviceInfo()->mountPoint.clear();
    // The mount tool runs once and fails, and the mount point stays empty.
    QVERIFY(!usb.mount(QStringLiteral("/mnt/x")));
    QVERIFY(usb.getDeviceInfo()->mountPoint.isEmpty());
    QCOMPARE(scene.tools.calls(QStringLiteral("mount")).size(), 1);
    QVERIFY(scene.tools.calls(QStringLiteral("umount")).isEmpty());
}

QTEST_GUILESS_MAIN(TestDeviceLvm)
#include "tst_devicelvm.moc"
