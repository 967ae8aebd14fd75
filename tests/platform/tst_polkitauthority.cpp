// The polkit binding against the polkit authority simulator.

#include "polkitauthority.h"
#include "polkitsimscript.h"
#include "polkitunixprocesssubject.h"
#include "simprocess.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <unistd.h>

using Polkit::Authority;
using Polkit::UnixProcessSubject;

namespace {

// The bus name under which each simulator is started, so the binding reaches it as it would the
// real authority.
const QString PolkitService = QStringLiteral("org.freedesktop.PolicyKit1");
// The action every test checks. The simulator answers it only as the current script says.
const QString Action = QStringLiteral("com.corvel.test.action");

// Builds a simulator script that gives @p answer to CheckAuthorization for @p action.
QJsonObject answerFor(const QString &action, const QJsonObject &answer)
{
    return PolkitSimScript::checks({PolkitSimScript::forAction(action, answer)});
}

// Checks run on a thread of their own that ends with the check, as they do
// in the program: nothing may depend on a thread that is gone by the next one.
Authority::Result check(const QString &action, Authority::Flags flags = Authority::AllowUserInteraction,
                        QString *error = nullptr)
{
    Authority::Result result = Authority::Unknown;
    // The lambda captures result, action, flags and error by reference. The references stay valid
    // because wait() returns only after the thread has finished.
    std::unique_ptr<QThread> thread(QThread::create([&] {
        result = Authority::instance()->checkAuthorizationSync(action, UnixProcessSubject(getpid()), flags, error);
    }));
    // Each call starts a new thread, so the binding is used from a different thread on every
    // check.
    thread->start();
    thread->wait();
    return result;
}

} // namespace

class TestPolkitAuthority : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void answersMapToResults_data();
    void answersMapToResults();
    void subjectIsTheProcessWithItsStartTimeAndOwner();
    void userInteractionIsAskedOnlyWhenAllowed();
    void slowAnswerIsWaitedFor();
    void restartedAuthorityIsFollowed();
    void noAuthorityOnTheBusGivesUnknown();
    void impossibleProcessIdGivesUnknown();

private:
    std::unique_ptr<SimProcess> m_polkit;
};

void TestPolkitAuthority::init()
{
    // Each test function gets a fresh simulator owning the polkit name. This is why the call
    // counts below start from zero.
    m_polkit = std::make_unique<SimProcess>(QStringLiteral(YRA_POLKIT_SIM), PolkitService);
    QVERIFY(m_polkit->start());
}

void TestPolkitAuthority::cleanup()
{
    // Drops the simulator, so the next init() starts its own under the same name.
    m_polkit.reset();
}

void TestPolkitAuthority::answersMapToResults_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<int>("result");

    // A reply whose only element is polkit's result triple: not authorised, a challenge possible,
    // and empty details. The binding must turn this into Challenge.
    const QJsonObject challenge{{QStringLiteral("reply"), QJsonArray{QJsonArray{false, true, QJsonObject()}}}};
    QTest::newRow("authorised") << PolkitSimScript::granted() << int(Authority::Yes);
    QTest::newRow("refused") << PolkitSimScript::refused() << int(Authority::No);
    // A dismissed dialog still maps to No, not to Unknown.
    QTest::newRow("dismissed") << PolkitSimScript::refused(true) << int(Authority::No);
    QTest::newRow("challenge") << challenge << int(Authority::Challenge);
    // A D-Bus error reply from the authority maps to Unknown.
    QTest::newRow("error") << PolkitSimScript::failed(QStringLiteral("Action is not registered"))
                           << int(Authority::Unknown);
}

void TestPolkitAuthority::answersMapToResults()
{
    QFETCH(QJsonObject, answer);
    // The script update is verified first, so a script the simulator turns down fails here rather
    // than at the comparison.
    QVERIFY(m_polkit->control().updateScript(answerFor(Action, answer)));
    QTEST(int(check(Action)), "result");
}

void TestPolkitAuthority::subjectIsTheProcessWithItsStartTimeAndOwner()
{
    check(Action);
    // The simulator records every call it received. Exactly one means check() asked the authority
    // once.
    const QJsonArray calls = m_polkit->control().calls(QStringLiteral("CheckAuthorization"));
    QCOMPARE(calls.size(), 1);
    const QJsonArray args = calls.at(0)[QStringLiteral("args")].toArray();
    // The subject arrives as a kind and details pair. The unix-process kind carries pid, uid and
    // start-time.
    const QJsonArray subject = args.at(0).toArray();
    QCOMPARE(subject.at(0).toString(), QStringLiteral("unix-process"));
    const QJsonObject details = subject.at(1).toObject();
    QCOMPARE(details[QStringLiteral("pid")].toInteger(), qint64(getpid()));
    QCOMPARE(details[QStringLiteral("uid")].toInteger(), qint64(getuid()));
    // Only positivity is checked, since the test has no start time of its own to compare with.
    QVERIFY(details[QStringLiteral("start-time")].toInteger() > 0);
    QCOMPARE(args.at(1).toString(), Action);
}

void TestPolkitAuthority::userInteractionIsAskedOnlyWhenAllowed()
{
    check(Action, Authority::AllowUserInteraction);
    check(Action, Authority::None);
    const QJsonArray calls = m_polkit->control().calls(QStringLiteral("CheckAuthorization"));
    QCOMPARE(calls.size(), 2);
    // Argument 3 is the flags word: 1 with AllowUserInteraction and 0 with None, in call order.
    QCOMPARE(calls.at(0)[QStringLiteral("args")][3].toInt(), 1);
    QCOMPARE(calls.at(1)[QStringLiteral("args")][3].toInt(), 0);
}

void TestPolkitAuthority::slowAnswerIsWaitedFor()
{
    // Longer than the usual 25 s time-out of a D-Bus call: a user slow at the
    // password dialog must not be refused by the bus.
    QVERIFY(m_polkit->control().updateScript(answerFor(Action, PolkitSimScript::granted(30000))));
    // The clock starts after the script update, so only the check itself is timed.
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(check(Action), Authority::Yes);
    QVERIFY(clock.elapsed() >= 28000); // the simulator's timer may run a little fast
}

void TestPolkitAuthority::restartedAuthorityIsFollowed()
{
    const QJsonObject granted = answerFor(Action, PolkitSimScript::granted());
    QVERIFY(m_polkit->control().updateScript(granted));
    QCOMPARE(check(Action), Authority::Yes);

    // A new daemon under the same name, as after an upgrade of polkit.
    m_polkit = std::make_unique<SimProcess>(QStringLiteral(YRA_POLKIT_SIM), PolkitService);
    // The new simulator has the granted script before it starts, so its first reply already
    // grants.
    m_polkit->setScript(QJsonObject{{QStringLiteral("methods"), granted}});
    QVERIFY(m_polkit->start());
    QString error;
    // Yes here means the binding reached the new daemon, not only the one that was replaced.
    QCOMPARE(check(Action, Authority::AllowUserInteraction, &error), Authority::Yes);
    // The count comes from the new simulator alone, which saw exactly this one call.
    QCOMPARE(m_polkit->control().calls(QStringLiteral("CheckAuthorization")).size(), 1);
}

void TestPolkitAuthority::noAuthorityOnTheBusGivesUnknown()
{
    // With no simulator, the polkit name has no owner on the bus.
    m_polkit.reset();
    QString error;
    QCOMPARE(check(Action, Authority::AllowUserInteraction, &error), Authority::Unknown);
    // The error text is printed if the check fails, to show what the binding reported instead.
    QVERIFY2(error.contains(QLatin1String("ServiceUnknown")), qPrintable(error));
}

void TestPolkitAuthority::impossibleProcessIdGivesUnknown()
{
    // This call runs on the test thread, unlike check(). Process id 0 must give Unknown.
    QCOMPARE(Authority::instance()->checkAuthorizationSync(Action, UnixProcessSubject(0), Authority::None),
             Authority::Unknown);
    // An empty call list shows the binding answered Unknown without asking the authority.
    QVERIFY(m_polkit->control().calls(QStringLiteral("CheckAuthorization")).isEmpty());
}

QTEST_GUILESS_MAIN(TestPolkitAuthority)
#include "tst_polkitauthority.moc"
