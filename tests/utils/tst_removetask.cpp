// The removal task runs the real rm on a temporary tree that stands for a
// backup device, and never removes anything outside the backup's own place.

#include "device.h"
#include "faketools.h"
#include "removetask.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Set by init() to the "stick" directory of each new temporary tree and read by volumes() on every
// query, so each test sees a mount point inside its own tree.
QString mountedAt; // where the stick "/dev/fakeusb1" is mounted

// Installed in init() as Device's mounted-volumes query. Only "/dev/fakeusb1" is listed as
// mounted, so "/dev/fakeusb2" resolves to a device with no mount point.
QList<Device::MountedVolume> volumes()
{
    return {{"/dev/fakeusb1", mountedAt, true}};
}

// The fake lsblk's answer to "--output UUID,PATH". "stick-uuid" leads to the mounted stick.
// "gone-uuid" leads to "/dev/fakeusb2", which volumes() never lists, and the "not mounted" rows
// depend on that.
const QByteArray UuidPathOutput = "UUID        PATH\n"
                                  "stick-uuid  /dev/fakeusb1\n"
                                  "gone-uuid   /dev/fakeusb2\n";

// Every file and directory below @p root, relative to it.
QStringList treeOf(const QString &root)
{
    QStringList entries;
    // QDir::Hidden and QDir::System are included so the symbolic link and any hidden entries are
    // listed too, and a removal that reached through "backup/link" would show up in the
    // comparison.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(it.next().mid(root.size()));
    // Entries are cut to paths relative to root by dropping root's length, then sorted, so two
    // snapshots of the same tree compare equal whatever order the iterator walked it in.
    entries.sort();
    return entries;
}

void makeFile(const QString &path)
{
    // Every missing parent directory is created first. A failed QVERIFY here only returns from
    // this helper; the failure is recorded, but the caller carries on.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("data");
}

// The system backup "two" on the stick.
BackupInfo systemBackupTwo()
{
    // Snapshot "two" has the same shape as the "proper backup directory" row: operate and recovery
    // type 0, a path relative to the stick, and the stick's UUID. The retry and language tests
    // remove it while snapshot "one" must survive.
    BackupInfo info;
    info.operateType = 0;
    info.recoveryType = 0;
    info.backupPath = QStringLiteral("/backup/system/snapshots/two/localhost");
    info.backupDevUUID = QStringLiteral("stick-uuid");
    return info;
}

} // namespace

class TestRemoveTask : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void removesOnlyTheBackupsOwnPlace_data();
    void removesOnlyTheBackupsOwnPlace();
    void failingRmIsRetriedOnce();
    void failingRmsReasonIsInTheUsersLanguage();
    void reusedTaskRemovesOnlyItsNewTarget();

private:
    // Created in init() and deleted in cleanup(), so every test function and every data row starts
    // from an untouched tree and a fresh set of fake tools.
    QTemporaryDir *m_root = nullptr;
    FakeTools *m_tools = nullptr;
};

void TestRemoveTask::init()
{
    m_root = new QTemporaryDir;
    m_tools = new FakeTools;
    m_tools->add(QStringLiteral("lsblk"), QStringLiteral("--output UUID,PATH"), UuidPathOutput);
    m_tools->hide(QStringLiteral("corvel-immutable-ctl"));
    // The stick's mount point follows the new temporary tree before Device is asked about volumes.
    mountedAt = m_root->filePath(QStringLiteral("stick"));
    Device::setMountedVolumesQuery(volumes);

    const QString root = m_root->path();
    // keep.txt checks that the stick's other contents survive. Snapshots "one" and "two" are
    // sibling targets. The clone entries give both a directory and a plain file.
    makeFile(root + "/stick/keep.txt");
    makeFile(root + "/stick/backup/system/snapshots/one/localhost/etc/hosts");
    makeFile(root + "/stick/backup/system/snapshots/two/localhost/etc/hosts");
    makeFile(root + "/stick/clone/image1/disk.img");
    makeFile(root + "/stick/clone/file.yimg");
    // "outside" lies beyond the stick and is reached only through the link made below. "fixed"
    // stands apart from the stick for clone records that carry no UUID.
    makeFile(root + "/outside/precious/x");
    makeFile(root + "/fixed/clone/image2/disk.img");
    QVERIFY(QFile::link(root + "/outside", root + "/stick/backup/link"));
}

void TestRemoveTask::cleanup()
{
    // The custom volume query is uninstalled before the fakes and the tree are destroyed.
    Device::setMountedVolumesQuery(nullptr);
    delete m_tools;
    delete m_root;
}

void TestRemoveTask::removesOnlyTheBackupsOwnPlace_data()
{
    QTest::addColumn<int>("operateType");
    QTest::addColumn<int>("recoveryType");
    QTest::addColumn<QString>("backupPath"); // "@" stands for the temporary tree
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<bool>("removable");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("removed"); // below the temporary tree

    const QString snapshot = QStringLiteral("/backup/system/snapshots/one/localhost");
    // Worked example: the path "/backup/system/snapshots/one/localhost" on the stick mounted at
    // "@/stick" removes "@/stick/backup/system/snapshots/one". The whole snapshot goes, one level
    // above the given path.
    QTest::newRow("proper backup directory")
        << 0 << 0 << snapshot << "stick-uuid" << true << 0 << "success" << "/stick/backup/system/snapshots/one";
    // Each refused row expects remove() to return 0, one error signal and an unchanged tree.
    QTest::newRow("empty path") << 0 << 0 << "" << "stick-uuid" << true << 0 << "error" << "";
    QTest::newRow("root path") << 0 << 0 << "/" << "stick-uuid" << true << 0 << "error" << "";
    QTest::newRow("climbing out") << 0 << 0 << "/../outside/precious/x" << "stick-uuid" << true << 0 << "error" << "";
    // This path resolves back into the stick's backup place and is still refused, so a path
    // holding ".." is refused even when it ends up inside.
    QTest::newRow("climbing inside") << 0 << 0 << "/backup/../backup/system/snapshots/one/localhost"
                                     << "stick-uuid" << true << 0 << "error" << "";
    QTest::newRow("relative") << 0 << 0 << "backup/system/snapshots/one/localhost" << "stick-uuid" << true << 0
                              << "error" << "";
    QTest::newRow("mount point itself") << 0 << 0 << "/backup" << "stick-uuid" << true << 0 << "error" << "";
    // "backup/link" points at "@/outside", so following this path would reach
    // "@/outside/precious".
    QTest::newRow("link leading out") << 0 << 0 << "/backup/link/precious" << "stick-uuid" << true << 0
                                      << "error" << "";
    // A target that no longer exists counts as success and leaves the tree as it was.
    QTest::newRow("backup already gone") << 0 << 0 << "/backup/system/snapshots/none/localhost" << "stick-uuid"
                                         << true << 0 << "success" << "";
    // These rows return non-zero codes (7 and 12) and emit neither signal. The codes are compared
    // as they stand.
    QTest::newRow("device not mounted") << 0 << 0 << snapshot << "gone-uuid" << true << 7 << "none" << "";
    QTest::newRow("no device UUID") << 0 << 0 << snapshot << "" << true << 12 << "none" << "";
    // Operate type 2 with recovery type 1 returns 0 without a signal or any change.
    QTest::newRow("not a system backup") << 2 << 1 << snapshot << "stick-uuid" << true << 0 << "none" << "";
    // For operate type 10 the path names the directory that is removed itself, not its parent.
    QTest::newRow("clone image on a stick")
        << 10 << 0 << "/clone/image1" << "stick-uuid" << true << 0 << "success" << "/stick/clone/image1";
    QTest::newRow("clone image on a stick not mounted")
        << 10 << 0 << "/clone/image1" << "gone-uuid" << true << 0 << "error" << "";
    // A clone record naming a plain file is refused.
    QTest::newRow("clone record naming a file")
        << 10 << 0 << "/clone/file.yimg" << "stick-uuid" << true << 0 << "error" << "";
    QTest::newRow("clone record without a path") << 10 << 0 << "" << "" << false << 0 << "error" << "";
    // With no UUID and a non-removable device, "@" becomes the temporary root, so the path is
    // absolute on the host. It is still refused when it climbs with "..".
    QTest::newRow("clone image on a fixed disk without UUID")
        << 10 << 0 << "@/fixed/clone/image2" << "" << false << 0 << "success" << "/fixed/clone/image2";
    QTest::newRow("clone path climbing on a fixed disk")
        << 10 << 0 << "@/fixed/../outside/precious" << "" << false << 0 << "error" << "";
}

void TestRemoveTask::removesOnlyTheBackupsOwnPlace()
{
    QFETCH(int, operateType);
    QFETCH(int, recoveryType);
    QFETCH(QString, backupPath);
    QFETCH(QString, uuid);
    QFETCH(bool, removable);
    QFETCH(QString, signal);
    QFETCH(QString, removed);

    BackupInfo info;
    info.operateType = operateType;
    info.recoveryType = recoveryType;
    // The '@' placeholder is replaced in the fetched copy, turning "@/fixed/clone/image2" into an
    // absolute path under the temporary root.
    info.backupPath = backupPath.replace(QLatin1Char('@'), m_root->path());
    info.backupDevUUID = uuid;
    info.backupDeviceRemovable = removable;

    // The tree is taken before the task exists, so the comparison at the end covers everything the
    // task did.
    const QStringList before = treeOf(m_root->path());
    RemoveTask task;
    QSignalSpy successes(&task, &RemoveTask::success);
    QSignalSpy errors(&task, &RemoveTask::error);
    QSignalSpy finished(&task, &QThread::finished);
    // Each row announces the one critical message it will log. Error rows log a "RemoveTask
    // refused:" line. "none" rows log either the empty-UUID line or the mount-point lookup
    // failure. The "not a system backup" row has recovery type 1, so it expects no message.
    if (signal == QLatin1String("error"))
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^RemoveTask refused:")));
    else if (signal == QLatin1String("none") && uuid.isEmpty())
        QTest::ignoreMessage(QtCriticalMsg, "error: backupDevUUID isEmpty");
    else if (signal == QLatin1String("none") && recoveryType == 0)
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^getMountPointByUUID failed")));

    // The row's "result" column is compared with the number remove() returns.
    QTEST(int(task.remove(info)), "result");
    // Rows turned away before the thread starts are neither running nor finished, so only a
    // started task is waited for.
    if (task.isRunning() || !finished.isEmpty())
        QVERIFY(task.wait(20000));
    // Pending events are run, so anything the task queued for this thread is delivered before the
    // spies are counted.
    QCoreApplication::processEvents();

    QCOMPARE(successes.size(), signal == QLatin1String("success") ? 1 : 0);
    QCOMPARE(errors.size(), signal == QLatin1String("error") ? 1 : 0);
    if (!errors.isEmpty())
        QVERIFY(!errors.first().first().toJsonObject().value(QStringLiteral("errMsg")).toString().isEmpty());

    QStringList expected;
    for (const QString &entry : before) {
        // Expected tree: every earlier entry except the removed path and anything below it.
        // Appending '/' to the prefix keeps a sibling such as "/stick/clone/image10" from being
        // dropped along with "/stick/clone/image1". An empty "removed" keeps every entry.
        if (removed.isEmpty() || (entry != removed && !entry.startsWith(removed + QLatin1Char('/'))))
            expected.append(entry);
    }
    QCOMPARE(treeOf(m_root->path()), expected);
}

void TestRemoveTask::failingRmIsRetriedOnce()
{
    // rm fails on its first call and removes for real on the second.
    const QString realRm = QStandardPaths::findExecutable(QStringLiteral("rm"));
    // The script goes into the fake tools' directory under the name rm. On its first call it
    // creates the marker, prints "rm: busy" to stderr and exits 1. Every later call execs the real
    // rm with the same arguments.
    const QString script = m_tools->binDir() + QStringLiteral("/rm");
    const QString marker = m_root->filePath(QStringLiteral("rm-called"));
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("#!/bin/sh\n"
                              "if [ ! -e '%1' ]; then : > '%1'; echo 'rm: busy' >&2; exit 1; fi\n"
                              "exec '%2' \"$@\"\n")
                   .arg(marker, realRm)
                   .toUtf8());
    file.close();
    // Owner execute permission lets the script run as a command.
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    const BackupInfo info = systemBackupTwo();
    RemoveTask task;
    QSignalSpy successes(&task, &RemoveTask::success);
    // remove() returns 0 and does its work on the task's thread, so success is waited for rather
    // than checked at once.
    QCOMPARE(int(task.remove(info)), 0);
    QVERIFY(successes.wait(20000));
    QVERIFY(task.wait(5000));
    // The marker proves the failing first call happened. The removal below could then only have
    // come from a second call.
    QVERIFY(QFile::exists(marker));
    QVERIFY(!QFileInfo::exists(m_root->filePath(QStringLiteral("stick/backup/system/snapshots/two"))));
    QVERIFY(QFileInfo::exists(m_root->filePath(QStringLiteral("stick/backup/system/snapshots/one"))));
}

void TestRemoveTask::failingRmsReasonIsInTheUsersLanguage()
{
    // rm's message is handed on as the reason: the user reads it.
    m_tools->addTranslated(QStringLiteral("rm"), QStringLiteral("*"),
                           "rm: cannot remove 'two': Permission denied\n",
                           "rm: das Entfernen von 'two' ist nicht möglich: Keine Berechtigung\n", 1);
    // The test asserts the translated text, so the task must pass rm's own message on as errMsg
    // without forcing rm into another language.
    const BackupInfo info = systemBackupTwo();
    RemoveTask task;
    QSignalSpy errors(&task, &RemoveTask::error);
    QCOMPARE(int(task.remove(info)), 0);
    QVERIFY(errors.wait(20000));
    QVERIFY(task.wait(5000));
    const QString reason = errors.first().first().toJsonObject().value(QStringLiteral("errMsg")).toString();
    QVERIFY2(reason.startsWith(QStringLiteral("rm: das Entfernen von 'two' ist nicht möglich")), qPrintable(reason));
}

void TestRemoveTask::reusedTaskRemovesOnlyItsNewTarget()
{
    BackupInfo first;
    first.operateType = 0;
    first.recoveryType = 0;
    first.backupPath = QStringLiteral("/backup/system/snapshots/one/localhost");
    first.backupDevUUID = QStringLiteral("stick-uuid");
    BackupInfo second = first;
    second.backupPath = QStringLiteral("/backup/system/snapshots/two/localhost");

    RemoveTask task;
    QSignalSpy successes(&task, &RemoveTask::success);
    // The first removal has to finish before the task is reused.
    task.remove(first);
    QVERIFY(successes.wait(20000));
    QVERIFY(task.wait(5000));
    // Snapshot "one" is recreated, so a target left over from the first call would remove it again
    // and fail the check below.
    makeFile(m_root->path() + "/stick/backup/system/snapshots/one/localhost/etc/hosts");

    task.remove(second);
    QVERIFY(successes.wait(20000));
    QVERIFY(task.wait(5000));
    QVERIFY(QFileInfo::exists(m_root->filePath(QStringLiteral("stick/backup/system/snapshots/one/localhost"))));
    QVERIFY(!QFileInfo::exists(m_root->filePath(QStringLiteral("stick/backup/system/snapshots/two"))));
}

QTEST_GUILESS_MAIN(TestRemoveTask)
#include "tst_removetask.moc"
