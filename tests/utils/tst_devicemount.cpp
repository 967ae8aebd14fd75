// Where file systems are mounted: the mount point of a UUID, found through
// lsblk and the mounted volumes, and the media mount points, on an ordinary
// and (in a process of its own) on an immutable system.

#include "device.h"
#include "faketools.h"
#include "process.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The blank UUID column on the sda line has to be skipped, and aa7A3C-11F0 contains 7A3C-11F0, so
// a lookup must compare whole UUIDs.
const QByteArray UuidPathOutput = "UUID                                 PATH\n"
                                  "                                     /dev/sda\n"
                                  "7A3C-11F0                            /dev/sda1\n"
                                  "aa7A3C-11F0                          /dev/sda2\n"
                                  "5e1d-stick                           /dev/sdb1\n"
                                  "0d5e-unmounted                       /dev/sdc1\n";

// Served to Device as the list of mounted volumes; the entry flagged false is left out of the
// media list the tests expect.
QList<Device::MountedVolume> machineVolumes()
{
    return {{"overlay", "/", true},
            {"/dev/sda2", "/data", true},
            {"/dev/sda1", "/boot/efi", true},
            {"/dev/sdb1", "/run/media/alice/STICK", true},
            {"/dev/sdd1", "/media/alice/CARD", true},
            {"/dev/sde1", "/media/alice/GONE", false}};
}

// Same as in the other probe tests, but runs the mountprobe helper as its own process.
QStringList probe(const QStringList &arguments)
{
    QString out, err;
    if (!Process::spawnCmd(QStringLiteral(YRA_MOUNT_PROBE), arguments, out, err))
        qWarning() << "mountprobe failed:" << err;
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestDeviceMount : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void mountPointOfAUuid_data();
    void mountPointOfAUuid();
    void mountPointQueryWithFailingLsblkIsLogged();
    void mediaMountPointsOfAnOrdinarySystem();
    void immutableSystemShowsMediaWhereTheUserSeesThem();

private:
    FakeTools m_tools;
};

void TestDeviceMount::initTestCase()
{
    // These fakes live in a member, so they answer for every test in this case; cleanupTestCase
    // resets the volume query to nullptr.
    m_tools.add(QStringLiteral("corvel-immutable-ctl"), QStringLiteral("-s"), "Immutable mode:false\n");
    m_tools.add(QStringLiteral("lsblk"), QStringLiteral("--output UUID,PATH"), UuidPathOutput);
    Device::setMountedVolumesQuery(machineVolumes);
}

void TestDeviceMount::cleanupTestCase()
{
    Device::setMountedVolumesQuery(nullptr);
}

void TestDeviceMount::mountPointOfAUuid_data()
{
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("mountPoint");

    QTest::newRow("mounted partition") << "7A3C-11F0" << true << "/boot/efi";
    QTest::newRow("longer UUID holding it") << "aa7A3C-11F0" << true << "/data";
    // lsblk's UUID gives /dev/sdb1, and the mounted-volume list supplies its mount point.
    QTest::newRow("stick as mounted") << "5e1d-stick" << true << "/run/media/alice/STICK";
    // A UUID found by lsblk but absent from the mounted volumes gives false and leaves the mount
    // point untouched.
    QTest::newRow("not mounted") << "0d5e-unmounted" << false << "unchanged";
    QTest::newRow("unknown UUID") << "ffff-0000" << false << "unchanged";
    QTest::newRow("part of a UUID") << "3C-11F0" << false << "unchanged";
    QTest::newRow("empty UUID") << "" << false << "unchanged";
}

void TestDeviceMount::mountPointOfAUuid()
{
    QFETCH(QString, uuid);

    QString mountPoint = QStringLiteral("unchanged");
    QTEST(Device::getMountPointByUUID(uuid, mountPoint), "found");
    QTEST(mountPoint, "mountPoint");
}

void TestDeviceMount::mountPointQueryWithFailingLsblkIsLogged()
{
    FakeTools tools;
    tools.add(QStringLiteral("lsblk"), QStringLiteral("*"), "partial\n", 1);
    // The failure is logged at info level with the full function signature, the lsblk arguments
    // and the partial output.
    QTest::ignoreMessage(QtInfoMsg,
                         QRegularExpression(QStringLiteral(
                             "^static bool Device::getMountPointByUUID\\(const QString&, QString&\\) "
                             ", spawnCmd failed, args = .*UUID,PATH.* , out = .*partial")));
    QString mountPoint = QStringLiteral("unchanged");
    QVERIFY(!Device::getMountPointByUUID(QStringLiteral("7A3C-11F0"), mountPoint));
    QCOMPARE(mountPoint, QStringLiteral("unchanged"));
}

void TestDeviceMount::mediaMountPointsOfAnOrdinarySystem()
{
    QStringList mountPoints{QStringLiteral("stale")};
    // Only mounted volumes under /media count: the stick under /run/media and the entry flagged
    // false are left out, and "stale" is replaced.
    QVERIFY(Device::getMediaMountPoints(mountPoints));
    QCOMPARE(mountPoints, QStringList{QStringLiteral("/media/alice/CARD")});
}

void TestDeviceMount::immutableSystemShowsMediaWhereTheUserSeesThem()
{
    FakeTools tools;
    tools.add(QStringLiteral("corvel-immutable-ctl"), QStringLiteral("-s"), "Immutable mode:true\n");
    tools.add(QStringLiteral("lsblk"), QStringLiteral("--output UUID,PATH"), UuidPathOutput);
    // Runs in separate probe processes so that the immutable mode is read afresh; the volumes come
    // from this environment variable instead of the test's query.
    qputenv("YRA_PROBE_VOLUMES",
            "/dev/sdb1=/run/media/alice/STICK;/dev/sda1=/var/media/efi;/dev/sda2=/sysroot/run/media/x;"
            "/dev/sdd1=/media/alice/CARD");

    // /run/media and /var/media map to /media, /sysroot/run/media/x stays as it is, and the
    // unmounted UUID prints "-".
    QCOMPARE(probe({"uuid", "5e1d-stick", "7A3C-11F0", "aa7A3C-11F0", "0d5e-unmounted"}),
             (QStringList{"/media/alice/STICK", "/media/efi", "/sysroot/run/media/x", "-"}));
    QCOMPARE(probe({"media"}), QStringList{"/media/alice/STICK,/media/efi,/media/alice/CARD"});
    // Each of the two probe processes asks the control tool once.
    QCOMPARE(tools.calls(QStringLiteral("corvel-immutable-ctl")).size(), 2);
    qunsetenv("YRA_PROBE_VOLUMES");
}

QTEST_GUILESS_MAIN(TestDeviceMount)
#include "tst_devicemount.moc"
