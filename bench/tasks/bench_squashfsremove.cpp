// The squashfs and removal tasks against the bare programs on the same data:
// mksquashfs and unsquashfs (same arguments and processor count, output
// piped to cat) on 20,000 small files and on 2 files of 256 MiB of random
// data, and rm -rf on 100,000 files. Median of 5 runs (or of the number
// given as the first argument), a fresh image, destination or tree each run,
// task and bare program in alternation. Target: every ratio at most 1.05.
// The busy lines repeat a case with the owner's thread kept busy 20 ms of
// every 25 ms, to show what a busy window costs the tool.
//
// Run it in a Release build without sanitizers; it needs some 3 GB free
// below the temporary directory.

#include "device.h"
#include "process.h"
#include "removetask.h"
#include "squashfstask.h"
#include "taskbench.h"
#include "utils.h"

#include <QTemporaryDir>

using namespace TaskBench;

namespace {

QString stickRoot;

QList<Device::MountedVolume> benchVolumes()
{
    return {{"/dev/benchstick1", stickRoot, true}};
}

int processors()
{
    const int count = Utils::getCpuCount();
    return count > 1 ? count - 1 : count;
}

struct Case
{
    QList<qint64> task;
    QList<qint64> bare;
};

// Times the task and the bare program in alternation, each going first in
// every other run, after one untimed run of the bare program.
Case alternate(int runs, const std::function<qint64()> &task, const std::function<qint64()> &bare)
{
    bare();
    Case result;
    for (int run = 0; run < runs; ++run) {
        if (run % 2) {
            result.bare.append(bare());
            result.task.append(task());
        } else {
            result.task.append(task());
            result.bare.append(bare());
        }
    }
    return result;
}

// The image that the unpacking cases read.
void makeImage(const QString &source, const QString &image)
{
    timeBare(QStringLiteral("mksquashfs"), {source, image, QStringLiteral("-processors"),
                                            QString::number(processors()), QStringLiteral("-no-sparse"),
                                            QStringLiteral("-noappend")});
}

Case pack(const QString &source, const QString &image, int runs, bool busy)
{
    const QStringList bareArguments = {source, image, QStringLiteral("-processors"), QString::number(processors()),
                                       QStringLiteral("-no-sparse"), QStringLiteral("-noappend")};
    return alternate(runs, [&] {
        QFile::remove(image);
        SquashfsTask task;
        std::unique_ptr<BusyOwner> owner(busy ? new BusyOwner : nullptr);
        return timeTask(task, [&] { return task.makeSquashfs(source, image); });
    }, [&] {
        QFile::remove(image);
        return timeBare(QStringLiteral("mksquashfs"), bareArguments);
    });
}

Case unpack(const QString &image, const QString &destination, int runs, bool busy)
{
    const QStringList bareArguments = {QStringLiteral("-p"), QString::number(processors()), QStringLiteral("-d"),
                                       destination, image};
    const Case result = alternate(runs, [&] {
        QDir(destination).removeRecursively();
        SquashfsTask task;
        std::unique_ptr<BusyOwner> owner(busy ? new BusyOwner : nullptr);
        return timeTask(task, [&] { return task.extractSquashfs(image, destination); });
    }, [&] {
        QDir(destination).removeRecursively();
        return timeBare(QStringLiteral("unsquashfs"), bareArguments);
    });
    QDir(destination).removeRecursively();
    return result;
}

// A fresh copy of the 100,000-file tree, made of hard links, as the backup
// "run" on the stick.
QString freshTree(const QString &templateTree)
{
    const QString target = stickRoot + QStringLiteral("/backup/run");
    QString out, err;
    if (!Process::spawnCmd(QStringLiteral("cp"), {QStringLiteral("-al"), templateTree, target}, out, err))
        qFatal("cp failed: %s", qPrintable(err));
    return target;
}

Case removal(const QString &templateTree, int runs, bool busy)
{
    BackupInfo info;
    info.operateType = 0;
    info.recoveryType = 0;
    info.backupPath = QStringLiteral("/backup/run/localhost");
    info.backupDevUUID = QStringLiteral("bench-uuid");

    return alternate(runs, [&] {
        freshTree(templateTree);
        RemoveTask task;
        std::unique_ptr<BusyOwner> owner(busy ? new BusyOwner : nullptr);
        return timeTask(task, [&] { return task.remove(info) == NoError && task.isRunning(); });
    }, [&] {
        const QString tree = freshTree(templateTree);
        QElapsedTimer clock;
        clock.start();
        if (!Process::spawnCmd(QStringLiteral("rm"), {QStringLiteral("-rf"), tree}))
            qFatal("rm failed");
        return clock.elapsed();
    });
}

void squashfsCases(QTextStream &out, const QTemporaryDir &dir, int runs)
{
    const QString small = dir.filePath(QStringLiteral("small"));
    makeSmallFiles(small, 20000, 600);
    const QString big = dir.filePath(QStringLiteral("big"));
    QDir().mkpath(big);
    makeRandomFile(big + QStringLiteral("/one.bin"), 256);
    makeRandomFile(big + QStringLiteral("/two.bin"), 256);

    const QString image = dir.filePath(QStringLiteral("image.sqfs"));
    const QString unpacked = dir.filePath(QStringLiteral("unpacked"));
    Case c = pack(small, image, runs, false);
    report(out, QStringLiteral("mksquashfs, 20,000 small files"), c.task, c.bare);
    c = pack(small, image, runs, true);
    report(out, QStringLiteral("mksquashfs, 20,000 small files, busy owner"), c.task, c.bare);
    makeImage(small, image);
    c = unpack(image, unpacked, runs, false);
    report(out, QStringLiteral("unsquashfs, 20,000 small files"), c.task, c.bare);
    c = unpack(image, unpacked, runs, true);
    report(out, QStringLiteral("unsquashfs, 20,000 small files, busy owner"), c.task, c.bare);

    c = pack(big, image, runs, false);
    report(out, QStringLiteral("mksquashfs, 2 files of 256 MiB"), c.task, c.bare);
    makeImage(big, image);
    c = unpack(image, unpacked, runs, false);
    report(out, QStringLiteral("unsquashfs, 2 files of 256 MiB"), c.task, c.bare);
    QFile::remove(image);
    QDir(small).removeRecursively();
    QDir(big).removeRecursively();
}

void removalCases(QTextStream &out, const QTemporaryDir &dir, int runs)
{
    const QString templateTree = dir.filePath(QStringLiteral("template"));
    makeSmallFiles(templateTree + QStringLiteral("/localhost"), 100000, 0);
    QDir().mkpath(stickRoot + QStringLiteral("/backup"));
    Case c = removal(templateTree, runs, false);
    report(out, QStringLiteral("rm -rf, 100,000 files"), c.task, c.bare);
    c = removal(templateTree, runs, true);
    report(out, QStringLiteral("rm -rf, 100,000 files, busy owner"), c.task, c.bare);
    QDir(templateTree).removeRecursively();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = runsFromArguments(5);
    QTextStream out(stdout);
    QTemporaryDir dir;

    // lsblk names the bench's stick; its mount point is a plain directory.
    const QString bin = dir.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    writeFile(bin + QStringLiteral("/lsblk"), "#!/bin/sh\nprintf 'UUID PATH\\nbench-uuid /dev/benchstick1\\n'\n");
    QFile::setPermissions(bin + QStringLiteral("/lsblk"), QFile::ReadOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(bin) + ':' + qgetenv("PATH"));
    stickRoot = dir.filePath(QStringLiteral("stick"));
    Device::setMountedVolumesQuery(benchVolumes);

    const QStringList arguments = app.arguments();
    const QString only = arguments.size() > 2 ? arguments.at(2) : QString();
    out << "Worker tasks against the bare programs, median of " << runs << " runs, " << processors()
        << " processors for the squashfs tools" << Qt::endl;

    if (only.isEmpty() || only == QLatin1String("squashfs"))
        squashfsCases(out, dir, runs);
    if (only.isEmpty() || only == QLatin1String("remove"))
        removalCases(out, dir, runs);
    return 0;
}
