// The space check measures a fixture tree behind the root prefix with the
// real du and find; lsblk, df, sudo and the clone tool are fakes.

#include "checktask.h"
#include "device.h"
#include "devicefixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace DeviceFixtures;

namespace {

// Taken from CheckTask so that the thresholds follow the class's own constant; MiB is 2^20 bytes.
const quint64 GiB = CheckTask::GiB;
const quint64 MiB = 1048576;

// sda1 holds the root file system, sda2 the destination; df reports the
// used and available bytes given here.
Machine twoPartitions()
{
    Machine m;
    // Both partitions report FSAVAIL 1. The clone check relies on this to get errCode 2, since it
    // takes its room from lsblk.
    m.lsblk = device("sda", "sda", "disk", "8:0", QString(), {{"SIZE", "4000000000000"}})
        + device("sda1", "sda1", "part", "8:1", "sda",
                 {{"UUID", "root-uuid"}, {"FSTYPE", "ext4"}, {"MOUNTPOINT", "/"}, {"SIZE", "400000000000"},
                  {"FSSIZE", "400000000000"}, {"FSAVAIL", "1"}})
        + device("sda2", "sda2", "part", "8:2", "sda",
                 {{"UUID", "dest-uuid"}, {"FSTYPE", "ext4"}, {"MOUNTPOINT", "/data"}, {"SIZE", "400000000000"},
                  {"FSSIZE", "400000000000"}, {"FSAVAIL", "1"}});
    return m;
}

// Gives "df -T -B1" output in bytes. The root's used and available bytes and the destination's
// available bytes come from the arguments; the destination's used bytes are fixed at 1000.
QByteArray dfOutput(quint64 rootUsed, quint64 rootAvail, quint64 destAvail)
{
    return QStringLiteral("Filesystem Type 1B-blocks Used Available Use%% Mounted on\n"
                          "/dev/sda1 ext4 400000000000 %1 %2 50% /\n"
                          "/dev/sda2 ext4 400000000000 1000 %3 50% /data\n")
        .arg(rootUsed)
        .arg(rootAvail)
        .arg(destAvail)
        .toUtf8();
}

// Creates the parent directories first. A failed QVERIFY here returns only from this helper and
// marks the test failed.
void writeFile(const QString &path, qint64 bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
}

// The one answer of a task run to its end.
QJsonObject answerOf(CheckTask &task)
{
    // The spy is connected before start so that an early emission is caught.
    QSignalSpy spy(&task, &CheckTask::spaceCheckFinished);
    task.start();
    // Waits up to 120 s for the thread, then up to 5 s more if the queued signal has not arrived
    // yet. Marker objects make a failed comparison show what went wrong.
    if (!task.wait(120000) || (spy.isEmpty() && !spy.wait(5000)))
        return {{"noAnswer", true}};
    // Delivers any further queued emissions, so that a second answer would be counted and caught.
    QCoreApplication::processEvents();
    if (spy.size() != 1)
        return {{"answers", int(spy.size())}};
    return spy.first().first().toJsonObject();
}

// KiB that du measures for @p paths, one run each, as the estimate counts.
qint64 duKib(const QStringList &paths, const QStringList &options = {"-sk"})
{
    // Runs du once per path and adds the first tab-separated field of each output, in KiB,
    // matching how the estimate counts.
    qint64 sum = 0;
    for (const QString &path : paths) {
        QProcess du;
        du.start("du", options + QStringList{path});
        du.waitForFinished();
        sum += du.readAllStandardOutput().split('\t').first().toLongLong();
    }
    return sum;
}

} // namespace

class TestCheckTask : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void incrementalThreshold_data();
    void incrementalThreshold();
    void fullBackupNeed_data();
    void fullBackupNeed();
    void largeDirEntry_data();
    void largeDirEntry();
    void cloneEstimate_data();
    void cloneEstimate();
    void cloneRequiredBytes_data();
    void cloneRequiredBytes();

    void unservedCheckIsAnswered_data();
    void unservedCheckIsAnswered();
    void incrementalCheck_data();
    void incrementalCheck();
    void fullCheckComparesWithTheRightPartition_data();
    void fullCheckComparesWithTheRightPartition();
    void fullCheckReportsAFailedMeasurement();
    void cloneCheckCountsTheTreeAndItsArchives_data();
    void cloneCheckCountsTheTreeAndItsArchives();
    void cloneCheckWithoutDestinationDevice();
    void imageFileCheckFindsRoom_data();
    void imageFileCheckFindsRoom();
};

void TestCheckTask::incrementalThreshold_data()
{
    QTest::addColumn<quint64>("available");
    QTest::addColumn<bool>("fits");
    // The threshold is inclusive: exactly 1 GiB fits, one byte less does not.
    QTest::newRow("exactly 1 GiB") << GiB << true;
    QTest::newRow("one byte less") << GiB - 1 << false;
    QTest::newRow("nothing") << quint64(0) << false;
}

void TestCheckTask::incrementalThreshold()
{
    QFETCH(quint64, available);
    QFETCH(bool, fits);
    QCOMPARE(CheckTask::incrementalFits(available), fits);
}

void TestCheckTask::fullBackupNeed_data()
{
    QTest::addColumn<quint64>("opt");
    QTest::addColumn<quint64>("var");
    QTest::addColumn<quint64>("tarrow");
    QTest::addColumn<quint64>("rootUsed");
    QTest::addColumn<quint64>("need");
    // The need is 1 GiB plus the sum of the inputs: 10 GiB + (1 + 2 + 3) MiB + 1 GiB = 11 GiB + 6
    // MiB. An empty system needs just the 1 GiB.
    QTest::newRow("empty system") << quint64(0) << quint64(0) << quint64(0) << quint64(0) << GiB;
    QTest::newRow("all parts") << 1 * MiB << 2 * MiB << 3 * MiB << 10 * GiB << 11 * GiB + 6 * MiB;
}

void TestCheckTask::fullBackupNeed()
{
    QFETCH(quint64, opt);
    QFETCH(quint64, var);
    QFETCH(quint64, tarrow);
    QFETCH(quint64, rootUsed);
    QFETCH(quint64, need);
    QCOMPARE(CheckTask::fullBackupNeed(opt, var, tarrow, rootUsed), need);
}

void TestCheckTask::largeDirEntry_data()
{
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<bool>("large");
    // 1073742848 bytes is 1048577 KiB. One byte less, or 1 GiB itself, is not large, so the cases
    // imply that bytes count in whole KiB and that large means more than 1048576 KiB.
    QTest::newRow("1048577 KiB") << quint64(1073742848) << true;
    QTest::newRow("one byte less") << quint64(1073742847) << false;
    QTest::newRow("1 GiB") << GiB << false;
}

void TestCheckTask::largeDirEntry()
{
    QFETCH(quint64, bytes);
    QFETCH(bool, large);
    QCOMPARE(CheckTask::isLargeDir(bytes), large);
}

void TestCheckTask::cloneEstimate_data()
{
    QTest::addColumn<bool>("immutable");
    QTest::addColumn<qint64>("usedKib");
    QTest::addColumn<quint64>("sysroot");
    QTest::addColumn<quint64>("persistent");
    QTest::addColumn<quint64>("var");
    QTest::addColumn<qint64>("ghostKib");
    // A plain system is 0.37 × 10000000 = 3700000 KiB, and the directory table does not change
    // that.
    QTest::newRow("plain system") << false << qint64(10000000) << quint64(0) << quint64(0) << quint64(0)
                                  << qint64(3700000);
    QTest::newRow("plain system ignores the table") << false << qint64(10000000) << quint64(5000000) << quint64(0)
                                                    << quint64(0) << qint64(3700000);
    // 0.3 * 4e6 + 0.2 * (10e6 - 4e6 - 2e6 - 1e6) + 0.27 * 2e6 + 0.35 * 1e6
    QTest::newRow("immutable system") << true << qint64(10000000) << quint64(4000000) << quint64(2000000)
                                      << quint64(1000000) << qint64(2690000);
    // Immutable with no large directories puts all used space at the 0.2 rate: 0.2 × 1000 = 200
    // KiB.
    QTest::newRow("immutable without large dirs") << true << qint64(1000) << quint64(0) << quint64(0) << quint64(0)
                                                  << qint64(200);
}

void TestCheckTask::cloneEstimate()
{
    QFETCH(bool, immutable);
    QFETCH(qint64, usedKib);
    QFETCH(quint64, sysroot);
    QFETCH(quint64, persistent);
    QFETCH(quint64, var);
    QFETCH(qint64, ghostKib);
    QMap<QString, quint64> dirs;
    // Only nonzero sizes are inserted, so a zero in a row means the directory is absent from the
    // map, not present with size 0.
    if (sysroot)
        dirs.insert("sysroot", sysroot);
    if (persistent)
        dirs.insert("persistent", persistent);
    if (var)
        dirs.insert("var", var);
    QCOMPARE(CheckTask::ghostImageKib(immutable, usedKib, dirs), ghostKib);
}

void TestCheckTask::cloneRequiredBytes_data()
{
    QTest::addColumn<qint64>("totalKib");
    QTest::addColumn<quint64>("backups");
    QTest::addColumn<quint64>("required");
    // The required bytes are totalKib × 1024 less the backups: 1048576 KiB is 1 GiB, less 1 MiB in
    // the second row, and 1 KiB less 1 GiB is expected to clamp to 0 instead of wrapping.
    QTest::newRow("no backups") << qint64(1048576) << quint64(0) << GiB;
    QTest::newRow("backups subtracted") << qint64(1048576) << MiB << GiB - MiB;
    QTest::newRow("never below zero") << qint64(1) << GiB << quint64(0);
}

void TestCheckTask::cloneRequiredBytes()
{
    QFETCH(qint64, totalKib);
    QFETCH(quint64, backups);
    QFETCH(quint64, required);
    QCOMPARE(CheckTask::ghostRequiredBytes(totalKib, backups), required);
}

void TestCheckTask::unservedCheckIsAnswered_data()
{
    QTest::addColumn<int>("opType");
    QTest::addColumn<int>("recoveryType");
    // Each row is an operate type and recovery type pair the task does not serve. Each must still
    // answer UnsupportedCheck with a message and echo the recovery type.
    QTest::newRow("unknown operate type") << 8 << 0;
    QTest::newRow("no operate type") << -1 << -1;
    QTest::newRow("incremental, recovery type 2") << 6 << 2;
    QTest::newRow("full, recovery type 1") << 5 << 1;
}

void TestCheckTask::unservedCheckIsAnswered()
{
    QFETCH(int, opType);
    QFETCH(int, recoveryType);
    Scene scene;
    CheckTask task(opType, recoveryType);
    task.setRootUUID("root-uuid");
    task.setDestUUID("dest-uuid");
    const QJsonObject answer = answerOf(task);
    QCOMPARE(answer.value("errCode").toInt(), int(CheckTask::UnsupportedCheck));
    QVERIFY(!answer.value("errMsg").toString().isEmpty());
    QCOMPARE(answer.value("recoveryType").toInt(), recoveryType);
}

void TestCheckTask::incrementalCheck_data()
{
    QTest::addColumn<QString>("destUuid");
    QTest::addColumn<quint64>("available");
    QTest::addColumn<int>("code");
    QTest::addColumn<qint64>("backupSizeBytes");
    // Codes expected: 0 when the room fits, 2 when short (reporting 1 GiB as the need), 3 with no
    // destination UUID, and 6 for a UUID that lsblk does not list.
    QTest::newRow("exactly 1 GiB") << "dest-uuid" << GiB << 0 << qint64(0);
    QTest::newRow("one byte short") << "dest-uuid" << GiB - 1 << 2 << qint64(GiB);
    QTest::newRow("no destination") << "" << GiB << 3 << qint64(0);
    QTest::newRow("unknown destination") << "other-uuid" << GiB << 6 << qint64(0);
}

void TestCheckTask::incrementalCheck()
{
    QFETCH(QString, destUuid);
    QFETCH(quint64, available);
    QFETCH(int, code);
    QFETCH(qint64, backupSizeBytes);
    Scene scene(twoPartitions());
    scene.tools.add("df", "-T -B1", dfOutput(0, 0, available));
    // The device list is read here, with the fake lsblk and df in place, before the task starts.
    Device::getDeviceInfoList();

    // 6 is the incremental type, as the row names of the unserved-check data show.
    CheckTask task(6, 1);
    task.setDestUUID(destUuid);
    const QJsonObject answer = answerOf(task);
    QCOMPARE(answer.value("errCode").toInt(), code);
    QCOMPARE(answer.value("backupSizeBytes").toInteger(), backupSizeBytes);
    QCOMPARE(answer.value("uuid").toString(), destUuid);
    QCOMPARE(answer.value("recoveryType").toInt(), 1);
    // No row is expected to set liveFlag.
    QCOMPARE(answer.value("liveFlag").toInt(), 0);
}

void TestCheckTask::fullCheckComparesWithTheRightPartition_data()
{
    QTest::addColumn<QString>("destUuid");
    QTest::addColumn<quint64>("rootAvail");
    QTest::addColumn<quint64>("destAvail");
    QTest::addColumn<int>("code");
    // Each row gives the partition that is not compared the opposite amount of room, so comparing
    // with the wrong partition would flip the code.
    QTest::newRow("same partition, full") << "root-uuid" << GiB << 100 * GiB << 2;
    QTest::newRow("same partition, room") << "root-uuid" << 100 * GiB << 0 * GiB << 0;
    QTest::newRow("other partition, full") << "dest-uuid" << 100 * GiB << GiB << 2;
    QTest::newRow("other partition, room") << "dest-uuid" << 0 * GiB << 100 * GiB << 0;
    QTest::newRow("unknown destination") << "other-uuid" << 100 * GiB << 100 * GiB << 6;
}

void TestCheckTask::fullCheckComparesWithTheRightPartition()
{
    QFETCH(QString, destUuid);
    QFETCH(quint64, rootAvail);
    QFETCH(quint64, destAvail);
    QFETCH(int, code);
    Scene scene(twoPartitions());
    // Half a GiB is used on the root; the expected need is 1 GiB plus this plus the measured /opt
    // and /var.
    const quint64 rootUsed = GiB / 2;
    scene.tools.add("df", "-T -B1", dfOutput(rootUsed, rootAvail, destAvail));
    Device::getDeviceInfoList();
    scene.tree.write("/etc/os-version", "[Version]\nMajorVersion=21\n");
    writeFile(scene.tree.path("/opt/app/bin"), 4 * MiB);
    writeFile(scene.tree.path("/var/lib/db"), 4 * MiB);
    // The /var/cache and /var/run files are 8 MiB each, so counting either would push the measured
    // part well past 9 MiB.
    writeFile(scene.tree.path("/var/cache/big"), 8 * MiB);
    writeFile(scene.tree.path("/var/run/big"), 8 * MiB);

    CheckTask task(5, 0);
    task.setRootUUID("root-uuid");
    task.setDestUUID(destUuid);
    const QJsonObject answer = answerOf(task);
    QCOMPARE(answer.value("errCode").toInt(), code);
    if (code != 2)
        return;
    // The need holds the root's used bytes and /opt and /var without
    // /var/run and /var/cache.
    const qint64 measured = answer.value("backupSizeBytes").toInteger() - qint64(GiB + rootUsed);
    // 4 MiB in /opt plus 4 MiB in /var/lib, with du's directory overhead, lands between 8 and 9
    // MiB.
    QVERIFY2(measured >= qint64(8 * MiB) && measured < qint64(9 * MiB), QByteArray::number(measured).constData());
}

void TestCheckTask::fullCheckReportsAFailedMeasurement()
{
    Scene scene(twoPartitions());
    scene.tools.add("df", "-T -B1", dfOutput(0, 100 * GiB, 100 * GiB));
    // Only /var exists, so the /opt measurement fails and errMsg is expected to name opt.
    writeFile(scene.tree.path("/var/lib/db"), 4096); // no /opt

    CheckTask task(5, 0);
    task.setRootUUID("root-uuid");
    task.setDestUUID("dest-uuid");
    const QJsonObject answer = answerOf(task);
    QCOMPARE(answer.value("errCode").toInt(), int(CheckTask::MeasureFailed));
    QVERIFY2(answer.value("errMsg").toString().contains("opt"), qPrintable(answer.value("errMsg").toString()));
}

void TestCheckTask::cloneCheckCountsTheTreeAndItsArchives_data()
{
    QTest::addColumn<bool>("mediaUnderVar");
    QTest::newRow("media of its own") << false;
    QTest::newRow("media a link into /var/media") << true;
}

void TestCheckTask::cloneCheckCountsTheTreeAndItsArchives()
{
    QFETCH(bool, mediaUnderVar);
    Scene scene(twoPartitions());
    SysRootFixture &tree = scene.tree;
    // The bind mount shows /data/home again as /home, so the expected sum subtracts the /home tree
    // once.
    tree.write("/etc/fstab", "UUID=root-uuid / ext4 defaults 0 1\n"
                             "UUID=dest-uuid /data ext4 defaults 0 2\n"
                             "/data/home /home none defaults,bind 0 0\n");
    writeFile(tree.path("/usr/lib/libbig.so"), 3 * MiB);
    writeFile(tree.path("/data/home/user/notes"), 2 * MiB);
    writeFile(tree.path("/home/user/notes"), 2 * MiB); // the bind mount's view
    writeFile(tree.path("/tmp/scratch"), 5 * MiB);
    writeFile(tree.path("/var/log/journal/system.journal"), 6 * MiB);
    writeFile(tree.path("/var/media/stick/film"), 7 * MiB);
    QStringList archives;
    const QStringList kinds{"iso", "zip", "yimg"};
    // 13 archives cycle through iso, zip and yimg, sized 40 KiB up to 520 KiB. All of them count,
    // while the .tar file does not.
    for (int i = 0; i < 13; ++i) {
        archives << tree.path(QStringLiteral("/data/archives/a%1.%2").arg(i).arg(kinds.at(i % 3)));
        writeFile(archives.last(), (i + 1) * 40960);
    }
    writeFile(tree.path("/data/archives/not-counted.tar"), MiB);
    if (mediaUnderVar)
        QVERIFY(QFile::link(tree.path("/var/media"), tree.path("/media")));
    else
        QDir().mkpath(tree.path("/media/stick"));

    // One recorded system backup outside /media, measured through sudo.
    const QString backup = tree.path("/data/backup/system");
    QDir().mkpath(backup);
    // The saved backup path under sda2 is measured through the fake "sudo du -sb", which reports 1
    // MiB; the expected need subtracts that amount.
    tree.write("/recovery/backup/savePath.json", QStringLiteral("{\"sda2\":{\"b1\":\"%1\"}}").arg(backup).toUtf8());
    scene.tools.add("sudo", "du -sb -- " + backup, QStringLiteral("%1\t%2\n").arg(MiB).arg(backup).toUtf8());

    // Expected: the top-level directories but the skipped ones, less the
    // bind mount, plus 1 GiB; the archives on top; the image estimate.
    QStringList dirs{tree.path("/data"), tree.path("/etc"), tree.path("/home"), tree.path("/recovery"),
                     tree.path("/usr")};
    // Expected: du of the listed top-level directories, less the bind-mounted /home, plus 1048576
    // KiB (1 GiB).
    qint64 usedKib = duKib(dirs) - duKib({tree.path("/home")}) + 1048576;
    // With /media linked into /var/media, /var is measured with media, mnt, coredump and journal
    // excluded; otherwise /var is measured whole.
    if (mediaUnderVar)
        usedKib += duKib({tree.path("/var")}, {"-sk", "--exclude=" + tree.path("/var/media/*"),
                                               "--exclude=" + tree.path("/var/mnt/*"),
                                               "--exclude=" + tree.path("/var/lib/systemd/coredump/*"),
                                               "--exclude=" + tree.path("/var/log/journal/*")});
    else
        usedKib += duKib({tree.path("/var")});
    const qint64 archiveKib = duKib(archives, {"-k"});
    // The archives and the plain-system image estimate of 0.37 × used come on top of the used
    // space; the required bytes then drop the 1 MiB backup.
    const qint64 totalKib = usedKib + archiveKib + qint64(0.37 * double(usedKib));
    const qint64 required = totalKib * 1024 - qint64(MiB);

    // df gives no output for any arguments in this test.
    scene.tools.add("df", "*", {});
    CheckTask task(7, -1);
    task.setDestUUID("dest-uuid");
    task.setDestPath("/data/ghost");
    const QJsonObject answer = answerOf(task);
    QCOMPARE(answer.value("errCode").toInt(), 2); // lsblk lists 1 byte available
    QCOMPARE(answer.value("backupSizeBytes").toInteger(), required);
    QCOMPARE(answer.value("uuid").toString(), QStringLiteral("dest-uuid"));
    // The recorded backup is measured exactly once.
    QCOMPARE(scene.tools.calls("sudo").size(), 1);
}

void TestCheckTask::cloneCheckWithoutDestinationDevice()
{
    Scene scene(twoPartitions());
    scene.tree.write("/etc/fstab", "UUID=root-uuid / ext4 defaults 0 1\n");
    writeFile(scene.tree.path("/usr/lib/lib.so"), 4096);

    CheckTask task(7, -1);
    // A UUID that lsblk does not list still yields a need above 1 GiB and errCode 2, so the
    // estimate is made without a destination device.
    task.setDestUUID("missing-uuid");
    task.setDestPath("/data/ghost");
    const QJsonObject answer = answerOf(task);
    QCOMPARE(answer.value("errCode").toInt(), 2);
    QVERIFY(answer.value("backupSizeBytes").toInteger() > qint64(GiB));

    // Without setDestPath the answer is code 3, the same code the incremental check gives for no
    // destination.
    CheckTask empty(7, -1);
    empty.setDestUUID("dest-uuid");
    QCOMPARE(answerOf(empty).value("errCode").toInt(), 3);
}

void TestCheckTask::imageFileCheckFindsRoom_data()
{
    QTest::addColumn<QString>("mountName");
    QTest::addColumn<qint64>("spare");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("exact fit") << "disk" << qint64(0) << true;
    QTest::newRow("one byte short") << "disk" << qint64(-1) << false;
    QTest::newRow("blank in the path") << "my disk" << qint64(0) << true;
}

void TestCheckTask::imageFileCheckFindsRoom()
{
    QFETCH(QString, mountName);
    QFETCH(qint64, spare);
    QFETCH(bool, chosen);
    QTemporaryDir place;
    const QString mountPoint = place.path() + "/" + mountName;
    QDir().mkpath(mountPoint);
    const QString images = place.path() + "/images";
    // Twelve .zem parts and a readme. The fake clone tool is expected to run once per .zem file
    // only, reporting 3 MiB readable each time.
    for (int i = 0; i < 12; ++i)
        writeFile(QStringLiteral("%1/part%2.zem").arg(images).arg(i, 2, 10, QLatin1Char('0')), 16);
    writeFile(images + "/readme.txt", 16);

    const quint64 readable = 12 * 3 * MiB;
    // Available room is 36 MiB + ZemReserveBytes + spare: spare 0 is an exact fit, and -1 is one
    // byte short, so no directory is chosen.
    const quint64 avail = readable + CheckTask::ZemReserveBytes + spare;
    Machine machine;
    machine.lsblk = device("sdb", "sdb", "disk", "8:16", QString(), {{"SIZE", "4000000000000"}})
        + device("sdb1", "sdb1", "part", "8:17", "sdb",
                 {{"UUID", "img-uuid"}, {"FSTYPE", "ext4"}, {"MOUNTPOINT", mountPoint}, {"SIZE", "400000000000"},
                  {"FSSIZE", "400000000000"}, {"FSAVAIL", QString::number(avail)}});
    Scene scene(machine);
    scene.tools.add("corvel-clone", "-i *",
                    QStringLiteral("{\"totalReadableDataSize\": %1, \"totalSize\": 1}").arg(3 * MiB).toUtf8());
    scene.tools.add("df", "*", {});

    CheckTask task(9, -1);
    task.setDestPath(images);
    const QJsonObject answer = answerOf(task);
    QCOMPARE(answer.value("errCode").toInt(), 0);
    QCOMPARE(answer.value("operateType").toInt(), 9);
    QCOMPARE(answer.value("zemFilePath").toString(), images);
    QCOMPARE(scene.tools.calls("corvel-clone").size(), 12);
    const QString dir = mountPoint + "/zemFileRestore";
    QString expected;
    if (chosen)
        expected = mountName.contains(' ') ? "\"" + dir + "\"" : dir;
    QCOMPARE(answer.value("imgFilePath").toString(), expected);
    // zemFileRestore is created under the mount point only when it is chosen.
    QCOMPARE(QFileInfo(dir).isDir(), chosen);
}

QTEST_GUILESS_MAIN(TestCheckTask)
#include "tst_checktask.moc"
