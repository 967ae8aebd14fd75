// The clone-image space check against the bare commands that measure the
// same tree: one "du -sk" per top-level directory and "find ... | xargs du"
// for the iso, zip and yimg files of the fstab's mount points. The tree
// (behind the root prefix) holds 200,000 small files in four top-level
// directories and 25 archives on its data mount point. Median of 5 runs (or
// of the number given as the first argument), task and bare commands in
// alternation. Target: ratio at most 1.05. An untimed run of each, through
// wrappers that log every program start, counts the processes spawned.
//
// lsblk and dmsetup are stand-ins that print nothing (the device list is
// empty, so the check answers "not enough space"); the immutable-system
// tool is missing. Run it in a Release build without sanitizers.

#include "checktask.h"
#include "sysroot.h"
#include "taskbench.h"

#include <QStandardPaths>
#include <QTemporaryDir>

using namespace TaskBench;

namespace {

const QStringList TopDirs = {"data", "home", "opt", "usr", "var"};

void makeScript(const QString &path, const QByteArray &body)
{
    writeFile(path, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
}

void makeTree(const QString &root)
{
    makeSmallFiles(root + "/usr", 90000, 600);
    makeSmallFiles(root + "/var", 50000, 600);
    makeSmallFiles(root + "/home/user", 40000, 600);
    makeSmallFiles(root + "/opt", 10000, 600);
    makeSmallFiles(root + "/data/files", 10000, 600);
    QDir().mkpath(root + "/data/archives");
    const QStringList kinds{"iso", "zip", "yimg"};
    for (int i = 0; i < 25; ++i)
        writeFile(QStringLiteral("%1/data/archives/a%2.%3").arg(root).arg(i).arg(kinds.at(i % 3)),
                  QByteArray(64 * 1024, char('a' + i % 26)));
    QDir().mkpath(root + "/etc");
    writeFile(root + "/etc/fstab", "UUID=root-uuid / ext4 defaults 0 1\nUUID=data-uuid /data ext4 defaults 0 2\n");
}

qint64 runTask()
{
    CheckTask task(7, -1);
    task.setDestUUID(QStringLiteral("data-uuid"));
    task.setDestPath(QStringLiteral("/data/ghost"));
    return timeTask(task, [&] {
        task.start();
        return true;
    });
}

void runOrDie(QProcess &process)
{
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        qFatal("%s failed", qPrintable(process.program()));
}

qint64 runBare(const QString &root)
{
    QElapsedTimer clock;
    clock.start();
    for (const QString &dir : TopDirs) {
        QProcess du;
        du.start(QStringLiteral("du"), {QStringLiteral("-sk"), root + "/" + dir});
        runOrDie(du);
        du.readAllStandardOutput();
    }
    QProcess find;
    QProcess xargs;
    find.setStandardOutputProcess(&xargs);
    find.start(QStringLiteral("find"), {root + "/data", "-name", "*.iso", "-o", "-name", "*.zip", "-o", "-name", "*.yimg"});
    xargs.start(QStringLiteral("xargs"), {QStringLiteral("du")});
    runOrDie(find);
    runOrDie(xargs);
    xargs.readAllStandardOutput();
    return clock.elapsed();
}

// Puts wrappers that log each start in front of the tools, runs @p work,
// and gives the number of programs started.
int countProcesses(const QString &dir, const std::function<void()> &work)
{
    const QString wrappers = dir + "/wrappers";
    const QString log = dir + "/starts.log";
    QDir().mkpath(wrappers);
    QFile::remove(log);
    const QByteArray path = qgetenv("PATH");
    const QStringList tools{"du", "find", "xargs", "lsblk", "dmsetup", "smartctl", "sudo", "df"};
    for (const QString &tool : tools) {
        const QString real = QStandardPaths::findExecutable(tool);
        if (!real.isEmpty())
            makeScript(wrappers + "/" + tool,
                       QStringLiteral("echo %1 >> '%2'\nexec '%3' \"$@\"\n").arg(tool, log, real).toUtf8());
    }
    qputenv("PATH", QFile::encodeName(wrappers) + ':' + path);
    work();
    qputenv("PATH", path);
    QFile file(log);
    return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = runsFromArguments(5);
    QTextStream out(stdout);
    QTemporaryDir dir;

    const QString bin = dir.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    makeScript(bin + "/lsblk", "exit 0\n");
    makeScript(bin + "/dmsetup", "exit 0\n");
    qputenv("PATH", QFile::encodeName(bin) + ':' + qgetenv("PATH"));

    const QString root = dir.filePath(QStringLiteral("root"));
    makeTree(root);
    qputenv(SysRoot::EnvironmentVariable, QFile::encodeName(root));

    runBare(root);
    runTask();
    QList<qint64> task;
    QList<qint64> bare;
    for (int run = 0; run < runs; ++run) {
        if (run % 2) {
            bare.append(runBare(root));
            task.append(runTask());
        } else {
            task.append(runTask());
            bare.append(runBare(root));
        }
    }
    const int taskStarts = countProcesses(dir.path(), [] { runTask(); });
    const int bareStarts = countProcesses(dir.path(), [&] { runBare(root); });

    out << "Clone-image space check against du and find | xargs du, median of " << runs << " runs" << Qt::endl;
    report(out, QStringLiteral("200,000 files, 25 archives"), task, bare);
    out << "processes started: task " << taskStarts << ", bare " << bareStarts << Qt::endl;
    return 0;
}
