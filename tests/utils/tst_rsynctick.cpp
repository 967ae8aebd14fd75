// The rsync task's one-second tick, driven directly. The slow progress of a
// system clone counts its ticks with counters that the whole program
// shares, so these cases run in a process of their own.

#include "rsynctask.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

class TickingTask : public RsyncTask
{
public:
    using RsyncTask::tick;
    int progress() const { return m_progress; }
};

// The progress after each of @p ticks ticks.
QList<int> progressOverTicks(int opType, int ticks, const QString &checkPath)
{
    TickingTask task;
    task.setOpType(opType);
    task.setCheckPath(checkPath);
    QList<int> progress;
    for (int i = 0; i < ticks; ++i) {
        task.tick();
        progress.append(task.progress());
    }
    return progress;
}

} // namespace

class TestRsyncTick : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void systemCloneCreepsUpToFifteen();
    void otherCopiesClimbToEighty();
    void everyTickReportsProgressAndRemainingTime();
};

void TestRsyncTick::systemCloneCreepsUpToFifteen()
{
    QTemporaryDir dir;
    const QList<int> progress = progressOverTicks(10, 200, dir.path());
    QCOMPARE(progress.at(0), 1);
    // One more on every 6th tick up to 5 ...
    QCOMPARE(progress.at(5), 1);
    QCOMPARE(progress.at(6), 2);
    QCOMPARE(progress.at(12), 3);
    QCOMPARE(progress.at(24), 5);
    // ... then on every 10th tick up to 15, where it stops.
    QCOMPARE(progress.at(33), 5);
    QCOMPARE(progress.at(34), 6);
    QCOMPARE(progress.at(124), 15);
    QCOMPARE(progress.last(), 15);
}

void TestRsyncTick::otherCopiesClimbToEighty()
{
    const QList<int> progress = progressOverTicks(3, 100, QString());
    QCOMPARE(progress.at(0), 1);
    QCOMPARE(progress.at(41), 42);
    QCOMPARE(progress.at(79), 80);
    QCOMPARE(progress.last(), 80);
}

void TestRsyncTick::everyTickReportsProgressAndRemainingTime()
{
    TickingTask task;
    task.setOpType(3);
    QSignalSpy reports(&task, &RsyncTask::progressChanged);
    QElapsedTimer clock;
    clock.start();
    task.readStandardOutput(); // the first output starts the clock
    QTest::qWait(200);
    task.tick();
    const qint64 before = clock.elapsed();
    task.tick();
    const qint64 after = clock.elapsed();
    QCOMPARE(reports.size(), 2);
    const QJsonObject last = reports.last().first().toJsonObject();
    QCOMPARE(last.value("progress").toInt(), 2);
    // 2 percent took the elapsed time: 98 more take 49 times as long.
    const int remain = last.value("remainSecond").toInt();
    QVERIFY2(remain >= int(49 * before / 1000) - 1 && remain <= int(49 * after / 1000) + 1,
             qPrintable(QStringLiteral("%1 s after %2 to %3 ms").arg(remain).arg(before).arg(after)));
}

QTEST_GUILESS_MAIN(TestRsyncTick)
#include "tst_rsynctick.moc"
