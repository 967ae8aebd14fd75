// The upgrade journal task: journalctl's arguments, the milestones of the
// upgrade manager's log, and a stand-in journalctl that prints milestones
// with pauses and then follows like "-f" until it is killed.

#include "faketools.h"
#include "ostreetask.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Exposes the protected readMilestone, and the program and arguments the task builds, so tests can
// feed journal lines and check the command without starting a process.
class JournalTask : public OSTreeTask
{
public:
    using OSTreeTask::readMilestone;
    QString program() const { return m_program; }
    QStringList arguments() const { return m_arguments; }
};

// Reads the "progress" key of each progressChanged emission, in emission order; the first signal
// argument is taken as a JSON object, so a missing key reads as 0.
QList<int> progressOf(const QSignalSpy &spy)
{
    QList<int> values;
    for (const QList<QVariant> &signal : spy)
        values.append(signal.first().toJsonObject().value(QStringLiteral("progress")).toInt());
    return values;
}

// The first milestone; the data rows and the journalctl script both use this same text.
const QString Version = QStringLiteral("the version number of this submission is: 1070.1");

} // namespace

class TestOSTreeTask : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsTheUpgradeManagersJournal();
    void milestonesLiftTheProgress_data();
    void milestonesLiftTheProgress();
    void journalMilestonesArriveUntilTheFollowerIsKilled();
};

// The program is empty before init; only after init and buildArgumentsForBackup is it journalctl,
// following the last 30 lines of the upgrade manager's executable.
void TestOSTreeTask::followsTheUpgradeManagersJournal()
{
    JournalTask task;
    QVERIFY(task.program().isEmpty());
    task.init();
    QVERIFY(task.buildArgumentsForBackup());
    QCOMPARE(task.program(), QStringLiteral("journalctl"));
    QCOMPARE(task.arguments(), (QStringList{"--lines", "30", "-f", "/usr/sbin/corvel-upgrade-manager"}));
}

void TestOSTreeTask::milestonesLiftTheProgress_data()
{
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QList<int>>("reports");

    // Each row's reports are the values expected from feeding its parts in order: the whole commit
    // steps through 5, 10, 15, 70, 80 and 94. Later milestones are ignored until the version line.
    // A milestone whose value is at or below the current one emits nothing: cleanup's 70 after
    // grub's 80, a stage line after grub, a second version line. Unrelated lines emit nothing.
    QTest::newRow("the whole commit")
        << QStringList{Version, "[copyRepoData] copying", "submitted version to the repo, version: 1070.1",
                       "no need for auto cleanup", "start update grub", "ending commit a new version"}
        << QList<int>{5, 10, 15, 70, 80, 94};
    QTest::newRow("later milestones before the first") << QStringList{"[copyRepoData] copying", "start update grub"}
                                                       << QList<int>{};
    QTest::newRow("a skipped stage") << QStringList{Version, "start update grub", "[copyRepoData]"}
                                     << QList<int>{5, 80};
    QTest::newRow("cleanup after it is passed") << QStringList{Version, "start update grub", "need for cleanup repo"}
                                                << QList<int>{5, 80};
    QTest::newRow("cleanup needed") << QStringList{Version, "need for cleanup repo: 3 objects"} << QList<int>{5, 70};
    QTest::newRow("the first milestone twice") << QStringList{Version, Version} << QList<int>{5};
    QTest::newRow("other lines") << QStringList{"Started corvel-upgrade-manager", "Version: 1070"} << QList<int>{};
}

// No timer is started, so every recorded value comes from readMilestone.
void TestOSTreeTask::milestonesLiftTheProgress()
{
    QFETCH(QStringList, parts);
    JournalTask task;
    task.init();
    QSignalSpy progress(&task, &OSTreeTask::progressChanged);
    for (const QString &part : parts)
        task.readMilestone(part);
    QTEST(progressOf(progress), "reports");
}

// The script records its arguments next to the bin directory, prints the milestones with two 0.2 s
// pauses, then execs a long sleep so the process keeps running until killed. The copyRepoData line
// ends in a carriage return, not a newline, and shares its line with the submitted-version text;
// expecting both 10 and 15 requires the task to split on carriage returns too.
void TestOSTreeTask::journalMilestonesArriveUntilTheFollowerIsKilled()
{
    FakeTools tools;
    const QString script = tools.binDir() + QStringLiteral("/journalctl");
    const QString log = tools.binDir() + QStringLiteral("/../journalctl.args");
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("#!/bin/sh\n"
                              "echo \"$@\" > '%1'\n"
                              "echo 'Dec 15 corvel-upgrade-manager[812]: %2'\n"
                              "sleep 0.2\n"
                              "printf 'Dec 15 corvel-upgrade-manager[812]: [copyRepoData] start\\r'\n"
                              "echo 'Dec 15 corvel-upgrade-manager[812]: submitted version to the repo, version: x'\n"
                              "sleep 0.2\n"
                              "echo 'Dec 15 corvel-upgrade-manager[812]: start update grub'\n"
                              "exec sleep 60\n")
                   .arg(log, Version)
                   .toUtf8());
    file.close();
    // Only the owner may run the script; without ExeOwner it could not be started.
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    OSTreeTask task;
    task.init();
    task.buildArgumentsForBackup();
    // The running timer adds its own small values; removeIf drops those below 5 before the
    // milestones are compared.
    task.startProgressTimer();
    QSignalSpy progress(&task, &OSTreeTask::progressChanged);
    QSignalSpy finished(&task, &QThread::finished);
    task.start();
    // Waits up to ten seconds for grub's 80, since the milestones arrive over the script's pauses.
    QTRY_VERIFY_WITH_TIMEOUT(progressOf(progress).contains(80), 10000);
    QList<int> milestones = progressOf(progress);
    milestones.removeIf([](int value) { return value < 5; }); // the timer's own steps
    QCOMPARE(milestones, (QList<int>{5, 10, 15, 80}));

    // The timer is stopped before the kill, and the last value must still be 80 once the thread
    // has finished.
    task.stopProgressTimer();
    task.killProcess();
    QVERIFY(finished.wait(10000));
    QCOMPARE(progressOf(progress).last(), 80);
    QFile args(log);
    QVERIFY(args.open(QIODevice::ReadOnly));
    // echo joins the arguments with spaces, so this is the argument list checked in
    // followsTheUpgradeManagersJournal.
    QCOMPARE(args.readAll(), QByteArray("--lines 30 -f /usr/sbin/corvel-upgrade-manager\n"));
}

QTEST_GUILESS_MAIN(TestOSTreeTask)
#include "tst_ostreetask.moc"
