/*
 * Tests the single-instance guard across real processes. Each Instance starts the helper program
 * with a key and a mode, reads the lines it prints, and kills it on destruction if it is still
 * running. The helper prints "first" when it is the first run for its key and "second" otherwise.
 * A second run exits with code 1, and the first then prints a "new <pid> ..." line carrying the
 * second run's arguments. The tests cover that hand-over, not waiting on a busy first run,
 * recovery after a kill, keeping keys apart, and the form of service names.
 */
#include "vsingleinstance.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <memory>

using Vekta::Core::VSingleInstance;

namespace {

// One run of the helper program.
class Instance
{
public:
    Instance(const QString &key, const QString &mode, const QStringList &extra = {})
    {
        // The helper's path comes from a build-time macro.
        m_process.setProgram(QStringLiteral(VEKTA_INSTANCE_HELPER));
        m_process.setArguments(QStringList{key, mode} + extra);
        // The helper's error output goes straight to the test's own, leaving standard output free
        // for reading lines.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        m_process.waitForStarted(5000);
        // Taken right after start, because the first instance reports this pid and the tests
        // compare against it.
        m_pid = m_process.processId();
    }
    ~Instance()
    {
        // Kills only a process that is still running, and waits, so the process is gone before a
        // later test reuses its key.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    /// The next line the helper prints, or an empty text after @p timeout ms.
    QString nextLine(int timeout = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        // Waits in 100 ms steps until a whole line is available or the timeout passes. Reading
        // with no line ready yields an empty text, which marks a timeout.
        while (!m_process.canReadLine() && clock.elapsed() < timeout)
            m_process.waitForReadyRead(100);
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

    QProcess &process() { return m_process; }
    qint64 pid() const { return m_pid; }

private:
    QProcess m_process;
    qint64 m_pid = 0;
};

} // namespace

class TestVSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondStartAnswersFalseAndTellsTheFirst();
    void secondStartDoesNotWaitForABusyFirst();
    void killedInstanceLeavesNothingBehind();
    void differentKeysDoNotMeet();
    void serviceNamesAreValidAndDistinct();
};

void TestVSingleInstance::secondStartAnswersFalseAndTellsTheFirst()
{
    Instance first(QStringLiteral("yra-recovery-gui"), QStringLiteral("wait"));
    QCOMPARE(first.nextLine(), QStringLiteral("first"));

    Instance second(QStringLiteral("yra-recovery-gui"), QStringLiteral("wait"),
                    {QStringLiteral("--page"), QStringLiteral("two words")});
    QCOMPARE(second.nextLine(), QStringLiteral("second"));
    QVERIFY(second.process().waitForFinished(10000));
    QCOMPARE(second.process().exitCode(), 1);

    // The arguments are joined with "|", so "two words" stays one argument with its space, and the
    // key and mode come first.
    QCOMPARE(first.nextLine(), QStringLiteral("new %1 yra-recovery-gui|wait|--page|two words")
                                   .arg(second.pid()));
    QVERIFY(first.process().waitForFinished(10000));
    QCOMPARE(first.process().exitCode(), 0);
}

void TestVSingleInstance::secondStartDoesNotWaitForABusyFirst()
{
    Instance first(QStringLiteral("busy-key"), QStringLiteral("busy"));
    QCOMPARE(first.nextLine(), QStringLiteral("first"));

    // The first one keeps its event loop blocked until it is told to go on;
    // the second must be done while the first is still blocked.
    Instance second(QStringLiteral("busy-key"), QStringLiteral("wait"));
    QVERIFY(second.process().waitForFinished(30000));
    QCOMPARE(second.process().exitCode(), 1);
    // The second run finished while the first is still running and blocked, which shows the second
    // did not wait for it.
    QCOMPARE(first.process().state(), QProcess::Running);

    // The news is not lost: the first one gets it once it runs again.
    first.process().write("go\n");
    // Writing "go" unblocks the first instance, and the message from the second run must then
    // arrive.
    QVERIFY(first.nextLine().startsWith(
        QStringLiteral("new %1 ").arg(second.pid())));
}

// After the first holder is killed, a new run with the same key must again be first, so nothing
// left behind still claims the key.
void TestVSingleInstance::killedInstanceLeavesNothingBehind()
{
    {
        Instance crashed(QStringLiteral("crash-key"), QStringLiteral("hold"));
        QCOMPARE(crashed.nextLine(), QStringLiteral("first"));
        crashed.process().kill();
        QVERIFY(crashed.process().waitForFinished(5000));
    }
    Instance next(QStringLiteral("crash-key"), QStringLiteral("hold"));
    QCOMPARE(next.nextLine(), QStringLiteral("first"));
}

void TestVSingleInstance::differentKeysDoNotMeet()
{
    Instance one(QStringLiteral("key-one"), QStringLiteral("hold"));
    QCOMPARE(one.nextLine(), QStringLiteral("first"));
    Instance two(QStringLiteral("key-two"), QStringLiteral("hold"));
    QCOMPARE(two.nextLine(), QStringLiteral("first"));
}

void TestVSingleInstance::serviceNamesAreValidAndDistinct()
{
    // "a-b" and "a_b" must map to different names, so the two characters are not treated as the
    // same.
    const QString plain = VSingleInstance::serviceName(QStringLiteral("a-b"));
    const QString other = VSingleInstance::serviceName(QStringLiteral("a_b"));
    QVERIFY(plain != other);
    for (const QString &name : {plain, other, VSingleInstance::serviceName(QStringLiteral("9 ünï/x"))}) {
        // The name must be dotted: the first part starts with a letter or underscore, at least one
        // more part follows, and later parts may contain hyphens. A key holding a leading digit, a
        // space, non-ASCII letters and a slash must still give a name of this form.
        QVERIFY2(QRegularExpression(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_-][A-Za-z0-9_-]*)+$"))
                     .match(name).hasMatch(),
                 qPrintable(name));
    }
}

QTEST_GUILESS_MAIN(TestVSingleInstance)
#include "tst_vsingleinstance.moc"
