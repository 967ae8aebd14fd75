// The V20 image backups of the backup record file, on fixture trees that
// the simulated disk service "mounts".

#include "common.h"
#include "simprocess.h"
#include "sysrootfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Tests Common::getBackupImageFiles against a simulated UDisks2 service, scripted by disks(), and
// two temporary directories that stand in for mount points. The test writes a record file that
// maps partition UUIDs to timestamped relative paths, and gives the function a list holding a
// stale entry. It then checks the rows the function produced, their newest-first order, and which
// devices it asked the service to mount and unmount. The helpers build the script's JSON: typed()
// wraps a value in a typed value, property() answers a property Get for one device, and
// mountAnswer() answers Mount for one device.
const QString DiskService = QStringLiteral("org.freedesktop.UDisks2");
const QString BlockDevices = QStringLiteral("/org/freedesktop/UDisks2/block_devices/");
const QString RecordFile = QStringLiteral("/recovery/backup/savePath.json");

QString blockDevice(const QString &name)
{
    return BlockDevices + name;
}

// Wraps a reply value as an object of "@type" and "value", so the simulated service sends it with
// that D-Bus signature.
QJsonObject typed(const QString &type, const QJsonValue &value)
{
    return QJsonObject{{QStringLiteral("@type"), type}, {QStringLiteral("value"), value}};
}

QJsonObject property(const QString &device, const QString &name, const QJsonObject &value)
{
    // The "when" object matches a call on the device's object path whose key "1" holds the
    // property name; the reply array is what such a call returns.
    return QJsonObject{{QStringLiteral("when"), QJsonObject{{QStringLiteral("path"), blockDevice(device)},
                                                            {QStringLiteral("1"), name}}},
                       {QStringLiteral("reply"), QJsonArray{value}}};
}

QJsonObject mountAnswer(const QString &device, const QJsonObject &answer)
{
    // Copies the given answer, then adds a "when" matching only the device path, so every Mount
    // call on that device gets this answer.
    QJsonObject entry = answer;
    entry.insert(QStringLiteral("when"), QJsonObject{{QStringLiteral("path"), blockDevice(device)}});
    return entry;
}

QJsonObject mountError(const QString &name)
{
    // The message is a fixed filler; the checks in this file read only the error name.
    return QJsonObject{{QStringLiteral("error"), QJsonObject{{QStringLiteral("name"), name},
                                                            {QStringLiteral("message"), QStringLiteral("no")}}}};
}

// sda1 (uuid-a) mounts at @p a; sdb1 (uuid-b) is mounted at @p b already;
// sdc1 (uuid-c) cannot be mounted and has no mount point; sdd has no file
// system.
QJsonObject disks(const QString &a, const QString &b)
{
    // Devices are listed with sdd first; it has an empty UUID, and the expected Mount calls show
    // it is never mounted.
    const QJsonArray paths{blockDevice(QStringLiteral("sdd")), blockDevice(QStringLiteral("sda1")),
                           blockDevice(QStringLiteral("sdb1")), blockDevice(QStringLiteral("sdc1"))};
    const auto uuid = [](const QString &device, const QString &value) {
        return property(device, QStringLiteral("IdUUID"), typed(QStringLiteral("s"), value));
    };
    return QJsonObject{{QStringLiteral("methods"), QJsonObject{
        {QStringLiteral("GetBlockDevices"), QJsonObject{{QStringLiteral("reply"), QJsonArray{paths}}}},
        {QStringLiteral("Get"), QJsonArray{
            uuid(QStringLiteral("sdd"), QString()), uuid(QStringLiteral("sda1"), QStringLiteral("uuid-a")),
            uuid(QStringLiteral("sdb1"), QStringLiteral("uuid-b")), uuid(QStringLiteral("sdc1"), QStringLiteral("uuid-c")),
            property(QStringLiteral("sdb1"), QStringLiteral("MountPoints"),
                     typed(QStringLiteral("aay"), QJsonArray{QString(b + QChar(0))})),
            property(QStringLiteral("sdc1"), QStringLiteral("MountPoints"), typed(QStringLiteral("aay"), QJsonArray()))}},
        {QStringLiteral("Mount"), QJsonArray{
            mountAnswer(QStringLiteral("sda1"), QJsonObject{{QStringLiteral("reply"), QJsonArray{a}}}),
            mountAnswer(QStringLiteral("sdb1"), mountError(QStringLiteral("org.freedesktop.UDisks2.Error.AlreadyMounted"))),
            mountAnswer(QStringLiteral("sdc1"), mountError(QStringLiteral("org.freedesktop.UDisks2.Error.Failed")))}},
    }}};
}

void makeBackupDir(const QString &dir, const QStringList &files)
{
    // QVERIFY returns only from this helper on failure; the test is still marked failed, but the
    // caller goes on.
    QVERIFY(QDir().mkpath(dir));
    for (const QString &name : files) {
        QFile file(dir + QLatin1Char('/') + name);
        // Opening in WriteOnly creates an empty file, which is enough because only file names are
        // checked.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

QStringList devicesCalled(SimControl &control, const QString &member)
{
    QStringList names;
    const QJsonArray calls = control.calls(member);
    for (const QJsonValue &call : calls)
        names.append(call[QStringLiteral("path")].toString().remove(BlockDevices));
    return names;
}

} // namespace

class TestBackupImageFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void listsCompleteBackupsNewestFirst_data();
    void listsCompleteBackupsNewestFirst();
    void missingRecordFileListsNothing();

private:
    // Both directories are created once in initTestCase and shared by every test function; record
    // paths are relative to them.
    QTemporaryDir m_partitionA;
    QTemporaryDir m_partitionB;
};

void TestBackupImageFiles::initTestCase()
{
    const QStringList complete{"sys.zem", "boot.tar", "data.tar"};
    makeBackupDir(m_partitionA.filePath(QStringLiteral("backup/old")), complete);
    makeBackupDir(m_partitionA.filePath(QStringLiteral("backup/new")), complete);
    makeBackupDir(m_partitionA.filePath(QStringLiteral("backup/nan")), complete);
    // threetar has one .zem and three .tar files, nozem has no .zem, and twozem on partition B has
    // two of each; the expected rows show which of these the function accepts.
    makeBackupDir(m_partitionA.filePath(QStringLiteral("backup/threetar")), {"sys.zem", "a.tar", "b.tar", "c.tar"});
    makeBackupDir(m_partitionA.filePath(QStringLiteral("backup/nozem")), {"a.tar", "b.tar"});
    makeBackupDir(m_partitionB.filePath(QStringLiteral("b1")), complete);
    makeBackupDir(m_partitionB.filePath(QStringLiteral("twozem")), {"a.zem", "b.zem", "a.tar", "b.tar"});
}

void TestBackupImageFiles::listsCompleteBackupsNewestFirst_data()
{
    QTest::addColumn<bool>("umountAfter");
    QTest::addColumn<QStringList>("unmounted");

    QTest::newRow("stay mounted") << false << QStringList();
    // sdc1 never mounted, so only sda1 and sdb1 are expected to be unmounted, including sdb1,
    // which was mounted before the call.
    QTest::newRow("unmount after") << true << QStringList{"sda1", "sdb1"};
}

void TestBackupImageFiles::listsCompleteBackupsNewestFirst()
{
    QFETCH(bool, umountAfter);
    SysRootFixture tree;
    // Among these entries are a non-numeric key ("abc"), a path with no directory behind it
    // (/backup/missing), a non-string value (7), a UUID that no device has (uuid-none) and one
    // whose device cannot be mounted (uuid-c).
    tree.write(RecordFile, R"({
        "uuid-a": {"1600000000": "/backup/old", "1700000000": "/backup/new", "abc": "/backup/nan",
                   "1650000000": "/backup/threetar", "1660000000": "/backup/missing",
                   "1670000000": "/backup/nozem", "1710000000": 7},
        "uuid-b": {"1680000000": "/b1", "1690000000": "/twozem"},
        "uuid-none": {"1800000000": "/backup/new"},
        "uuid-c": {"1900000000": "/backup/new"}})");
    SimProcess service(QStringLiteral(YRA_UDISKS2_SIM), DiskService);
    const QString a = m_partitionA.path();
    const QString b = m_partitionB.path();
    service.setScript(disks(a, b));
    QVERIFY(service.start());

    // The stale entry must not survive, which shows that the function clears the list before
    // filling it.
    QList<V20BackupImageInfo> images{{"stale", "", "", "", ""}};
    Common::getBackupImageFiles(images, RecordFile, umountAfter);

    QStringList rows;
    for (const V20BackupImageInfo &image : std::as_const(images)) {
        rows.append(QStringList{image.partitionUUID, image.relativePath, image.date, image.timestamp, image.path}
                        .join(QLatin1Char('|')));
    }
    // Rows are sorted by timestamp, newest first; "abc" gets the date 1970/01/01 and sorts last.
    // threetar, missing, nozem, the entry 7, uuid-none and uuid-c yield no row.
    QCOMPARE(rows, (QStringList{
        "uuid-a|/backup/new|2023/11/14|1700000000|" + a + "/backup/new",
        "uuid-b|/twozem|2023/07/22|1690000000|" + b + "/twozem",
        "uuid-b|/b1|2023/03/28|1680000000|" + b + "/b1",
        "uuid-a|/backup/old|2020/09/13|1600000000|" + a + "/backup/old",
        "uuid-a|/backup/nan|1970/01/01|abc|" + a + "/backup/nan",
    }));
    // sdd is skipped; sda1, sdb1 and sdc1 are each mounted once, in device-list order.
    QCOMPARE(devicesCalled(service.control(), QStringLiteral("Mount")), (QStringList{"sda1", "sdb1", "sdc1"}));
    QTEST(devicesCalled(service.control(), QStringLiteral("Unmount")), "unmounted");
}

void TestBackupImageFiles::missingRecordFileListsNothing()
{
    SysRootFixture tree;
    SimProcess service(QStringLiteral(YRA_UDISKS2_SIM), DiskService);
    service.setScript(disks(m_partitionA.path(), m_partitionB.path()));
    QVERIFY(service.start());

    QList<V20BackupImageInfo> images{{"stale", "", "", "", ""}};
    Common::getBackupImageFiles(images, RecordFile, true);
    QVERIFY(images.isEmpty());
    // With no record file, the service gets no calls at all, not even GetBlockDevices, and the
    // stale entry is still cleared.
    QVERIFY(service.control().calls().isEmpty());
}

QTEST_GUILESS_MAIN(TestBackupImageFiles)
#include "tst_backupimagefiles.moc"
