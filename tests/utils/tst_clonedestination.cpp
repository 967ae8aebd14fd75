// Where a clone image goes: the partition holding the chosen directory and
// the directory inside it, from a fixture mount table and a fake lsblk.

#include "clonedestination.h"
#include "faketools.h"
#include "sysrootfixture.h"

#include <QTest>

namespace {

// Holds /data/nested inside /data, /media/u/usb as a text prefix of /media/u/usb2, and proc and
// tmpfs entries that lsblk does not list.
const QByteArray Mounts = "proc /proc proc rw 0 0\n"
                          "/dev/sda2 / ext4 rw,relatime 0 0\n"
                          "/dev/sda3 /data ext4 rw,relatime 0 0\n"
                          "/dev/sda4 /data/nested xfs rw,relatime 0 0\n"
                          "/dev/sdb1 /media/u/usb ext4 rw,relatime 0 0\n"
                          "/dev/sdc1 /media/u/usb2 btrfs rw,relatime 0 0\n"
                          "tmpfs /tmp tmpfs rw 0 0\n";

// The whole disk /dev/sda has a blank UUID; only partitions carry one.
const QByteArray UuidPath = "UUID      PATH\n"
                            "          /dev/sda\n"
                            "uuid-root /dev/sda2\n"
                            "uuid-data /dev/sda3\n"
                            "uuid-nest /dev/sda4\n"
                            "uuid-usb  /dev/sdb1\n"
                            "uuid-usb2 /dev/sdc1\n";

} // namespace

class TestCloneDestination : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void partitionAndPathOfADirectory_data();
    void partitionAndPathOfADirectory();
    void withoutAMountTableTheWholeDirectoryGoesWithoutAPartition();
    void externalDisksLieBelowMedia_data();
    void externalDisksLieBelowMedia();
};

void TestCloneDestination::partitionAndPathOfADirectory_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<QString>("relativePath");

    // The longest mount point that prefixes dir at a path boundary picks the partition;
    // relativePath is what remains, which is empty at the mount point itself.
    QTest::newRow("below a mount point") << "/data/images" << "uuid-data" << "/images";
    QTest::newRow("a mount point itself") << "/media/u/usb" << "uuid-usb" << "";
    QTest::newRow("the root itself") << "/" << "uuid-root" << "";
    QTest::newRow("on the root") << "/home/u/images" << "uuid-root" << "/home/u/images";
    // /database is not under /data because the prefix must end at a slash, so /database/x falls to
    // the root.
    QTest::newRow("a name sharing a mount point's text") << "/database/x" << "uuid-root" << "/database/x";
    QTest::newRow("a disk sharing another's prefix") << "/media/u/usb2/a b" << "uuid-usb2" << "/a b";
    QTest::newRow("the inner of nested mounts") << "/data/nested/x" << "uuid-nest" << "/x";
    // A trailing slash is expected to be dropped from relativePath.
    QTest::newRow("trailing slash") << "/data/images/" << "uuid-data" << "/images";
    // tmpfs has no UUID in the fake lsblk, so the UUID is empty while the path is still made
    // relative to /tmp.
    QTest::newRow("a volume without a partition") << "/tmp/x" << "" << "/x";
}

void TestCloneDestination::partitionAndPathOfADirectory()
{
    QFETCH(QString, dir);
    SysRootFixture root;
    // The mount table is written at /proc/self/mounts under the fixture root.
    root.write(QStringLiteral("/proc/self/mounts"), Mounts);
    FakeTools tools;
    tools.add(QStringLiteral("lsblk"), QStringLiteral("--output UUID,PATH"), UuidPath);

    const CloneDestination destination = CloneDestination::of(dir);
    QTEST(destination.destUUID, "uuid");
    QTEST(destination.relativePath, "relativePath");
}

void TestCloneDestination::withoutAMountTableTheWholeDirectoryGoesWithoutAPartition()
{
    SysRootFixture root;
    FakeTools tools;
    tools.add(QStringLiteral("lsblk"), QStringLiteral("*"), UuidPath);

    const CloneDestination destination = CloneDestination::of(QStringLiteral("/data/images"));
    // Without a mount table, the whole directory is the relative path and no UUID is found.
    QVERIFY(destination.destUUID.isEmpty());
    QCOMPARE(destination.relativePath, QStringLiteral("/data/images"));
    // lsblk is never run when there is no mount table.
    QVERIFY(tools.calls(QStringLiteral("lsblk")).isEmpty());
}

void TestCloneDestination::externalDisksLieBelowMedia_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<bool>("external");

    // Only /media as a whole path component counts, so /mediaplayer is internal.
    QTest::newRow("below /media") << "/media/u/usb/images" << true;
    QTest::newRow("a name beginning like media") << "/mediaplayer/x" << false;
    QTest::newRow("an internal disk") << "/data/images" << false;
    QTest::newRow("the root") << "/" << false;
}

void TestCloneDestination::externalDisksLieBelowMedia()
{
    QFETCH(QString, dir);
    QTEST(CloneDestination::isOnExternalDisk(dir), "external");
}

QTEST_GUILESS_MAIN(TestCloneDestination)
#include "tst_clonedestination.moc"
