// The squashfs task packs and unpacks real trees with mksquashfs and
// unsquashfs, reads their progress bars, and stops a pack whose watched
// source has gone.

#include "faketools.h"
#include "process.h"
#include "squashfstask.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every entry below @p root with its kind and content.
QStringList treeOf(const QString &root)
{
    // Each entry is the path relative to the root, with the link target or the hex content
    // appended, so two trees under different roots compare equal when their shapes and bytes
    // match.
    QStringList entries;
    // Hidden and System widen the listing past plain files and folders, so dotfiles and special
    // entries also take part in the comparison; Subdirectories makes it recurse.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // Strips the root prefix: root "/tmp/a/src" and path "/tmp/a/src/etc/hosts" give
        // "/etc/hosts".
        QString entry = path.mid(root.size());
        if (info.isSymLink()) {
            // symLinkTarget() is absolute, so the root is cut here too; the link "etc/hosts"
            // inside src yields "/hosts-link -> /etc/hosts" in both the source tree and the
            // unpacked one.
            entry += QStringLiteral(" -> ") + info.symLinkTarget().mid(root.size());
        } else if (info.isFile()) {
            QFile file(path);
            // A file that cannot be opened is listed by path alone, without a content suffix.
            if (file.open(QIODevice::ReadOnly))
                entry += QStringLiteral(" = ") + QString::fromLatin1(file.readAll().toHex());
        }
        entries.append(entry);
    }
    // Sorting removes any dependence on the order in which the directory iterator walks the
    // entries.
    entries.sort();
    return entries;
}

void makeFile(const QString &path, const QByteArray &content)
{
    // Parent folders are created first, so deep paths like "home/alice/notes.txt" can be written
    // in one call.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failing QVERIFY here only returns from this helper; the calling test keeps running and
    // fails later on its own checks.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Runs the task to its end; the signals it gave, in order.
struct Run
{
    // The spies attach before the caller starts the task, so no signal emitted early is lost.
    explicit Run(SquashfsTask &task)
        : progress(&task, &SquashfsTask::progressChanged)
        , successes(&task, &SquashfsTask::success)
        , errors(&task, &SquashfsTask::error)
        , finished(&task, &SquashfsTask::taskFinished)
        , m_task(task)
    {
    }
    bool wait()
    {
        // Skips the 60 s wait when taskFinished has already arrived; the result is true only when
        // that signal came and m_task.wait(10000) also succeeds.
        return (!finished.isEmpty() || finished.wait(60000)) && m_task.wait(10000);
    }
    QSignalSpy progress;
    QSignalSpy successes;
    QSignalSpy errors;
    QSignalSpy finished;

private:
    // Held by reference, so each Run is declared after its task and must not outlive it.
    SquashfsTask &m_task;
};

// A stand-in that shows a progress bar and then works until it is killed.
void addSlowTool(const FakeTools &tools, const QString &name)
{
    const QString path = tools.binDir() + QLatin1Char('/') + name;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The doubled percent prints a literal "%", giving one bar with 10% and no newline; exec makes
    // sleep take over the shell's process, so killing it ends the work at once.
    file.write("#!/bin/sh\nprintf '[==     ] 3/30  10%%'\nexec sleep 60\n");
    file.close();
    // Owner execute permission is needed for the script to be run as a tool.
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

} // namespace

class TestSquashfsTask : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void progressOfAReading_data();
    void progressOfAReading();
    void packThenUnpackGivesTheSameTree();
    void packingTwiceReplacesTheImage();
    void vanishedSourceStopsThePack();
    void processorsLeaveOneFree_data();
    void processorsLeaveOneFree();
    void nothingStartsWithoutItsInput_data();
    void nothingStartsWithoutItsInput();
    void runningTaskRefusesASecondStart();

private:
    // One temporary directory serves every case; the files the cases create go away with it.
    QTemporaryDir m_dir;
};

void TestSquashfsTask::initTestCase()
{
    const QString src = m_dir.filePath(QStringLiteral("src"));
    // The source tree holds a small text file, a large file, an empty file, an empty folder and a
    // relative symlink, so a round trip has to keep each of these kinds.
    makeFile(src + "/etc/hosts", "127.0.0.1 localhost\n");
    makeFile(src + "/home/alice/notes.txt", QByteArray(70000, 'n'));
    makeFile(src + "/empty", {});
    QDir().mkpath(src + "/var/empty-dir");
    // The target is relative, so the link resolves inside whichever tree contains it, including
    // the unpacked copy.
    QVERIFY(QFile::link(QStringLiteral("etc/hosts"), src + "/hosts-link"));
}

void TestSquashfsTask::progressOfAReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("progress");

    QTest::newRow("one bar") << "[=======    ] 12/30 42%" << 5 << 42;
    // When several bars arrive in one reading, the last one wins: 10, then 40, then 43 gives 43.
    QTest::newRow("several bars") << "\r[==   ] 3/30 10%\r[=====   ] 12/30 40%\r[======  ] 13/30 43%" << 5 << 43;
    QTest::newRow("bar after a newline and tabs") << "Creating 4.0 filesystem\n\t[====|] 30/30 100%\n" << 5 << 100;
    // Text with no bracket leaves the current value unchanged, as does empty text, while a bar
    // with no number before the percent sign gives 0.
    QTest::newRow("no bracket") << "Parallel mksquashfs: Using 7 processors\n" << 37 << 37;
    QTest::newRow("bare percent") << "[====] 12/30 %" << 37 << 0;
    QTest::newRow("no number") << "[====] done" << 37 << 0;
    QTest::newRow("empty") << "" << 37 << 37;
}

void TestSquashfsTask::progressOfAReading()
{
    QFETCH(QString, text);
    QFETCH(int, current);
    QTEST(SquashfsTask::parseProgress(text, current), "progress");
}

void TestSquashfsTask::packThenUnpackGivesTheSameTree()
{
    const QString src = m_dir.filePath(QStringLiteral("src"));
    const QString image = m_dir.filePath(QStringLiteral("images/deep/one.sqfs"));
    const QString out = m_dir.filePath(QStringLiteral("out/tree"));

    SquashfsTask pack;
    // The watched source path exists for the whole run, so the pack is not stopped.
    pack.setSrcPath(m_dir.path());
    Run packing(pack);
    QVERIFY(pack.makeSquashfs(src, image));
    QVERIFY(packing.wait());
    QCOMPARE(packing.errors.size(), 0);
    QCOMPARE(packing.successes.size(), 1);
    // A successful pack reports only progress 100, both in success and as its last progress
    // report.
    QCOMPARE(packing.successes.first().first().toJsonObject(), (QJsonObject{{"progress", 100}}));
    QCOMPARE(packing.progress.last().first().toJsonObject(), (QJsonObject{{"progress", 100}}));

    SquashfsTask unpack;
    Run unpacking(unpack);
    QVERIFY(unpack.extractSquashfs(image, out));
    QVERIFY(unpacking.wait());
    QCOMPARE(unpacking.successes.size(), 1);
    QCOMPARE(treeOf(out), treeOf(src));
}

void TestSquashfsTask::packingTwiceReplacesTheImage()
{
    const QString first = m_dir.filePath(QStringLiteral("first"));
    const QString second = m_dir.filePath(QStringLiteral("second"));
    makeFile(first + "/old.txt", "old");
    makeFile(second + "/new.txt", "new");
    const QString image = m_dir.filePath(QStringLiteral("twice.sqfs"));

    // A fresh task for each pack; the second writes to the same image path as the first.
    for (const QString &source : {first, second}) {
        SquashfsTask pack;
        Run packing(pack);
        QVERIFY(pack.makeSquashfs(source, image));
        QVERIFY(packing.wait());
        QCOMPARE(packing.successes.size(), 1);
    }
    SquashfsTask unpack;
    Run unpacking(unpack);
    const QString out = m_dir.filePath(QStringLiteral("twice-out"));
    QVERIFY(unpack.extractSquashfs(image, out));
    QVERIFY(unpacking.wait());
    // Only the second tree comes back, so the second pack replaced the image instead of adding to
    // it.
    QCOMPARE(treeOf(out), treeOf(second));
}

void TestSquashfsTask::vanishedSourceStopsThePack()
{
    FakeTools tools;
    addSlowTool(tools, QStringLiteral("mksquashfs"));
    const QString watched = m_dir.filePath(QStringLiteral("stick"));
    makeFile(watched + "/data.txt", "data");

    SquashfsTask pack;
    pack.setSrcPath(watched);
    Run packing(pack);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(pack.makeSquashfs(watched, m_dir.filePath(QStringLiteral("stick.sqfs"))));
    QTRY_VERIFY_WITH_TIMEOUT(!packing.progress.isEmpty(), 10000);
    QCOMPARE(packing.progress.first().first().toJsonObject(), (QJsonObject{{"progress", 10}}));

    QTest::ignoreMessage(QtCriticalMsg, qPrintable(QStringLiteral("\"src path not exit: %1\"").arg(watched)));
    QVERIFY(QDir(watched).removeRecursively());
    QVERIFY(packing.wait());
    QVERIFY(clock.elapsed() < 30000);
    QCOMPARE(packing.successes.size(), 0);
    QCOMPARE(packing.errors.size(), 1);
    const QJsonObject report = packing.errors.first().first().toJsonObject();
    // The error report still carries progress 100, and its message names the missing path.
    QCOMPARE(report.value(QStringLiteral("progress")).toInt(), 100);
    QVERIFY(report.value(QStringLiteral("errMsg")).toString().contains(watched));
    QCOMPARE(packing.finished.size(), 1);
}

void TestSquashfsTask::processorsLeaveOneFree_data()
{
    QTest::addColumn<QByteArray>("cpus");
    QTest::addColumn<QString>("processors");

    QTest::newRow("8 processors") << QByteArray("8") << "7";
    // With a single CPU the tools still get one processor, never zero.
    QTest::newRow("1 processor") << QByteArray("1") << "1";
}

void TestSquashfsTask::processorsLeaveOneFree()
{
    QFETCH(QByteArray, cpus);
    QFETCH(QString, processors);
    FakeTools tools;
    // On a Chinese desktop lscpu says "CPU:" unless it runs with LC_ALL=C.
    tools.addTranslated(QStringLiteral("lscpu"), QStringLiteral("*"), "Architecture: x86_64\nCPU(s): " + cpus + "\n",
                        "架构： x86_64\nCPU: " + cpus + "\n");
    tools.add(QStringLiteral("mksquashfs"), QStringLiteral("*"), {});
    tools.add(QStringLiteral("unsquashfs"), QStringLiteral("*"), {});
    const QString src = m_dir.filePath(QStringLiteral("src"));
    const QString image = m_dir.filePath(QStringLiteral("cpu/image.sqfs"));
    const QString out = m_dir.filePath(QStringLiteral("cpu/out"));

    // The count is kept for the process: each case asks a fresh one.
    QVERIFY(Process::spawnCmd(QStringLiteral(YRA_SQUASHFS_PROBE), {"pack", src, image}));
    QCOMPARE(tools.calls(QStringLiteral("mksquashfs")),
             (QList<QStringList>{{src, image, "-processors", processors, "-no-sparse", "-noappend"}}));
    // unpack refuses a missing input, so a placeholder image must exist before the second probe
    // runs.
    makeFile(image, "fake image");
    QVERIFY(Process::spawnCmd(QStringLiteral(YRA_SQUASHFS_PROBE), {"unpack", image, out}));
    QCOMPARE(tools.calls(QStringLiteral("unsquashfs")), (QList<QStringList>{{"-p", processors, "-d", out, image}}));
    // One lscpu call per probe process, matching a count that is cached once per process.
    QCOMPARE(tools.calls(QStringLiteral("lscpu")).size(), 2);
}

void TestSquashfsTask::nothingStartsWithoutItsInput_data()
{
    QTest::addColumn<bool>("pack");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");

    QTest::newRow("pack a missing source") << true << "missing" << "x/image.sqfs";
    QTest::newRow("pack below a file") << true << "src" << "src/etc/hosts/image.sqfs";
    QTest::newRow("unpack a missing image") << false << "missing.sqfs" << "x/out";
    QTest::newRow("unpack a directory") << false << "src" << "x/out";
    QTest::newRow("unpack below a file") << false << "src/etc/hosts" << "src/empty/deeper/out";
}

void TestSquashfsTask::nothingStartsWithoutItsInput()
{
    QFETCH(bool, pack);
    QFETCH(QString, input);
    QFETCH(QString, output);
    SquashfsTask task;
    QSignalSpy finished(&task, &SquashfsTask::taskFinished);
    // Each refused start logs an info message ending in "not exists".
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^SquashfsTask .*not exists")));
    const bool started = pack ? task.makeSquashfs(m_dir.filePath(input), m_dir.filePath(output))
                              : task.extractSquashfs(m_dir.filePath(input), m_dir.filePath(output));
    QVERIFY(!started);
    QVERIFY(!task.isRunning());
    // No output folder is created when a check fails: "x" stays absent.
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("x"))));
    // Gives a queued taskFinished time to be delivered before counting none.
    QTest::qWait(50);
    QCOMPARE(finished.size(), 0);
}

void TestSquashfsTask::runningTaskRefusesASecondStart()
{
    FakeTools tools;
    addSlowTool(tools, QStringLiteral("mksquashfs"));
    SquashfsTask pack;
    Run packing(pack);
    const QString src = m_dir.filePath(QStringLiteral("src"));
    QVERIFY(pack.makeSquashfs(src, m_dir.filePath(QStringLiteral("busy/one.sqfs"))));
    // The second call must warn that the task is still running and return false without starting
    // anything.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("still running")));
    QVERIFY(!pack.makeSquashfs(src, m_dir.filePath(QStringLiteral("busy/two.sqfs"))));
    QTRY_VERIFY_WITH_TIMEOUT(!packing.progress.isEmpty(), 10000);
    pack.killProcess();
    QVERIFY(packing.wait());
    QCOMPARE(packing.errors.size(), 1);
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("busy/two.sqfs"))));
}

QTEST_GUILESS_MAIN(TestSquashfsTask)
#include "tst_squashfstask.moc"
