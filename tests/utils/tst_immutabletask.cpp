// The immutable snapshot task against a stand-in control tool that prints
// given output, exits with a given code and records its arguments; its
// progress ticks driven directly.

#include "faketools.h"
#include "immutabletask.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Runs the snapshot task as a thread against a tools fixture that answers the control tool with
// set output and an exit code, and records each call's arguments. Operation type 23 asks the tool
// to create a snapshot from the name and create argument; type 24 asks it to roll back to the
// identifier. A zero exit gives one success signal with an empty object. Any other exit gives one
// error signal carrying a report: errMsg is standard error if there is any, else standard output,
// and errCodeStr is a text code taken from the JSON error. Progress ticks are driven by calling
// onTimeOut directly.
struct Outcome
{
    explicit Outcome(ImmutableTask &task)
        : successes(&task, &ImmutableTask::success)
        , errors(&task, &ImmutableTask::error)
        , baseSignals(&task, &AsyncTask::error)
    {
    }
    QSignalSpy successes;
    QSignalSpy errors;
    QSignalSpy baseSignals;
};

// The spy exists before start, so a quick finish is not missed. The function then waits up to 20 s
// for finished and up to 5 s for the thread to return.
bool runToEnd(QThread &task)
{
    QSignalSpy finished(&task, &QThread::finished);
    task.start();
    return finished.wait(20000) && task.wait(5000);
}

// The error object the task emits: every field except errMsg and errCodeStr holds a fixed value,
// with -1 codes, zero progress and empty strings.
QJsonObject report(const QString &errMsg, const QString &errCodeStr)
{
    return QJsonObject{{"retCode", -1},      {"progress", 0}, {"remainSecond", 0},
                       {"ostreeOperate", -1}, {"operateType", -1}, {"errMsg", errMsg},
                       {"data", ""},          {"operateID", ""}, {"errCodeStr", errCodeStr}};
}

} // namespace

class TestImmutableTask : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void snapshotCommandsAnswerByTheToolsExit_data();
    void snapshotCommandsAnswerByTheToolsExit();
    void optionLikeSnapshotsAreRefused_data();
    void optionLikeSnapshotsAreRefused();
    void otherOperationDoesNothing();
    void ticksClimbByThreeAndWaitAt98();
    void tickInTheStartingMillisecondLeavesNoTime();
};

// Rows give the operation, the exact arguments expected, the tool's standard output and error, its
// exit code and the error report to expect.
void TestImmutableTask::snapshotCommandsAnswerByTheToolsExit_data()
{
    QTest::addColumn<int>("opType");
    QTest::addColumn<QString>("expectedArguments");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QJsonObject>("error"); // empty for success

    const QString create = QStringLiteral("snapshot create V25-1070 system --json");
    const QString rollback = QStringLiteral("snapshot rollback snap-0042 --json");
    QTest::newRow("created") << 23 << create << QByteArray("{\"result\":\"ok\"}") << QByteArray() << 0
                             << QJsonObject();
    // Exit code 0 means success whatever the output; a plain progress line and text on standard
    // error do not make it a failure.
    QTest::newRow("rolled back, chatty") << 24 << rollback << QByteArray("progress 50%\n")
                                         << QByteArray("note\n") << 0 << QJsonObject();
    QTest::newRow("failure with text on standard error")
        << 23 << create << QByteArray("{\"error\":{\"code\":\"E_BUSY\"}}") << QByteArray("device busy\n") << 1
        << report("device busy\n", "E_BUSY");
    // With nothing on standard error, the whole standard output becomes errMsg and the string code
    // becomes errCodeStr.
    const QByteArray json = "{\"error\":{\"code\":\"E_NOSPC\",\"message\":\"no space\"}}";
    QTest::newRow("failure with only JSON and a text code")
        << 24 << rollback << json << QByteArray() << 2 << report(QString::fromUtf8(json), "E_NOSPC");
    // A numeric code is not taken as errCodeStr, which stays empty, as it does when the output
    // holds no JSON at all.
    QTest::newRow("failure with a numeric code")
        << 24 << rollback << QByteArray("{\"error\":{\"code\":28}}") << QByteArray() << 2
        << report("{\"error\":{\"code\":28}}", "");
    QTest::newRow("failure without JSON") << 23 << create << QByteArray("broken\n") << QByteArray() << 3
                                          << report("broken\n", "");
}

void TestImmutableTask::snapshotCommandsAnswerByTheToolsExit()
{
    QFETCH(int, opType);
    QFETCH(QString, expectedArguments);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(int, exitCode);
    QFETCH(QJsonObject, error);
    FakeTools tools;
    tools.add(QStringLiteral("corvel-immutable-ctl"), expectedArguments, out, exitCode, err);

    ImmutableTask task(opType);
    // All three inputs are set whatever the operation, so the recorded arguments show which ones
    // each operation uses: the name and create argument for 23, the identifier for 24.
    task.setSnapshotName(QStringLiteral("V25-1070"));
    task.setCreateArg(QStringLiteral("system"));
    task.setSnapshotID(QStringLiteral("snap-0042"));
    task.init();
    Outcome outcome(task);
    // A failing run logs a critical message that starts with the failed operation. Declaring it
    // here keeps the test log from flagging it, and the test fails if the message never comes.
    if (!error.isEmpty())
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^snapshot (create|rollback) failed")));
    QVERIFY(runToEnd(task));
    QCoreApplication::processEvents();

    QCOMPARE(tools.calls(QStringLiteral("corvel-immutable-ctl")),
             QList<QStringList>{expectedArguments.split(QLatin1Char(' '))});
    QCOMPARE(outcome.successes.size(), error.isEmpty() ? 1 : 0);
    QCOMPARE(outcome.errors.size(), error.isEmpty() ? 0 : 1);
    if (error.isEmpty())
        QCOMPARE(outcome.successes.first().first().toJsonObject(), QJsonObject());
    else
        QCOMPARE(outcome.errors.first().first().toJsonObject(), error);
    // Failures are reported only through ImmutableTask::error; AsyncTask::error stays silent.
    QCOMPARE(outcome.baseSignals.size(), 0);
}

// A snapshot value that starts with a dash is refused before the tool runs: the name under create
// and the identifier under rollback.
void TestImmutableTask::optionLikeSnapshotsAreRefused_data()
{
    QTest::addColumn<int>("opType");
    QTest::addColumn<QString>("snapshot");

    QTest::newRow("name") << 23 << "--help";
    QTest::newRow("identifier") << 24 << "-f";
}

void TestImmutableTask::optionLikeSnapshotsAreRefused()
{
    QFETCH(int, opType);
    QFETCH(QString, snapshot);
    FakeTools tools;
    tools.add(QStringLiteral("corvel-immutable-ctl"), QStringLiteral("*"), {});
    ImmutableTask task(opType);
    task.setSnapshotName(snapshot);
    task.setSnapshotID(snapshot);
    Outcome outcome(task);
    QVERIFY(runToEnd(task));
    QCoreApplication::processEvents();
    // The tool is never called, and the single error's errMsg names the refused value.
    QVERIFY(tools.calls(QStringLiteral("corvel-immutable-ctl")).isEmpty());
    QCOMPARE(outcome.errors.size(), 1);
    QVERIFY(outcome.errors.first().first().toJsonObject().value("errMsg").toString().contains(snapshot));
}

void TestImmutableTask::otherOperationDoesNothing()
{
    FakeTools tools;
    tools.add(QStringLiteral("corvel-immutable-ctl"), QStringLiteral("*"), {});
    // A task built with no operation type runs, calls nothing and emits neither success nor error.
    ImmutableTask task;
    Outcome outcome(task);
    QVERIFY(runToEnd(task));
    QCoreApplication::processEvents();
    QVERIFY(tools.calls(QStringLiteral("corvel-immutable-ctl")).isEmpty());
    QCOMPARE(outcome.successes.size() + outcome.errors.size(), 0);
}

void TestImmutableTask::ticksClimbByThreeAndWaitAt98()
{
    ImmutableTask task(23);
    task.init();
    // Starting and at once stopping the timer leaves all ticks to the direct calls below.
    task.startProgressTimer();
    task.stopProgressTimer();
    QSignalSpy progress(&task, &ImmutableTask::progressChanged);
    QTest::qWait(200);
    // 34 ticks show the climb of 3 per tick: index 31 reaches 96, and the next step would give 99,
    // so it is held at 98 from then on. remainSecond starts above zero and is 0 once progress is
    // held.
    for (int i = 0; i < 34; ++i)
        task.onTimeOut();
    QCOMPARE(progress.at(0).first().toJsonObject().value("progress").toInt(), 3);
    QCOMPARE(progress.at(31).first().toJsonObject().value("progress").toInt(), 96);
    QCOMPARE(progress.at(32).first().toJsonObject().value("progress").toInt(), 98);
    QCOMPARE(progress.at(33).first().toJsonObject().value("progress").toInt(), 98);
    QVERIFY(progress.at(0).first().toJsonObject().value("remainSecond").toInt() > 0);
    QCOMPARE(progress.at(33).first().toJsonObject().value("remainSecond").toInt(), 0);
}

void TestImmutableTask::tickInTheStartingMillisecondLeavesNoTime()
{
    ImmutableTask task(24);
    task.init();
    // The spy is attached before the start, so last() holds the tick's own report, which carries
    // only progress and remainSecond.
    QSignalSpy progress(&task, &ImmutableTask::progressChanged);
    task.startProgressTimer();
    task.onTimeOut();
    task.stopProgressTimer();
    // 3 percent at once: well under a second remains.
    QCOMPARE(progress.last().first().toJsonObject(), (QJsonObject{{"progress", 3}, {"remainSecond", 0}}));
}

QTEST_GUILESS_MAIN(TestImmutableTask)
#include "tst_immutabletask.moc"
