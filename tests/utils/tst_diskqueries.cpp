// Single questions about disks answered by lsblk or df: the UUID of a
// partition path and the file system that holds a directory.

#include "device.h"
#include "faketools.h"
#include "utils.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// sda11 is listed before sda1, and the disk and sda2 have blank UUID columns, so a match must be
// on the whole path and a blank UUID must count as none.
const QByteArray UuidPathOutput = "UUID                                 PATH\n"
                                  "                                     /dev/sda\n"
                                  "3b1c-eleven                          /dev/sda11\n"
                                  "7A3C-11F0                            /dev/sda1\n"
                                  "                                     /dev/sda2\n"
                                  "0d5e-mapped                          /dev/mapper/vg-root\n";

// df -T output: a header, then per device its path, type, sizes, use and mount point.
const QByteArray DfOutput = "Filesystem     Type 1K-blocks     Used Available Use% Mounted on\n"
                            "/dev/nvme0n1p2 ext4 102626232 20971520  76395148  22% /\n";

} // namespace

class TestDiskQueries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void uuidOfAPartitionPath_data();
    void uuidOfAPartitionPath();
    void uuidQueryWithFailingLsblkIsLogged();
    void fileSystemOfADirectory_data();
    void fileSystemOfADirectory();
    void fileSystemQueryWithFailingDfIsLogged();
};

void TestDiskQueries::uuidOfAPartitionPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("uuid");

    // /dev/sda11 comes first and begins with /dev/sda1, so only a whole-path match gives
    // 7A3C-11F0.
    QTest::newRow("sda1, not sda11") << "/dev/sda1" << true << "7A3C-11F0";
    QTest::newRow("sda11") << "/dev/sda11" << true << "3b1c-eleven";
    QTest::newRow("mapper path") << "/dev/mapper/vg-root" << true << "0d5e-mapped";
    // The row exists but its UUID column is blank, so the answer is false and uuid is emptied
    // rather than left at stale.
    QTest::newRow("unformatted partition") << "/dev/sda2" << false << "";
    QTest::newRow("unknown device") << "/dev/sdq1" << false << "";
    // /dev/sda begins several other paths and its own row has no UUID.
    QTest::newRow("part of a path") << "/dev/sda" << false << "";
    QTest::newRow("empty path") << "" << false << "";
}

void TestDiskQueries::uuidOfAPartitionPath()
{
    QFETCH(QString, path);
    FakeTools tools;
    tools.add(QStringLiteral("lsblk"), QStringLiteral("--output UUID,PATH"), UuidPathOutput);

    QString uuid = QStringLiteral("stale");
    QTEST(Device::getUUIDByPartitionPath(path, uuid), "found");
    QTEST(uuid, "uuid");
    // Exactly one lsblk run, with these two arguments, whatever the path asked for.
    QCOMPARE(tools.calls(QStringLiteral("lsblk")), (QList<QStringList>{{"--output", "UUID,PATH"}}));
}

void TestDiskQueries::uuidQueryWithFailingLsblkIsLogged()
{
    FakeTools tools;
    // Exit code 1 with text on stderr; the usual output is still given, yet the lookup must fail
    // and empty uuid.
    tools.add(QStringLiteral("lsblk"), QStringLiteral("*"), UuidPathOutput, 1, "lsblk: broken\n");
    // The info message starts with the method's full signature, then the arguments and the stderr
    // text; QTest fails the case if it is not emitted.
    QTest::ignoreMessage(
        QtInfoMsg,
        QRegularExpression(QStringLiteral(
            "^static bool Device::getUUIDByPartitionPath\\(const QString&, QString&\\) "
            "getUUIDByPartitionPath failed, args = .*--output.*UUID,PATH.* , error = .*lsblk: broken")));
    QString uuid = QStringLiteral("stale");
    QVERIFY(!Device::getUUIDByPartitionPath(QStringLiteral("/dev/sda1"), uuid));
    QVERIFY(uuid.isEmpty());
}

void TestDiskQueries::fileSystemOfADirectory_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("fsType");
    QTest::addColumn<QString>("devicePath");

    QTest::newRow("partition") << DfOutput << "ext4" << "/dev/nvme0n1p2";
    // Only the first line after the header is used; the vfat line for /media/usb is ignored.
    QTest::newRow("first device line only")
        << QByteArray(DfOutput + "/dev/sdb1 vfat 1 1 0 100% /media/usb\n") << "ext4"
        << "/dev/nvme0n1p2";
    // For tmpfs the call still returns true and empties fsType, but devicePath keeps its old
    // value.
    QTest::newRow("tmpfs leaves both alone")
        << QByteArray("Filesystem Type 1K-blocks Used Available Use% Mounted on\n"
                      "tmpfs tmpfs 8107636 0 8107636 0% /tmp\n")
        << "" << "kept";
}

void TestDiskQueries::fileSystemOfADirectory()
{
    QFETCH(QByteArray, output);
    FakeTools tools;
    tools.add(QStringLiteral("df"), QStringLiteral("-T /data/images"), output);

    QString fsType = QStringLiteral("stale");
    QString devicePath = QStringLiteral("kept");
    QVERIFY(Utils::getFsTypeAndDevicePathByDir(QStringLiteral("/data/images"), fsType, devicePath));
    QTEST(fsType, "fsType");
    QTEST(devicePath, "devicePath");
    QCOMPARE(tools.calls(QStringLiteral("df")), (QList<QStringList>{{"-T", "/data/images"}}));
}

void TestDiskQueries::fileSystemQueryWithFailingDfIsLogged()
{
    FakeTools tools;
    // Exit code 1: although stdout holds a valid ext4 line, the result is false, fsType is emptied
    // and devicePath stays untouched.
    tools.add(QStringLiteral("df"), QStringLiteral("*"), DfOutput, 1,
              "df: /data/gone: No such file or directory\n");
    // The log line names getFsTypeByDir, then the stderr text, then the directory.
    QTest::ignoreMessage(QtInfoMsg,
                         QRegularExpression(QStringLiteral(
                             "^getFsTypeByDir failed, err = .*No such file.* , dir = .*/data/gone")));
    QString fsType = QStringLiteral("stale");
    QString devicePath = QStringLiteral("kept");
    QVERIFY(!Utils::getFsTypeAndDevicePathByDir(QStringLiteral("/data/gone"), fsType, devicePath));
    QVERIFY(fsType.isEmpty());
    QCOMPARE(devicePath, QStringLiteral("kept"));
}

QTEST_GUILESS_MAIN(TestDiskQueries)
#include "tst_diskqueries.moc"
