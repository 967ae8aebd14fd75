// The rsync copy and dry-run tasks: real rsync on temporary trees for the
// backup and restore command lines, the progress parser, the exit codes
// that count as success, the watched path, update-grub, the dry run's
// space answer and its clean-up.

#include "device.h"
#include "devicefixtures.h"
#include "faketools.h"
#include "rsyncdryruntask.h"
#include "rsynctask.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Opens the parser, the tick and the command line to the test.
class OpenRsyncTask : public RsyncTask
{
public:
    using RsyncTask::parseProgressPart;
    using RsyncTask::RsyncTask;
    // These accessors read the task's internal fields directly, so tests can check them without
    // running rsync.
    QStringList arguments() const { return m_arguments; }
    int progress() const { return m_progress; }
    int rsyncPercent() const { return m_rsyncPercent; }
    bool simulating() const { return m_simulate; }
    QString errMsg() const { return m_errMsg; }
    // Writes progress, rsync's percent and the simulate flag straight into the task, setting the
    // state a parsed line starts from.
    void setState(int progress, int rsyncPercent, bool simulate)
    {
        m_progress = progress;
        m_rsyncPercent = rsyncPercent;
        m_simulate = simulate;
    }
};

// Exposes the built command line of the dry-run task.
class OpenDryRunTask : public RsyncDryRunTask
{
public:
    QStringList arguments() const { return m_arguments; }
};

QStringList treeOf(const QString &root)
{
    QStringList entries;
    // Unlike the removal test's listing, QDir::System is not included here.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString entry = path.mid(root.size());
        QFile file(path);
        // Each file's content is appended after " = ", so a comparison checks both the names and
        // what was copied.
        if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly))
            entry += QStringLiteral(" = ") + QString::fromUtf8(file.readAll());
        entries.append(entry);
    }
    entries.sort();
    return entries;
}

void makeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // "<missing>" compares unequal to any content a test expects, so an absent file fails the
    // comparison instead of reading as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

ino_t inodeOf(const QString &path)
{
    struct stat status = {};
    // Returns 0 when stat fails.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// Runs a task to its end with the owner's loop running.
bool runToEnd(QThread &task)
{
    // The spy is connected before start() so the finished signal cannot be missed.
    QSignalSpy finished(&task, &QThread::finished);
    task.start();
    // True only if finished arrives within 60 s and the thread then joins within 10 s.
    return finished.wait(60000) && task.wait(10000);
}

// A stand-in for rsync that prints @p output, works for @p seconds, then
// exits with @p code or, with code -1, works until it is killed.
void addRsync(const FakeTools &tools, const QByteArray &output, int code, int seconds = 0)
{
    // Truncate replaces any rsync script written earlier in the same directory.
    const QString path = tools.binDir() + QStringLiteral("/rsync");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // output becomes printf's format inside single quotes. Callers therefore write "\\n" to get a
    // newline and must not use a single quote.
    file.write("#!/bin/sh\nprintf '" + output + "'\n"
               + (seconds > 0 ? "sleep " + QByteArray::number(seconds) + "\n" : QByteArray())
               + (code < 0 ? QByteArray("exec sleep 60\n") : "exit " + QByteArray::number(code) + "\n"));
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// The first three arguments of every command line these tests compare.
const QStringList CopyOptions = {"-a", "--info=progress2", "--stats"};

} // namespace

class TestRsyncTask : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void backupCopiesAndWritesItsListsBesideTheDestination();
    void backupWithALinkDestinationSharesUnchangedFiles();
    void restoreLogsAndReadsListsInTheParentOfItsDirectory();
    void copyIsADryRunUntilTurnedOff();
    void incompleteCommandLinesAreRefused_data();
    void incompleteCommandLinesAreRefused();
    void listFilesAreNeverWrittenThroughALink();
    void progressOfAPart_data();
    void progressOfAPart();
    void errorLinesOfABatchAreGathered();
    void progressLinesAreReadWhateverTheUsersLanguage();
    void checkProgressText_data();
    void checkProgressText();
    void vanishedFilesCountAsSuccessWhileTheCheckPathExists_data();
    void vanishedFilesCountAsSuccessWhileTheCheckPathExists();
    void vanishedCheckPathStopsTheCopy();
    void systemCloneWithoutACheckPathRunsToItsEnd();
    void updateGrubRunsOnceAfterASystemBackup();
    void failingUpdateGrubIsAnError();
    void dryRunAnswersTheRequiredSpace_data();
    void dryRunAnswersTheRequiredSpace();
    void dryRunCleansUpOnlyItsLocalhostDirectory_data();
    void dryRunCleansUpOnlyItsLocalhostDirectory();

private:
    QTemporaryDir *m_dir = nullptr;
    // Filled by init() with etc/hosts, a notes file under home and skip/cache.bin, so exclude and
    // file lists have something to leave out.
    QString m_src;
};

void TestRsyncTask::init()
{
    m_dir = new QTemporaryDir;
    m_src = m_dir->filePath(QStringLiteral("src"));
    makeFile(m_src + "/etc/hosts", "127.0.0.1 localhost\n");
    makeFile(m_src + "/home/alice/notes.txt", "notes");
    makeFile(m_src + "/skip/cache.bin", "cache");
}

void TestRsyncTask::cleanup()
{
    delete m_dir;
}

void TestRsyncTask::backupCopiesAndWritesItsListsBesideTheDestination()
{
    const QString p = m_dir->filePath(QStringLiteral("backup/snap1"));
    const QString dest = p + QStringLiteral("/localhost");
    QDir().mkpath(dest);
    RsyncTask task;
    task.setOptions(CopyOptions);
    task.setSrc(m_src + QLatin1Char('/'));
    task.setDest(dest);
    // "/skip" is excluded, so the copied tree below must lack it.
    task.setExcludeList({"/skip"});
    task.setDryRun(false);
    QSignalSpy progress(&task, &RsyncTask::progressChanged);
    QSignalSpy successes(&task, &RsyncTask::success);
    QVERIFY(task.buildArgumentsForBackup());
    QVERIFY(runToEnd(task));

    // A plain copy reports success with an empty JSON object, and its last progress report is 100
    // with 0 seconds remaining.
    QCOMPARE(successes.size(), 1);
    QCOMPARE(successes.first().first().toJsonObject(), QJsonObject());
    QCOMPARE(progress.last().first().toJsonObject(), (QJsonObject{{"progress", 100}, {"remainSecond", 0}}));
    QCOMPARE(treeOf(dest), (QStringList{"/etc", "/etc/hosts = 127.0.0.1 localhost\n", "/home", "/home/alice",
                                        "/home/alice/notes.txt = notes"}));
    // The lists and the log go into p, the parent of the "localhost" destination. A file list that
    // was never set leaves no fileFrom.list behind.
    QCOMPARE(readFile(p + "/exclude.list"), QByteArray("/skip\n"));
    QVERIFY(!QFileInfo::exists(p + "/fileFrom.list"));
    QVERIFY(QFileInfo(p + "/rsync.log").size() > 0);
}

void TestRsyncTask::backupWithALinkDestinationSharesUnchangedFiles()
{
    const QString first = m_dir->filePath(QStringLiteral("backup/snap1/localhost"));
    const QString second = m_dir->filePath(QStringLiteral("backup/snap2/localhost"));
    for (const QString &dest : {first, second}) {
        QDir().mkpath(dest);
        OpenRsyncTask task;
        task.setOptions(CopyOptions);
        task.setSrc(m_src + QLatin1Char('/'));
        task.setDest(dest);
        // Only etc/hosts and home are listed, so skip is never copied even without an exclude
        // entry.
        task.setFileFromList({"etc/hosts", "home"});
        task.setDryRun(false);
        if (dest == second)
            task.setLinkDest(first);
        QVERIFY(task.buildArgumentsForBackup());
        const QString p = QFileInfo(dest).path();
        QStringList expected = CopyOptions;
        // Expected order: options, log file, --files-from, --exclude-from, the optional
        // --link-dest, then the source with its trailing slash and the destination. --exclude-from
        // appears even though no exclude list was set.
        expected << "--log-file=" + p + "/rsync.log" << "--files-from" << p + "/fileFrom.list"
                 << "--exclude-from=" + p + "/exclude.list";
        if (dest == second)
            expected << "--link-dest=" + first;
        expected << m_src + "/" << dest;
        QCOMPARE(task.arguments(), expected);
        QVERIFY(runToEnd(task));
    }
    QCOMPARE(treeOf(second), treeOf(first));
    QVERIFY(!QFileInfo::exists(second + "/skip"));
    // An equal inode shows that the unchanged file was hard-linked from the first snapshot, not
    // copied again.
    QCOMPARE(inodeOf(second + "/etc/hosts"), inodeOf(first + "/etc/hosts"));
}

void TestRsyncTask::restoreLogsAndReadsListsInTheParentOfItsDirectory()
{
    // The backup left its lists in the parent of the directory restored from.
    const QString backup = m_dir->filePath(QStringLiteral("backup/snap1/localhost"));
    QDir().mkpath(backup);
    // cp -a puts a full copy of the source into the snapshot, skip included.
    QVERIFY(QProcess::execute(QStringLiteral("cp"), {"-a", m_src + "/.", backup}) == 0);
    // The only exclude entry is "/home", so the restored tree below keeps skip and lacks home.
    makeFile(m_dir->filePath(QStringLiteral("backup/snap1/exclude.list")), "/home\n");
    const QString target = m_dir->filePath(QStringLiteral("restored"));
    QDir().mkpath(target);

    OpenRsyncTask task;
    task.setOptions(CopyOptions);
    task.setSrc(backup + QLatin1Char('/'));
    task.setDest(target);
    task.setDryRun(false);
    // The lists are read from the parent of the directory given here, the same place a backup
    // writes them.
    QVERIFY(task.buildArgumentsForRestore(backup));
    const QString q = m_dir->filePath(QStringLiteral("backup/snap1"));
    const QStringList arguments = task.arguments();
    QCOMPARE(arguments.mid(0, 3), CopyOptions);
    // The fourth argument is a log file whose name begins "rsync_", placed in the snapshot's
    // parent. Its full name is not fixed, so only the prefix is checked. No --files-from appears.
    QVERIFY(arguments.at(3).startsWith("--log-file=" + q + "/rsync_"));
    QCOMPARE(arguments.mid(4), (QStringList{"--exclude-from=" + q + "/exclude.list", backup + "/", target}));
    QVERIFY(runToEnd(task));

    QCOMPARE(treeOf(target), (QStringList{"/etc", "/etc/hosts = 127.0.0.1 localhost\n", "/skip",
                                          "/skip/cache.bin = cache"}));
    const QStringList logs = QDir(q).entryList({"rsync_*.log"}, QDir::Files);
    QCOMPARE(logs.size(), 1);
    // Nothing named "rsync_*" may be written inside the directory restored from.
    QVERIFY(QDir(backup).entryList({"rsync_*"}).isEmpty());
}

void TestRsyncTask::copyIsADryRunUntilTurnedOff()
{
    const QString dest = m_dir->filePath(QStringLiteral("backup/dry/localhost"));
    QDir().mkpath(dest);
    OpenRsyncTask task;
    task.setOptions(CopyOptions);
    task.setSrc(m_src + QLatin1Char('/'));
    task.setDest(dest);
    QVERIFY(task.buildArgumentsForBackup());
    // Without setDryRun(false), "--dry-run" comes right after the options and the destination
    // stays empty.
    QCOMPARE(task.arguments().at(CopyOptions.size()), QStringLiteral("--dry-run"));
    QVERIFY(runToEnd(task));
    QVERIFY(treeOf(dest).isEmpty());
}

void TestRsyncTask::incompleteCommandLinesAreRefused_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("dest");
    QTest::addColumn<QString>("log");
    QTest::addColumn<bool>("restoreRefused");

    // The log message expected for every operand that is not an absolute local path.
    const QString operands = QStringLiteral("must be absolute paths");
    // "@" stands for the temporary tree. "restoreRefused" tells whether the restore command line
    // is checked as well.
    QTest::newRow("no options") << QStringList() << "@/src/" << "@/out/localhost" << "" << true;
    QTest::newRow("no source") << CopyOptions << "" << "@/out/localhost" << "" << true;
    QTest::newRow("no destination") << CopyOptions << "@/src/" << "" << "" << true;
    // Here the backup fails while writing exclude.list into a parent that does not exist, and the
    // restore is not checked.
    QTest::newRow("destination without parent") << CopyOptions << "@/src/" << "@/none/deeper/localhost"
                                                << "exclude.list directory error" << false;
    // "-e sh" would be read by rsync as an option, and the "host:" forms as remote paths; all of
    // these are refused.
    QTest::newRow("source read as an option") << CopyOptions << "-e sh" << "@/out/localhost" << operands << true;
    QTest::newRow("remote source") << CopyOptions << "host:/etc" << "@/out/localhost" << operands << true;
    QTest::newRow("remote destination") << CopyOptions << "@/src/" << "backup.example:/srv" << operands << true;
    QTest::newRow("relative destination") << CopyOptions << "@/src/" << "out/localhost" << operands << true;
}

void TestRsyncTask::incompleteCommandLinesAreRefused()
{
    QFETCH(QStringList, options);
    QFETCH(QString, src);
    QFETCH(QString, dest);
    QFETCH(QString, log);
    QFETCH(bool, restoreRefused);
    QDir().mkpath(m_dir->filePath(QStringLiteral("out")));
    OpenRsyncTask task;
    task.setOptions(options);
    task.setSrc(src.replace(QLatin1Char('@'), m_dir->path()));
    task.setDest(dest.replace(QLatin1Char('@'), m_dir->path()));
    if (!log.isEmpty())
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QRegularExpression::escape(log)));
    QVERIFY(!task.buildArgumentsForBackup());
    if (restoreRefused) {
        if (!log.isEmpty())
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QRegularExpression::escape(log)));
        QVERIFY(!task.buildArgumentsForRestore(m_dir->filePath(QStringLiteral("out/snap"))));
        // A refused restore leaves the command line empty.
        QVERIFY(task.arguments().isEmpty());
    }
    // A refused command line leaves no exclude.list at the top of the temporary tree.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("exclude.list"))));
}

void TestRsyncTask::listFilesAreNeverWrittenThroughALink()
{
    const QString p = m_dir->filePath(QStringLiteral("backup/snap1"));
    QDir().mkpath(p + "/localhost");
    const QString victim = m_dir->filePath(QStringLiteral("victim.txt"));
    makeFile(victim, "keep me");

    for (const QString &list : {QStringLiteral("exclude.list"), QStringLiteral("fileFrom.list")}) {
        // Each round puts a link to victim.txt where one list file belongs. The link is removed at
        // the end of the round, so only one list name is a link at a time.
        QVERIFY(QFile::link(victim, p + QLatin1Char('/') + list));
        OpenRsyncTask task;
        task.setOptions(CopyOptions);
        task.setSrc(m_src + QLatin1Char('/'));
        task.setDest(p + "/localhost");
        task.setExcludeList({"/skip"});
        task.setFileFromList({"etc"});
        // Both the "symbolic link" message and "create <list> failed" must be logged, and the
        // victim's content must stay "keep me".
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("symbolic link")));
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(QStringLiteral("create %1 failed").arg(list)));
        QVERIFY(!task.buildArgumentsForBackup());
        QCOMPARE(readFile(victim), QByteArray("keep me"));
        QVERIFY(QFile::remove(p + QLatin1Char('/') + list));
    }
}

void TestRsyncTask::progressOfAPart_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("opType");
    QTest::addColumn<int>("progressBefore");
    QTest::addColumn<int>("rsyncPercentBefore");
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("rsyncPercent");
    QTest::addColumn<bool>("simulating");
    QTest::addColumn<int>("reports");

    // Worked example: to-chk=40/80 with 45% and bytes moved lifts progress from 20 to 45 and
    // reports once.
    QTest::newRow("to-chk at 45 percent") << "  1,234,567  45%  10.00MB/s  0:00:01 (xfr#3, to-chk=40/80)"
                                          << 3 << 20 << 0 << 45 << 45 << false << 1;
    // Progress never goes down: at 60, a 45% line records rsyncPercent 45 but leaves progress at
    // 60 and reports nothing.
    QTest::newRow("below the progress") << "  1,234,567  45%  10.00MB/s  0:00:01 (xfr#3, to-chk=40/80)"
                                        << 3 << 60 << 0 << 60 << 45 << false << 0;
    // With 0 bytes the percent is ignored and simulating stays true. An ir-chk line without a '%'
    // sign is ignored the same way.
    QTest::newRow("no bytes yet") << "          0  45%  0.00kB/s  0:00:00 (xfr#0, to-chk=80/80)"
                                  << 3 << 20 << 0 << 20 << 0 << true << 0;
    QTest::newRow("ir-chk with percent") << "  2,000  12%  1.00MB/s  0:00:01 (xfr#1, ir-chk=1000/1200)"
                                         << 3 << 5 << 0 << 12 << 12 << false << 1;
    QTest::newRow("ir-chk without percent") << "  2,000  12  1.00MB/s  0:00:01 (xfr#1, ir-chk=1000/1200)"
                                            << 3 << 5 << 0 << 5 << 0 << true << 0;
    // A 100% line records rsyncPercent 100 but leaves progress at 30 without a report.
    QTest::newRow("finished at 100") << "     10,000,000 100%  132.02MB/s    0:00:00 (xfr#50, to-chk=0/51)"
                                     << 3 << 30 << 0 << 30 << 100 << false << 0;
    QTest::newRow("captured, 2 percent") << "        200,000   2%   14.50MB/s    0:00:00 (xfr#1, to-chk=49/51)"
                                         << 3 << 1 << 0 << 2 << 2 << false << 1;
    QTest::newRow("captured start line") << "         32,768   0%    0.00kB/s    0:00:00  "
                                         << 3 << 1 << 0 << 1 << 0 << true << 0;
    // For op type 3 the "Number of files" summary sets progress to 99 and reports once. For op
    // type 0 it leaves progress and the simulate flag unchanged.
    QTest::newRow("summary of a copy") << "Number of files: 51 (reg: 50, dir: 1)" << 3 << 30 << 40 << 99 << 40
                                       << true << 1;
    QTest::newRow("summary of a system backup, early") << "Number of files: 51 (reg: 50, dir: 1)" << 0 << 30
                                                       << 40 << 30 << 40 << true << 0;
    QTest::newRow("summary of a system backup, late") << "Number of files: 51 (reg: 50, dir: 1)" << 0 << 60
                                                      << 60 << 60 << 60 << false << 0;
}

void TestRsyncTask::progressOfAPart()
{
    QFETCH(QString, part);
    QFETCH(int, opType);
    QFETCH(int, progressBefore);
    QFETCH(int, rsyncPercentBefore);
    OpenRsyncTask task;
    task.setOpType(opType);
    // The simulate flag starts true when rsync's earlier percent is below 50, and false from 50
    // up.
    task.setState(progressBefore, rsyncPercentBefore, rsyncPercentBefore == 0 || rsyncPercentBefore < 50);
    if (rsyncPercentBefore >= 50)
        task.setState(progressBefore, rsyncPercentBefore, false);
    QSignalSpy reports(&task, &RsyncTask::progressChanged);
    task.parseProgressPart(part);
    QTEST(task.progress(), "progress");
    QTEST(task.rsyncPercent(), "rsyncPercent");
    QTEST(task.simulating(), "simulating");
    QTEST(int(reports.size()), "reports");
    // None of these lines may be gathered as an error.
    QVERIFY(task.errMsg().isEmpty());
}

void TestRsyncTask::errorLinesOfABatchAreGathered()
{
    OpenRsyncTask task;
    task.parseProgressPart(QStringLiteral("rsync: [sender] link_stat \"/x\" failed: No such file"));
    task.parseProgressPart(QStringLiteral("rsync: opendir \"/y\" is fine"));
    task.parseProgressPart(QStringLiteral("rsync error: some files could not be transferred (code 23)"));
    // The "rsync:" line that reports no failure is left out. Each gathered line ends with a
    // newline.
    QCOMPARE(task.errMsg(), QStringLiteral("rsync: [sender] link_stat \"/x\" failed: No such file\n"
                                           "rsync error: some files could not be transferred (code 23)\n"));
}

void TestRsyncTask::progressLinesAreReadWhateverTheUsersLanguage()
{
    // rsync groups digits as the user's language does ("3.000.000" on a
    // German desktop) unless it runs with LC_ALL=C.
    FakeTools tools;
    // The fake answers with either form. The first progress report must be 50 whichever form
    // arrives.
    tools.addTranslated(QStringLiteral("rsync"), QStringLiteral("*"),
                        "\r      3,000,000  50%   27.74MB/s    0:00:01 (xfr#1, to-chk=1/2)\n",
                        "\r      3.000.000  50%   27,74MB/s    0:00:01 (xfr#1, to-chk=1/2)\n");
    const QString dest = m_dir->filePath(QStringLiteral("backup/snap1/localhost"));
    QDir().mkpath(dest);
    RsyncTask task(true);
    task.setOptions(CopyOptions);
    task.setSrc(m_src + QLatin1Char('/'));
    task.setDest(dest);
    task.setDryRun(false);
    QSignalSpy progress(&task, &RsyncTask::progressChanged);
    QVERIFY(task.buildArgumentsForBackup());
    QVERIFY(runToEnd(task));
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.first().first().toJsonObject().value("progress").toInt(), 50);
}

void TestRsyncTask::checkProgressText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("percent");

    // Worked example: to-chk=50/200 gives (200 − 50) × 100 / 200 = 75. 0/51 gives 100, a line
    // without '=' or '/' gives −1, and a zero total gives 0.
    QTest::newRow("to-chk") << "to-chk=50/200)" << 75;
    QTest::newRow("all done") << "to-chk=0/51)" << 100;
    QTest::newRow("no equals sign") << "to-chk 50/200)" << -1;
    QTest::newRow("no slash") << "to-chk=50)" << -1;
    QTest::newRow("zero total") << "to-chk=0/0)" << 0;
}

void TestRsyncTask::checkProgressText()
{
    QFETCH(QString, text);
    QTEST(RsyncTask::parseCheckProgress(text), "percent");
}

void TestRsyncTask::vanishedFilesCountAsSuccessWhileTheCheckPathExists_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("checkPath"); // "@" stands for the temporary tree
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QString>("errMsg");

    // Codes 23 and 24 count as success only while the check path exists as a directory. A missing
    // path, an empty path or a plain file turns them into an error naming the path.
    QTest::newRow("23 with the directory") << 23 << "@" << true << "";
    QTest::newRow("24 with the directory") << 24 << "@" << true << "";
    QTest::newRow("24 without the directory") << 24 << "@/gone" << false << "path not exit: @/gone";
    QTest::newRow("24 without a check path") << 24 << "" << false << "path not exit: ";
    QTest::newRow("24 naming a file") << 24 << "@/src/etc/hosts" << false << "path not exit: @/src/etc/hosts";
    // Any other code is an error whose errMsg is rsync's error output and whose JSON carries the
    // code.
    QTest::newRow("other failure") << 12 << "@" << false << "rsync error: protocol data stream (code 12)\n";
}

void TestRsyncTask::vanishedFilesCountAsSuccessWhileTheCheckPathExists()
{
    QFETCH(int, code);
    QFETCH(QString, checkPath);
    QFETCH(bool, succeeds);
    QFETCH(QString, errMsg);
    checkPath.replace(QLatin1Char('@'), m_dir->path());
    errMsg.replace(QLatin1Char('@'), m_dir->path());
    FakeTools tools;
    // "\\n" reaches the script as backslash-n, which printf turns into a newline.
    addRsync(tools, code == 12 ? "rsync error: protocol data stream (code 12)\\n" : "file has vanished\\n", code);

    RsyncTask task;
    task.setCheckPath(checkPath);
    QSignalSpy successes(&task, &RsyncTask::success);
    QSignalSpy errors(&task, &RsyncTask::error);
    QSignalSpy progress(&task, &RsyncTask::progressChanged);
    // Rows with codes 23 and 24 log the vanished warning.
    if (code != 12)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^rsync file has vanished")));
    if (!succeeds) {
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^AsyncTask::run, errCode")));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^\"exec rsync failed")));
    }
    QVERIFY(runToEnd(task));
    QCoreApplication::processEvents();
    QCOMPARE(successes.size(), succeeds ? 1 : 0);
    QCOMPARE(errors.size(), succeeds ? 0 : 1);
    if (succeeds) {
        QCOMPARE(progress.last().first().toJsonObject(), (QJsonObject{{"progress", 100}, {"remainSecond", 0}}));
    } else {
        QCOMPARE(errors.first().first().toJsonObject(),
                 (QJsonObject{{"progress", 0}, {"remainSecond", 0}, {"errMsg", errMsg}, {"errCode", code}}));
    }
}

void TestRsyncTask::vanishedCheckPathStopsTheCopy()
{
    FakeTools tools;
    // The fake rsync prints one line and then sleeps until it is killed, so only the task can end
    // this run.
    addRsync(tools, "sending incremental file list\\n", -1);
    const QString stick = m_dir->filePath(QStringLiteral("stick"));
    QDir().mkpath(stick);

    RsyncTask task;
    task.setOpType(10);
    task.setCheckPath(stick);
    QSignalSpy errors(&task, &RsyncTask::error);
    QSignalSpy progress(&task, &RsyncTask::progressChanged);
    QSignalSpy finished(&task, &QThread::finished);
    task.start();
    QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty(), 10000);
    // The first report, 1, comes while rsync is still running.
    QCOMPARE(progress.first().first().toJsonObject().value("progress").toInt(), 1);

    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("path not exit, progress: ")));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^AsyncTask::run, errCode")));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^\"exec rsync failed")));
    // Removing the watched directory makes the task stop rsync and report an error that begins
    // "path not exit, progress: ".
    QVERIFY(QDir(stick).removeRecursively());
    QVERIFY(finished.wait(10000));
    QVERIFY(task.wait(5000));
    QCoreApplication::processEvents();
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().first().toJsonObject().value("errMsg").toString().startsWith("path not exit, progress: "));
    // The tick stops with the task.
    const int reports = progress.size();
    // No progress report may arrive after the task has ended.
    QTest::qWait(1500);
    QCOMPARE(progress.size(), reports);
}

void TestRsyncTask::systemCloneWithoutACheckPathRunsToItsEnd()
{
    // rsync works through more than one tick before it ends.
    FakeTools tools;
    // rsync sleeps 2 s before exiting 0, so more than one progress report is sent before the end.
    addRsync(tools, "sending incremental file list\\n", 0, 2);

    RsyncTask task;
    task.setOpType(10);
    QSignalSpy errors(&task, &RsyncTask::error);
    QSignalSpy successes(&task, &RsyncTask::success);
    QSignalSpy progress(&task, &RsyncTask::progressChanged);
    QVERIFY(runToEnd(task));
    QCoreApplication::processEvents();
    QCOMPARE(errors.size(), 0);
    QCOMPARE(successes.size(), 1);
    // The ticks went on while rsync worked, up to the end's 100.
    QVERIFY(progress.size() >= 2);
    QCOMPARE(progress.first().first().toJsonObject().value("progress").toInt(), 1);
    QCOMPARE(progress.last().first().toJsonObject().value("progress").toInt(), 100);
}

void TestRsyncTask::updateGrubRunsOnceAfterASystemBackup()
{
    FakeTools tools;
    tools.add(QStringLiteral("update-grub"), QStringLiteral("*"), "Generating grub configuration file ...\n");
    RsyncTask other;
    other.setOpType(3);
    // Op type 3 must not call update-grub at all.
    other.updateGrub();
    QCOMPARE(tools.calls(QStringLiteral("update-grub")).size(), 0);

    RsyncTask task;
    task.setOpType(0);
    QSignalSpy progress(&task, &RsyncTask::progressChanged);
    task.updateGrub();
    task.updateGrub();
    // A second updateGrub() on the same task does not run the tool again. The one call has no
    // arguments and yields a single report of 100.
    QCOMPARE(tools.calls(QStringLiteral("update-grub")), QList<QStringList>{QStringList()});
    QCOMPARE(progress.size(), 1);
    QCOMPARE(progress.first().first().toJsonObject(), (QJsonObject{{"progress", 100}, {"remainSecond", 0}}));
}

void TestRsyncTask::failingUpdateGrubIsAnError()
{
    FakeTools tools;
    // update-grub exits with 1 and writes to stderr.
    tools.add(QStringLiteral("update-grub"), QStringLiteral("*"), {}, 1, "grub-mkconfig: no space\n");
    RsyncTask task;
    task.setOpType(0);
    QSignalSpy errors(&task, &RsyncTask::error);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^updateGrub task failed")));
    task.updateGrub();
    QCOMPARE(errors.size(), 1);
    // The error's errMsg is "update grub failed: " followed by the tool's stderr, and the object
    // carries no errCode.
    QCOMPARE(errors.first().first().toJsonObject(),
             (QJsonObject{{"progress", 0}, {"remainSecond", 0},
                          {"errMsg", "update grub failed: grub-mkconfig: no space\n"}}));
}

void TestRsyncTask::dryRunAnswersTheRequiredSpace_data()
{
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<QByteArray>("available");
    QTest::addColumn<QJsonObject>("space");

    // hasSpace is true when the available bytes equal requiredBytes and false one byte below. All
    // sizes are sent as strings.
    QTest::newRow("just enough") << "uuid-root" << QByteArray("314573800")
                                 << QJsonObject{{"hasSpace", true}, {"requiredBytes", "314573800"},
                                                {"availableBytes", "314573800"}, {"totalSizeBytes", "1000"}};
    QTest::newRow("one byte short") << "uuid-root" << QByteArray("314573799")
                                    << QJsonObject{{"hasSpace", false}, {"requiredBytes", "314573800"},
                                                   {"availableBytes", "314573799"}, {"totalSizeBytes", "1000"}};
    // A UUID the device list does not know reports 0 bytes available.
    QTest::newRow("unknown partition") << "uuid-none" << QByteArray("999999999999")
                                       << QJsonObject{{"hasSpace", false}, {"requiredBytes", "314573800"},
                                                      {"availableBytes", "0"}, {"totalSizeBytes", "1000"}};
}

void TestRsyncTask::dryRunAnswersTheRequiredSpace()
{
    QFETCH(QString, uuid);
    QFETCH(QByteArray, available);
    DeviceFixtures::Scene scene(DeviceFixtures::plainDisk());
    scene.tools.add(QStringLiteral("df"), QStringLiteral("-T -B1"),
                    "Filesystem Type 1B-blocks Used Available Use% Mounted on\n"
                    "/dev/sda2 ext4 1000000000000 100 " + available + " 1% /\n");
    // The device list is read after df's answer is in place, so the available bytes come from that
    // answer.
    Device::getDeviceInfoList();
    // rsync groups digits as the user's language does unless it runs with
    // LC_ALL=C.
    scene.tools.addTranslated(
        QStringLiteral("rsync"), QStringLiteral("*"),
        "Number of files: 3\nTotal file size: 1,000 bytes\nTotal transferred file size: 1,000 bytes\n",
        "Number of files: 3\nTotal file size: 1.000 bytes\nTotal transferred file size: 1.000 bytes\n");
    const QString dest = m_dir->filePath(QStringLiteral("dry/localhost"));
    QDir().mkpath(dest);

    RsyncDryRunTask task;
    task.setOptions(CopyOptions);
    task.setSrc(m_src + QLatin1Char('/'));
    task.setDest(dest);
    task.setDestUUID(uuid);
    QSignalSpy space(&task, &RsyncDryRunTask::spaceChanged);
    QSignalSpy successes(&task, &RsyncTask::success);
    QVERIFY(task.buildArgumentsForBackup());
    QVERIFY(runToEnd(task));
    // The dry run sends exactly one space answer. totalSizeBytes arrives as "1000" in either
    // output form, without grouping.
    QCOMPARE(space.size(), 1);
    QTEST(space.first().first().toJsonObject(), "space");
    // The dry run reports through spaceChanged only and emits no success.
    QCOMPARE(successes.size(), 0);
}

void TestRsyncTask::dryRunCleansUpOnlyItsLocalhostDirectory_data()
{
    QTest::addColumn<QString>("dest");
    QTest::addColumn<bool>("removed");

    // Only a destination whose last part is exactly "localhost" has its parent removed after the
    // dry run, its own files included. The other rows log "nothing is cleaned up" and keep their
    // files.
    QTest::newRow("localhost leaf") << "job/localhost" << true;
    QTest::newRow("another leaf") << "Documents/alice" << false;
    QTest::newRow("localhost in a longer name") << "job/mylocalhost" << false;
}

void TestRsyncTask::dryRunCleansUpOnlyItsLocalhostDirectory()
{
    QFETCH(QString, dest);
    QFETCH(bool, removed);
    const QString destination = m_dir->filePath(dest);
    QDir().mkpath(destination);
    makeFile(destination + "/kept.txt", "mine");
    const QString parent = QFileInfo(destination).path();

    OpenDryRunTask task;
    task.setOptions(CopyOptions);
    task.setSrc(m_src + QLatin1Char('/'));
    task.setDest(destination);
    task.setDestUUID(QStringLiteral("uuid-none"));
    QVERIFY(task.buildArgumentsForBackup());
    QVERIFY(task.arguments().contains(QStringLiteral("--dry-run")));
    if (!removed)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("nothing is cleaned up")));
    QVERIFY(runToEnd(task));
    QCOMPARE(!QFileInfo::exists(parent), removed);
    if (!removed)
        QCOMPARE(readFile(destination + "/kept.txt"), QByteArray("mine"));
    // The source is never touched by the clean-up.
    QVERIFY(QFileInfo::exists(m_src + "/etc/hosts"));
}

QTEST_GUILESS_MAIN(TestRsyncTask)
#include "tst_rsynctask.moc"
