// The upgrade journal task's timer, driven directly. Its stage counters are
// shared by the whole program, so these cases run in a process of their own,
// in order.

#include "ostreetask.h"

#include <QSignalSpy>
#include <QTest>

namespace {

class JournalTask : public OSTreeTask
{
public:
    using OSTreeTask::readMilestone;
};

int lastProgress(const QSignalSpy &spy)
{
    return spy.last().first().toJsonObject().value(QStringLiteral("progress")).toInt();
}

} // namespace

class TestOSTreeTick : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstTicksCreepToFourAndWait();
    void lastStageCreepsToNinetyNine();
    void restartClosesTheMilestonesButKeepsTheCounts();
};

void TestOSTreeTick::firstTicksCreepToFourAndWait()
{
    JournalTask task;
    task.init();
    task.startProgressTimer();
    task.stopProgressTimer();
    QSignalSpy progress(&task, &OSTreeTask::progressChanged);
    task.onTimeOut();
    QCOMPARE(progress.size(), 0); // still 0: nothing to tell
    task.onTimeOut();
    QCOMPARE(lastProgress(progress), 1);
    for (int tick = 3; tick <= 8; ++tick)
        task.onTimeOut();
    QCOMPARE(lastProgress(progress), 4);
    for (int tick = 0; tick < 20; ++tick)
        task.onTimeOut();
    QCOMPARE(lastProgress(progress), 4);
    QCOMPARE(progress.size(), 27);
}

void TestOSTreeTick::lastStageCreepsToNinetyNine()
{
    JournalTask task;
    task.init();
    task.startProgressTimer();
    task.stopProgressTimer();
    task.readMilestone(QStringLiteral("the version number of this submission is: 1070"));
    task.readMilestone(QStringLiteral("ending commit a new version"));
    QSignalSpy progress(&task, &OSTreeTask::progressChanged);
    QList<int> values;
    for (int tick = 0; tick < 40; ++tick) {
        task.onTimeOut();
        values.append(lastProgress(progress));
    }
    QCOMPARE(values.at(3), 94);
    QCOMPARE(values.at(4), 95);
    QCOMPARE(values.at(9), 96);
    QCOMPARE(values.at(24), 99);
    QCOMPARE(values.last(), 99);
}

void TestOSTreeTick::restartClosesTheMilestonesButKeepsTheCounts()
{
    JournalTask task;
    task.init();
    task.startProgressTimer();
    task.stopProgressTimer();
    task.readMilestone(QStringLiteral("the version number of this submission is: 1070"));
    QSignalSpy progress(&task, &OSTreeTask::progressChanged);
    task.onTimeOut(); // the stage from 5 to 8 counts one tick of three
    task.startProgressTimer();
    task.stopProgressTimer();
    task.readMilestone(QStringLiteral("start update grub"));
    QCOMPARE(progress.size(), 1); // closed until the first milestone again

    task.readMilestone(QStringLiteral("the version number of this submission is: 1071"));
    QCOMPARE(lastProgress(progress), 5);
    task.onTimeOut();
    QCOMPARE(lastProgress(progress), 5);
    task.onTimeOut(); // the third tick of the stage, counting the one before
    QCOMPARE(lastProgress(progress), 6);
}

QTEST_GUILESS_MAIN(TestOSTreeTick)
#include "tst_ostreetick.moc"
