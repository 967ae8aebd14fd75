// The volume that holds a directory, looked up in a fixture mount table
// behind the root prefix.

#include "mounttable.h"
#include "sysrootfixture.h"

#include <QTest>

namespace {

// Prefix-sharing names, nested mounts, a point mounted twice, a blank in
// a name and pseudo file systems, in the kernel's format.
const QByteArray Mounts = "sysfs /sys sysfs rw,nosuid 0 0\n"
                          "/dev/nvme0n1p2 / ext4 rw,relatime 0 0\n"
                          "/dev/nvme0n1p3 /data ext4 rw,relatime 0 0\n"
                          "/dev/nvme0n1p4 /data/nested xfs rw,relatime 0 0\n"
                          "/dev/sdb1 /media/u/disk ext4 rw,relatime 0 0\n"
                          "/dev/sdc1 /media/u/disk2 btrfs rw,relatime 0 0\n"
                          "/dev/sdd1 /media/u/old ext4 rw,relatime 0 0\n"
                          "/dev/sdd2 /media/u/old ext4 rw,relatime 0 0\n"
                          "/dev/sde1 /media/u/my\\040disk vfat rw,relatime 0 0\n"
                          "tmpfs /tmp tmpfs rw 0 0\n";

} // namespace

class TestMountTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void volumeHoldingADirectory_data();
    void volumeHoldingADirectory();
    void noVolumeWithoutATableOrForARelativePath_data();
    void noVolumeWithoutATableOrForARelativePath();
};

// Each row gives a directory, the device and mount point expected to hold it, and the path left
// below that mount point. The longest mount point that is a whole-component prefix wins, so disk
// does not match disk2 and /data/nestedx falls to /data.
void TestMountTable::volumeHoldingADirectory_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("rootPath");
    QTest::addColumn<QString>("below");

    QTest::newRow("on the root") << "/home/u/images" << "/dev/nvme0n1p2" << "/" << "/home/u/images";
    QTest::newRow("the root itself") << "/" << "/dev/nvme0n1p2" << "/" << "/";
    // A mount point itself leaves an empty path below it, while the root itself leaves "/".
    QTest::newRow("a mount point itself") << "/media/u/disk" << "/dev/sdb1" << "/media/u/disk" << "";
    QTest::newRow("below a mount point") << "/media/u/disk/x" << "/dev/sdb1" << "/media/u/disk" << "/x";
    QTest::newRow("a name sharing the prefix") << "/media/u/disk2/x" << "/dev/sdc1" << "/media/u/disk2"
                                               << "/x";
    QTest::newRow("a sibling sharing the prefix") << "/media/u/disk3" << "/dev/nvme0n1p2" << "/"
                                                  << "/media/u/disk3";
    QTest::newRow("the inner of nested mounts") << "/data/nested/a/b" << "/dev/nvme0n1p4" << "/data/nested"
                                                << "/a/b";
    QTest::newRow("the outer of nested mounts") << "/data/nestedx" << "/dev/nvme0n1p3" << "/data" << "/nestedx";
    // With two mounts on one point, the later line in the table wins.
    QTest::newRow("the later of two mounts on one point") << "/media/u/old/y" << "/dev/sdd2" << "/media/u/old"
                                                          << "/y";
    // The table writes the blank as the kernel's octal escape \040, which is decoded before
    // matching.
    QTest::newRow("a blank in the mount point") << "/media/u/my disk/c" << "/dev/sde1" << "/media/u/my disk"
                                                << "/c";
    // Doubled and trailing slashes are dropped, both for matching and in the path below.
    QTest::newRow("trailing and double slashes") << "/media/u//disk/x/" << "/dev/sdb1" << "/media/u/disk"
                                                 << "/x";
    // A pseudo file system counts like any other; the device is the table's first field as it
    // stands.
    QTest::newRow("a pseudo file system") << "/tmp/a" << "tmpfs" << "/tmp" << "/a";
}

void TestMountTable::volumeHoldingADirectory()
{
    QFETCH(QString, dir);
    SysRootFixture root;
    // The table is written inside the fixture's root, which is where the lookup reads it.
    root.write(QStringLiteral("/proc/self/mounts"), Mounts);

    MountTable::Volume volume;
    QVERIFY(MountTable::volumeHolding(dir, volume));
    QTEST(volume.device, "device");
    QTEST(volume.rootPath, "rootPath");
    // pathBelow takes the mount point and the directory and returns the remainder traced in each
    // row.
    QTEST(MountTable::pathBelow(volume.rootPath, dir), "below");
}

// Every row must fail the lookup: no table file, a path without a leading slash, an empty path, or
// a table with no mount at / for a directory under no listed mount.
void TestMountTable::noVolumeWithoutATableOrForARelativePath_data()
{
    QTest::addColumn<QByteArray>("mounts");
    QTest::addColumn<QString>("dir");

    QTest::newRow("no table") << QByteArray() << "/media/u/disk";
    QTest::newRow("relative path") << Mounts << "media/u/disk";
    QTest::newRow("empty path") << Mounts << "";
    QTest::newRow("no root in the table") << QByteArray("/dev/sdb1 /media/u/disk ext4 rw 0 0\n")
                                          << "/media/u/disk2";
}

void TestMountTable::noVolumeWithoutATableOrForARelativePath()
{
    QFETCH(QByteArray, mounts);
    QFETCH(QString, dir);
    SysRootFixture root;
    if (!mounts.isEmpty())
        root.write(QStringLiteral("/proc/self/mounts"), mounts);

    // The volume is preset to values the lookup would never produce, so any write on failure would
    // show.
    MountTable::Volume volume{QStringLiteral("untouched"), QStringLiteral("/untouched")};
    QVERIFY(!MountTable::volumeHolding(dir, volume));
    QCOMPARE(volume.device, QStringLiteral("untouched"));
    QCOMPARE(volume.rootPath, QStringLiteral("/untouched"));
}

QTEST_GUILESS_MAIN(TestMountTable)
#include "tst_mounttable.moc"
