// Authorisation on worker threads, against the polkit authority simulator.

#include "authorityutils.h"
#include "polkitactions.h"
#include "polkitsimscript.h"
#include "simprocess.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <unistd.h>

namespace {

// The bus name passed to SimProcess for the simulator to own.
const QString PolkitService = QStringLiteral("org.freedesktop.PolicyKit1");

using PolkitSimScript::forAction;
using PolkitSimScript::granted;
using PolkitSimScript::refused;

// One recorded signal as QSignalSpy holds it: the result first, then the request type, matching
// the argument order of both notify signals.
QList<QVariant> answer(bool result, int type)
{
    return {result, type};
}

} // namespace

class TestAuthorityUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void answerCarriesTheRequestsTypeOnItsOwnSignal_data();
    void answerCarriesTheRequestsTypeOnItsOwnSignal();
    void requestsOfOneKindAreAnsweredInOrder();
    void theTwoKindsAreCheckedSideBySide();
    void pendingUntilEveryAnswerCame();
    void unknownActionGivesFalse();
    void slowAnswerIsStillGrantedWhileTheCallerRuns();
    void destroyingWaitsForTheCheckInProgress();

private:
    bool script(const QJsonArray &checkAnswers);

    // Started once for the whole test case; init() resets its state before each test.
    std::unique_ptr<SimProcess> m_polkit;
};

void TestAuthorityUtils::initTestCase()
{
    // YRA_POLKIT_SIM is the simulator's path given as a macro; a failed start fails initTestCase,
    // which makes QTest skip every test of the case.
    m_polkit = std::make_unique<SimProcess>(QStringLiteral(YRA_POLKIT_SIM), PolkitService);
    QVERIFY(m_polkit->start());
}

void TestAuthorityUtils::init()
{
    QVERIFY(m_polkit->control().reset());
}

void TestAuthorityUtils::cleanupTestCase()
{
    m_polkit.reset();
}

// Replaces the simulator's script with these CheckAuthorization answers; callers wrap it in
// QVERIFY so a rejected script stops the test.
bool TestAuthorityUtils::script(const QJsonArray &checkAnswers)
{
    return m_polkit->control().updateScript(PolkitSimScript::checks(checkAnswers));
}

void TestAuthorityUtils::answerCarriesTheRequestsTypeOnItsOwnSignal_data()
{
    QTest::addColumn<bool>("admin");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("granted");

    QTest::newRow("immutable system backup granted") << true << 13 << true;
    QTest::newRow("immutable system backup refused") << true << 13 << false;
    QTest::newRow("data backup granted") << false << 4 << true;
    QTest::newRow("data restore refused") << false << 5 << false;
    // Types outside the known range are expected back unchanged in the answer, for both kinds of
    // request.
    QTest::newRow("administrator, type outside the table") << true << 4711 << true;
    QTest::newRow("ordinary user, negative type") << false << -2 << true;
}

void TestAuthorityUtils::answerCarriesTheRequestsTypeOnItsOwnSignal()
{
    QFETCH(bool, admin);
    QFETCH(int, type);
    QFETCH(bool, granted);

    // Both actions are granted unless refused here: a request answered for
    // the wrong action would show in the result as well as in the log.
    const QString action = admin ? ADMIN_AUTH_ACTION_ID : COMMON_USER_AUTH_ACTION_ID;
    QVERIFY(script({forAction(action, granted ? PolkitSimScript::granted() : refused()), PolkitSimScript::granted()}));

    AuthorityUtils authority;
    QSignalSpy adminAnswers(&authority, &AuthorityUtils::notifyAdminAuthority);
    QSignalSpy userAnswers(&authority, &AuthorityUtils::notifyCommonUserAuthority);
    admin ? authority.requestAdminAuthority(type) : authority.requestCommonUserAuthority(type);

    QSignalSpy &answers = admin ? adminAnswers : userAnswers;
    QVERIFY(answers.wait(10000));
    QCOMPARE(answers.takeFirst(), answer(granted, type));
    // Waits a further 100 ms so a second, unexpected signal of either kind would land in a spy
    // before the emptiness checks.
    QTest::qWait(100);
    QVERIFY(adminAnswers.isEmpty());
    QVERIFY(userAnswers.isEmpty());

    const QJsonArray calls = m_polkit->control().calls(QStringLiteral("CheckAuthorization"));
    QCOMPARE(calls.size(), 1);
    // args holds the call's arguments in order: 0 the subject as a kind and details pair, 1 the
    // action ID, 3 the flags.
    const QJsonArray args = calls.at(0)[QStringLiteral("args")].toArray();
    QCOMPARE(args.at(1).toString(), action);
    QCOMPARE(args.at(0)[0].toString(), QStringLiteral("unix-process"));
    QCOMPARE(args.at(0)[1][QStringLiteral("pid")].toInteger(), qint64(getpid()));
    QCOMPARE(args.at(3).toInt(), 1); // the user may be asked for a password
}

void TestAuthorityUtils::requestsOfOneKindAreAnsweredInOrder()
{
    // The first check takes longer than the second; each answer still
    // follows its own request.
    const QJsonObject queue{{QStringLiteral("queue"), QJsonArray{granted(800), refused()}}};
    // The first answer is delayed 800 ms and the second comes at once, so answers handed on in
    // order of arrival would be swapped.
    QVERIFY(script({forAction(ADMIN_AUTH_ACTION_ID, queue)}));

    AuthorityUtils authority;
    QSignalSpy answers(&authority, &AuthorityUtils::notifyAdminAuthority);
    authority.requestAdminAuthority(10);
    authority.requestAdminAuthority(11);

    // Both answers within 10 s: type 10 granted, then type 11 refused.
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 2, 10000);
    QCOMPARE(answers.at(0), answer(true, 10));
    QCOMPARE(answers.at(1), answer(false, 11));
}

void TestAuthorityUtils::theTwoKindsAreCheckedSideBySide()
{
    // An administrator waiting at the password dialog does not hold up the
    // ordinary-user check of the same object.
    QVERIFY(script({forAction(ADMIN_AUTH_ACTION_ID, granted(1500)), granted()}));

    // The admin answer is delayed 1500 ms while the ordinary user's comes at once, so "user"
    // before "admin" shows the checks run side by side; run one after the other, the admin answer
    // would come first.
    AuthorityUtils authority;
    QStringList order;
    connect(&authority, &AuthorityUtils::notifyAdminAuthority, this, [&order] { order << QStringLiteral("admin"); });
    connect(&authority, &AuthorityUtils::notifyCommonUserAuthority, this, [&order] { order << QStringLiteral("user"); });
    authority.requestAdminAuthority(12);
    authority.requestCommonUserAuthority(7);

    QTRY_COMPARE_WITH_TIMEOUT(order.size(), 2, 10000);
    QCOMPARE(order, QStringList({QStringLiteral("user"), QStringLiteral("admin")}));
}

void TestAuthorityUtils::pendingUntilEveryAnswerCame()
{
    QVERIFY(script({forAction(ADMIN_AUTH_ACTION_ID, granted(800)), granted()}));

    AuthorityUtils authority;
    QVERIFY(!authority.isPending());
    QList<bool> pendingAtAnswer;
    // Records isPending() from inside each notify slot, at the moment each answer is handed on.
    const auto note = [&] { pendingAtAnswer << authority.isPending(); };
    connect(&authority, &AuthorityUtils::notifyAdminAuthority, this, note);
    connect(&authority, &AuthorityUtils::notifyCommonUserAuthority, this, note);
    authority.requestAdminAuthority(3);
    authority.requestCommonUserAuthority(5);
    // Pending already right after the requests, before any answer has come.
    QVERIFY(authority.isPending());

    // The ordinary user's answer comes first; the administrator's is awaited.
    QTRY_COMPARE_WITH_TIMEOUT(pendingAtAnswer.size(), 1, 10000);
    QVERIFY(authority.isPending());
    QTRY_COMPARE_WITH_TIMEOUT(pendingAtAnswer.size(), 2, 10000);
    // Nothing waits any more when the last answer is handed on.
    QCOMPARE(pendingAtAnswer, (QList<bool>{true, false}));
    QVERIFY(!authority.isPending());
}

void TestAuthorityUtils::unknownActionGivesFalse()
{
    // What polkit answers for an action that no installed policy defines.
    QVERIFY(script({PolkitSimScript::failed(QStringLiteral("Action ${arg:1} is not registered"))}));

    AuthorityUtils authority;
    QSignalSpy adminAnswers(&authority, &AuthorityUtils::notifyAdminAuthority);
    QSignalSpy userAnswers(&authority, &AuthorityUtils::notifyCommonUserAuthority);
    authority.requestAdminAuthority(1);
    authority.requestCommonUserAuthority(4);

    // Both kinds fail with false while still carrying their own types, 1 and 4.
    QTRY_COMPARE_WITH_TIMEOUT(adminAnswers.size() + userAnswers.size(), 2, 10000);
    QCOMPARE(adminAnswers.at(0), answer(false, 1));
    QCOMPARE(userAnswers.at(0), answer(false, 4));
}

void TestAuthorityUtils::slowAnswerIsStillGrantedWhileTheCallerRuns()
{
    QVERIFY(script({forAction(ADMIN_AUTH_ACTION_ID, granted(4000))}));

    AuthorityUtils authority;
    QSignalSpy answers(&authority, &AuthorityUtils::notifyAdminAuthority);
    int ticks = 0;
    // A timer ticking every 100 ms on this thread shows whether the event loop keeps running while
    // the check is pending.
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    ticker.start(100);

    QElapsedTimer clock;
    clock.start();
    authority.requestAdminAuthority(14);
    QVERIFY(answers.wait(15000));
    QVERIFY(clock.elapsed() >= 3500); // the simulator's timer may run a little fast
    QCOMPARE(answers.at(0), answer(true, 14));
    // The wait lasts at least 3.5 s, about 35 ticks; requiring 20 leaves room for a loaded machine
    // while still failing if the calling thread were blocked.
    QVERIFY2(ticks >= 20, qPrintable(QString::number(ticks)));
}

void TestAuthorityUtils::destroyingWaitsForTheCheckInProgress()
{
    QVERIFY(script({forAction(ADMIN_AUTH_ACTION_ID, granted(700))}));

    auto authority = std::make_unique<AuthorityUtils>();
    QSignalSpy answers(authority.get(), &AuthorityUtils::notifyAdminAuthority);
    authority->requestAdminAuthority(3);
    // Waits until the check has reached the simulator, so the destruction below happens while a
    // check is in progress rather than before it starts.
    QVERIFY(m_polkit->control().waitForCall(QStringLiteral("CheckAuthorization")));

    QElapsedTimer clock;
    clock.start();
    authority.reset();
    // The answer is delayed 700 ms; destruction taking at least 300 ms shows the destructor waits
    // for the running check instead of leaving it behind.
    QVERIFY(clock.elapsed() >= 300);
    QTest::qWait(100);
    // No answer is emitted for a request whose object is gone, even after a further 100 ms of
    // events.
    QVERIFY(answers.isEmpty());
}

QTEST_GUILESS_MAIN(TestAuthorityUtils)
#include "tst_authorityutils.moc"
