// The rsync copy task against bare rsync with the same argument list (its
// output piped to cat) on 20,000 files of 4 KiB and on 2 files of 256 MiB
// of random data. Median of 5 runs (or of the number given as the first
// argument), a fresh destination each run, task and bare program in
// alternation. Target: every ratio at most 1.05. The busy line repeats the
// small files with the owner's thread kept busy 20 ms of every 25 ms, to
// show what a busy window costs the copy.
//
// Run it in a Release build without sanitizers; it needs some 2 GB free
// below the temporary directory.

#include "rsynctask.h"
#include "taskbench.h"

#include <QTemporaryDir>

using namespace TaskBench;

namespace {

class BenchRsyncTask : public RsyncTask
{
public:
    QStringList arguments() const { return m_arguments; }
};

struct Case
{
    QList<qint64> task;
    QList<qint64> bare;
};

Case copy(const QString &source, const QString &backup, int runs, bool busy)
{
    const QString dest = backup + QStringLiteral("/localhost");
    auto configure = [&](BenchRsyncTask &task) {
        QDir(backup).removeRecursively();
        QDir().mkpath(dest);
        task.setOptions({QStringLiteral("-a"), QStringLiteral("--info=progress2"), QStringLiteral("--stats")});
        task.setSrc(source + QLatin1Char('/'));
        task.setDest(dest);
        task.setExcludeList({QStringLiteral("/lost+found")});
        task.setDryRun(false);
        if (!task.buildArgumentsForBackup())
            qFatal("no rsync command line");
    };
    QStringList bareArguments;
    {
        BenchRsyncTask task;
        configure(task);
        bareArguments = task.arguments();
    }

    Case result;
    auto runTask = [&] {
        BenchRsyncTask task;
        configure(task);
        std::unique_ptr<BusyOwner> owner(busy ? new BusyOwner : nullptr);
        return timeTask(task, [&] {
            task.start();
            return true;
        });
    };
    auto runBare = [&] {
        BenchRsyncTask task;
        configure(task); // the same fresh destination and lists
        return timeBare(QStringLiteral("rsync"), bareArguments);
    };
    runBare();
    for (int run = 0; run < runs; ++run) {
        if (run % 2) {
            result.bare.append(runBare());
            result.task.append(runTask());
        } else {
            result.task.append(runTask());
            result.bare.append(runBare());
        }
    }
    QDir(backup).removeRecursively();
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = runsFromArguments(5);
    QTextStream out(stdout);
    QTemporaryDir dir;
    out << "The rsync copy task against bare rsync, median of " << runs << " runs" << Qt::endl;

    const QString small = dir.filePath(QStringLiteral("small"));
    makeSmallFiles(small, 20000, 4096);
    const QString backup = dir.filePath(QStringLiteral("backup/snap"));
    Case c = copy(small, backup, runs, false);
    report(out, QStringLiteral("rsync, 20,000 files of 4 KiB"), c.task, c.bare);
    c = copy(small, backup, runs, true);
    report(out, QStringLiteral("rsync, 20,000 files of 4 KiB, busy owner"), c.task, c.bare);
    QDir(small).removeRecursively();

    const QString big = dir.filePath(QStringLiteral("big"));
    QDir().mkpath(big);
    makeRandomFile(big + QStringLiteral("/one.bin"), 256);
    makeRandomFile(big + QStringLiteral("/two.bin"), 256);
    c = copy(big, backup, runs, false);
    report(out, QStringLiteral("rsync, 2 files of 256 MiB"), c.task, c.bare);
    return 0;
}
