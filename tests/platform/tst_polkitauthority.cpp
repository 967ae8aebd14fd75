// The polkit binding against the polkit authority simulator.

#include "polkitauthority.h"
#include "polkitunixprocesssubject.h"
#include "simprocess.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTest>
#include <QThread>

#include <unistd.h>

using Polkit::Authority;
using Polkit::UnixProcessSubject;

namespace {

const QString PolkitService = QStringLiteral("org.freedesktop.PolicyKit1");
const QString Action = QStringLiteral("com.corvel.test.action");

QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

QJsonObject answerFor(const QString &action, const QJsonObject &answer)
{
    QJsonObject entry = answer;
    entry.insert(QStringLiteral("when"), QJsonObject{{QStringLiteral("1"), action}});
    return QJsonObject{{QStringLiteral("CheckAuthorization"), QJsonArray{entry}}};
}

// Checks run on a thread of their own that ends with the check, as they do
// in the program: nothing may depend on a thread that is gone by the next one.
Authority::Result check(const QString &action, Authority::Flags flags = Authority::AllowUserInteraction,
                        QString *error = nullptr)
{
    Authority::Result result = Authority::Unknown;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        result = Authority::instance()->checkAuthorizationSync(action, UnixProcessSubject(getpid()), flags, error);
    }));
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
    m_polkit = std::make_unique<SimProcess>(QStringLiteral(YRA_POLKIT_SIM), PolkitService);
    QVERIFY(m_polkit->start());
}

void TestPolkitAuthority::cleanup()
{
    m_polkit.reset();
}

void TestPolkitAuthority::answersMapToResults_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("result");

    QTest::newRow("authorised") << QByteArray(R"({"reply": [[true, false, {}]]})") << int(Authority::Yes);
    QTest::newRow("refused") << QByteArray(R"({"reply": [[false, false, {}]]})") << int(Authority::No);
    QTest::newRow("dismissed") << QByteArray(R"({"reply": [[false, false, {"polkit.dismissed": "true"}]]})")
                               << int(Authority::No);
    QTest::newRow("challenge") << QByteArray(R"({"reply": [[false, true, {}]]})") << int(Authority::Challenge);
    QTest::newRow("error") << QByteArray(R"({"error": {"name": "org.freedesktop.PolicyKit1.Error.Failed",
                                                       "message": "Action is not registered"}})")
                           << int(Authority::Unknown);
}

void TestPolkitAuthority::answersMapToResults()
{
    QFETCH(QByteArray, answer);
    QVERIFY(m_polkit->control().updateScript(answerFor(Action, json(answer.constData()))));
    QTEST(int(check(Action)), "result");
}

void TestPolkitAuthority::subjectIsTheProcessWithItsStartTimeAndOwner()
{
    check(Action);
    const QJsonArray calls = m_polkit->control().calls(QStringLiteral("CheckAuthorization"));
    QCOMPARE(calls.size(), 1);
    const QJsonArray args = calls.at(0)[QStringLiteral("args")].toArray();
    const QJsonArray subject = args.at(0).toArray();
    QCOMPARE(subject.at(0).toString(), QStringLiteral("unix-process"));
    const QJsonObject details = subject.at(1).toObject();
    QCOMPARE(details[QStringLiteral("pid")].toInteger(), qint64(getpid()));
    QCOMPARE(details[QStringLiteral("uid")].toInteger(), qint64(getuid()));
    QVERIFY(details[QStringLiteral("start-time")].toInteger() > 0);
    QCOMPARE(args.at(1).toString(), Action);
}

void TestPolkitAuthority::userInteractionIsAskedOnlyWhenAllowed()
{
    check(Action, Authority::AllowUserInteraction);
    check(Action, Authority::None);
    const QJsonArray calls = m_polkit->control().calls(QStringLiteral("CheckAuthorization"));
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls.at(0)[QStringLiteral("args")][3].toInt(), 1);
    QCOMPARE(calls.at(1)[QStringLiteral("args")][3].toInt(), 0);
}

void TestPolkitAuthority::slowAnswerIsWaitedFor()
{
    // Longer than the usual 25 s time-out of a D-Bus call: a user slow at the
    // password dialog must not be refused by the bus.
    QVERIFY(m_polkit->control().updateScript(
        answerFor(Action, json(R"({"reply": [[true, false, {}]], "delayMs": 30000})"))));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(check(Action), Authority::Yes);
    QVERIFY(clock.elapsed() >= 30000);
}

void TestPolkitAuthority::restartedAuthorityIsFollowed()
{
    const QJsonObject granted = answerFor(Action, json(R"({"reply": [[true, false, {}]]})"));
    QVERIFY(m_polkit->control().updateScript(granted));
    QCOMPARE(check(Action), Authority::Yes);

    // A new daemon under the same name, as after an upgrade of polkit.
    m_polkit = std::make_unique<SimProcess>(QStringLiteral(YRA_POLKIT_SIM), PolkitService);
    m_polkit->setScript(QJsonObject{{QStringLiteral("methods"), granted}});
    QVERIFY(m_polkit->start());
    QString error;
    QCOMPARE(check(Action, Authority::AllowUserInteraction, &error), Authority::Yes);
    QCOMPARE(m_polkit->control().calls(QStringLiteral("CheckAuthorization")).size(), 1);
}

void TestPolkitAuthority::noAuthorityOnTheBusGivesUnknown()
{
    m_polkit.reset();
    QString error;
    QCOMPARE(check(Action, Authority::AllowUserInteraction, &error), Authority::Unknown);
    QVERIFY2(error.contains(QLatin1String("ServiceUnknown")), qPrintable(error));
}

void TestPolkitAuthority::impossibleProcessIdGivesUnknown()
{
    QCOMPARE(Authority::instance()->checkAuthorizationSync(Action, UnixProcessSubject(0), Authority::None),
             Authority::Unknown);
    QVERIFY(m_polkit->control().calls(QStringLiteral("CheckAuthorization")).isEmpty());
}

QTEST_GUILESS_MAIN(TestPolkitAuthority)
#include "tst_polkitauthority.moc"
