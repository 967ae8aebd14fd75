// The worker task base: the program runs on the task's thread, its output
// (standard error included) reaches the owner's thread, "rm" is retried as
// the count allows, and the kind's result handling runs once per start.

#include "asynctask.h"
#include "faketools.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A kind that gathers the output on the owner's thread and records what its
// result handling saw.
class RecordingTask : public AsyncTask
{
public:
    // Both build hooks return true and set nothing, so the program that runs is only what
    // setCommand stored.
    bool buildArgumentsForBackup() override { return true; }
    bool buildArgumentsForRestore(const QString &) override { return true; }

    // Writes the base class's program and arguments directly; the next start runs whatever was set
    // last, which the restart test relies on.
    void setCommand(const QString &program, const QStringList &arguments)
    {
        m_program = program;
        m_arguments = arguments;
    }
    int retryCount() const { return m_retryCount; }
    QProcess *process() const { return m_process; }

    // Drains every line that is ready, including a last line without a newline. outputCalls counts
    // calls, not lines, so a zero shows that the hook never ran.
    void readStandardOutput() override
    {
        ++outputCalls;
        while (canReadOutputLine())
            lines.append(QString::fromUtf8(readOutputLine()));
    }

    int outputCalls = 0;
    QStringList lines;
    int results = 0;
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::NormalExit;
    // The thread that ran doResult, compared with the test thread to show that the result handling
    // ran on the task's own thread.
    Qt::HANDLE resultThread = nullptr;

protected:
    // Reads the exit code and status from the process, so a test can see the crash exit that
    // killProcess causes.
    void doResult() override
    {
        ++results;
        exitCode = m_process->exitCode();
        exitStatus = m_process->exitStatus();
        resultThread = QThread::currentThreadId();
    }
};

// The spy is made before start so that a quick finish is not missed. The function waits up to 20 s
// for finished, then up to 5 s for the thread to end, so the task is never destroyed while
// running.
bool runToEnd(AsyncTask &task)
{
    QSignalSpy finished(&task, &QThread::finished);
    task.start();
    return finished.wait(20000) && task.wait(5000);
}

} // namespace

class TestAsyncTask : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyProgramGoesStraightToTheResult();
    void outputReachesTheOwnerLineByLine();
    void standardErrorArrivesAsOutput();
    void rmIsRetriedAsTheCountAllows_data();
    void rmIsRetriedAsTheCountAllows();
    void failedRetriesLeaveOneAttemptForTheNextRun();
    void taskStartedTwiceReusesItsProcess();
    void killStopsTheRunningProgram();
    void killWithoutARunningProgramDoesNothing();
};

void TestAsyncTask::emptyProgramGoesStraightToTheResult()
{
    // With no program set, the task is still expected to call doResult once, with exit code 0, no
    // output, and on a thread other than the test's.
    RecordingTask task;
    QVERIFY(runToEnd(task));
    QCOMPARE(task.results, 1);
    QCOMPARE(task.exitCode, 0);
    QCOMPARE(task.outputCalls, 0);
    QVERIFY(task.resultThread != QThread::currentThreadId());
}

void TestAsyncTask::outputReachesTheOwnerLineByLine()
{
    RecordingTask task;
    task.setCommand(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf 'one\\ntwo\\nlast'")});
    QVERIFY(runToEnd(task));
    // Each line keeps its newline, and the unterminated "last" is still delivered once the program
    // ends.
    QCOMPARE(task.lines, (QStringList{"one\n", "two\n", "last"}));
    QCOMPARE(task.results, 1);
}

void TestAsyncTask::standardErrorArrivesAsOutput()
{
    RecordingTask task;
    // The text the shell writes to standard error comes through readStandardOutput, and exit code
    // 3 reaches doResult unchanged.
    task.setCommand(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo broken >&2; exit 3")});
    QVERIFY(runToEnd(task));
    QCOMPARE(task.lines, QStringList{"broken\n"});
    QCOMPARE(task.exitCode, 3);
}

void TestAsyncTask::rmIsRetriedAsTheCountAllows_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("retryCount");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("retriesLeft");

    // Columns: the fake's exit code, the retry count set before start, the expected number of
    // calls, and the count left afterwards. One retry after a failure gives two calls and leaves
    // the count at -1.
    QTest::newRow("rm failing twice") << "rm" << 1 << 1 << 2 << -1;
    QTest::newRow("rm without retries") << "rm" << 1 << 0 << 1 << -1;
    // A successful rm leaves the retry count untouched.
    QTest::newRow("rm succeeding") << "rm" << 0 << 1 << 1 << 1;
    // "@" becomes the fake bin directory. Only the bare name "rm" is retried, so the full path
    // gets a single call.
    QTest::newRow("rm by its full path") << "@/rm" << 1 << 1 << 1 << 1;
    QTest::newRow("another program") << "mv" << 1 << 1 << 1 << 1;
}

void TestAsyncTask::rmIsRetriedAsTheCountAllows()
{
    QFETCH(QString, program);
    QFETCH(int, exitCode);
    QFETCH(int, retryCount);
    FakeTools tools;
    tools.add(QStringLiteral("rm"), QStringLiteral("*"), {}, exitCode);
    tools.add(QStringLiteral("mv"), QStringLiteral("*"), {}, exitCode);
    program.replace(QLatin1Char('@'), tools.binDir());

    RecordingTask task;
    task.setCommand(program, {QStringLiteral("-rf"), QStringLiteral("/nonexistent/target")});
    task.setRetryCount(retryCount);
    QVERIFY(runToEnd(task));
    // The last path segment names the fake whose calls are counted, for both the bare and the
    // full-path program.
    const QString tool = program.section(QLatin1Char('/'), -1);
    QTEST(int(tools.calls(tool).size()), "attempts");
    QTEST(task.retryCount(), "retriesLeft");
    QCOMPARE(task.results, 1);
    QCOMPARE(task.exitCode, exitCode);
}

// The first run uses up its retry, but the second run still makes exactly one attempt, and
// doResult has run once per start.
void TestAsyncTask::failedRetriesLeaveOneAttemptForTheNextRun()
{
    FakeTools tools;
    tools.add(QStringLiteral("rm"), QStringLiteral("*"), {}, 1);
    RecordingTask task;
    task.setCommand(QStringLiteral("rm"), {QStringLiteral("-rf"), QStringLiteral("/nonexistent/target")});
    task.setRetryCount(1);
    QVERIFY(runToEnd(task));
    QCOMPARE(tools.calls(QStringLiteral("rm")).size(), 2);
    // Clearing the calls makes the second count cover only the second run.
    tools.clearCalls();
    QVERIFY(runToEnd(task));
    QCOMPARE(tools.calls(QStringLiteral("rm")).size(), 1);
    QCOMPARE(task.results, 2);
}

void TestAsyncTask::taskStartedTwiceReusesItsProcess()
{
    RecordingTask task;
    task.setCommand(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo first")});
    QVERIFY(runToEnd(task));
    // The pointer from the first run must match the one after the second run. lines also grows
    // across runs because RecordingTask never clears it.
    QProcess *process = task.process();
    QVERIFY(process);
    task.setCommand(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo second")});
    QVERIFY(runToEnd(task));
    QCOMPARE(task.process(), process);
    QCOMPARE(task.lines, (QStringList{"first\n", "second\n"}));
    QCOMPARE(task.results, 2);
}

void TestAsyncTask::killStopsTheRunningProgram()
{
    RecordingTask task;
    // exec replaces the shell with sleep, so the kill stops the sleep itself. The "started" line
    // lets the test wait until the program is running before it kills.
    task.setCommand(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo started; exec sleep 60")});
    QSignalSpy finished(&task, &QThread::finished);
    QElapsedTimer clock;
    clock.start();
    task.start();
    QTRY_VERIFY_WITH_TIMEOUT(!task.lines.isEmpty(), 10000);
    task.killProcess();
    QVERIFY(finished.wait(10000));
    // Finishing in under 30 s shows that the 60 s sleep was cut short.
    QVERIFY(clock.elapsed() < 30000);
    QCOMPARE(task.exitStatus, QProcess::CrashExit);
    QCOMPARE(task.results, 1);

    // The next run is not stopped by the earlier kill.
    task.setCommand(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 0.3; echo again")});
    QVERIFY(runToEnd(task));
    QCOMPARE(task.exitStatus, QProcess::NormalExit);
    QCOMPARE(task.lines.last(), QStringLiteral("again\n"));
}

void TestAsyncTask::killWithoutARunningProgramDoesNothing()
{
    RecordingTask task;
    // killProcess before any run, and again after the run has ended, must leave that run's output
    // and normal exit status alone.
    task.killProcess();
    task.setCommand(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo done")});
    QVERIFY(runToEnd(task));
    task.killProcess();
    QCOMPARE(task.exitStatus, QProcess::NormalExit);
    QCOMPARE(task.lines, QStringList{"done\n"});
}

QTEST_GUILESS_MAIN(TestAsyncTask)
#include "tst_asynctask.moc"
