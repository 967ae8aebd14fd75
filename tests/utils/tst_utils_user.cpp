// Who runs the program, whether that user is an administrator, the host
// system's edition and version texts, and the synchronous polkit checks.

#include "polkitactions.h"
#include "polkitsimscript.h"
#include "process.h"
#include "simprocess.h"
#include "sysrootfixture.h"
#include "userdatabase.h"
#include "utils.h"

#include <QProcess>
#include <QSysInfo>
#include <QTest>

#include <unistd.h>

namespace {

// Bus name under which initTestCase starts the polkit simulator; the synchronous checks are
// expected to send their CheckAuthorization calls to it.
const QString PolkitService = QStringLiteral("org.freedesktop.PolicyKit1");

// Standard output and standard error of one run of the user-query helper, both decoded as UTF-8.
struct QueryResult {
    QString out;
    QString err;
};

// Runs the helper built as YRA_USER_QUERY with the given arguments and environment and waits at
// most 30 seconds; whatever it has written by then is returned, and a helper that never started
// gives two empty strings.
QueryResult runUserQuery(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess query;
    query.setProcessEnvironment(environment);
    query.start(QStringLiteral(YRA_USER_QUERY), arguments);
    query.waitForFinished(30000);
    return {QString::fromUtf8(query.readAllStandardOutput()), QString::fromUtf8(query.readAllStandardError())};
}

} // namespace

// The simulator process lives from initTestCase to cleanupTestCase, while init gives each test
// function, and each data row, a reset simulator.
class TestUtilsUser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void currentUserIsTheAccountNotTheHomeFolder_data();
    void currentUserIsTheAccountNotTheHomeFolder();
    void userExistsWhenTheDatabaseHasIt();
    void administratorsAreMembersOfSudoOrRoot();
    void uyghurLocaleIsExactlyUgCn_data();
    void uyghurLocaleIsExactlyUgCn();
    void versionTexts_data();
    void versionTexts();
    void editionNames_data();
    void editionNames();
    void synchronousChecksAskForTheirActionAndOwnProcess_data();
    void synchronousChecksAskForTheirActionAndOwnProcess();

private:
    // Owned polkit simulator, shared by all test functions; a cleared state comes from init, not
    // from a new process.
    std::unique_ptr<SimProcess> m_polkit;
};

void TestUtilsUser::initTestCase()
{
    m_polkit = std::make_unique<SimProcess>(QStringLiteral(YRA_POLKIT_SIM), PolkitService);
    // A simulator that fails to start fails initTestCase, and QtTest then runs none of the test
    // functions.
    QVERIFY(m_polkit->start());
}

void TestUtilsUser::init()
{
    // Clears what the previous row set up, so that the single CheckAuthorization call expected in
    // the polkit test is not joined by earlier ones.
    QVERIFY(m_polkit->control().reset());
}

void TestUtilsUser::cleanupTestCase()
{
    // Destroys the simulator before the application ends.
    m_polkit.reset();
}

void TestUtilsUser::currentUserIsTheAccountNotTheHomeFolder_data()
{
    // Each row sets HOME to another account's folder, a root folder, a path with '..', or unsets
    // it; the answer must still be the account's name.
    QTest::addColumn<QByteArray>("home");
    QTest::newRow("another user's home") << QByteArray("/home/alice");
    QTest::newRow("root's home") << QByteArray("/root");
    QTest::newRow("slash") << QByteArray("/");
    QTest::newRow("dot dot") << QByteArray("/home/alice/../../etc");
    QTest::newRow("unset") << QByteArray();
}

void TestUtilsUser::currentUserIsTheAccountNotTheHomeFolder()
{
    QFETCH(QByteArray, home);
    QString account;
    // The reference name comes from id -un, which reads the account database for the effective
    // user; its trailing newline is trimmed at the comparison.
    QVERIFY(Process::spawnCmd(QStringLiteral("id"), {QStringLiteral("-un")}, account));

    const QByteArray oldHome = qgetenv("HOME");
    home.isNull() ? qunsetenv("HOME") : qputenv("HOME", home);
    const QString name = Utils::getCurrentUserName();
    // HOME is put back before any comparison, since a failing QCOMPARE returns at once and would
    // leave the changed HOME for the following rows.
    qputenv("HOME", oldHome);

    QCOMPARE(name, account.trimmed());
    // Run as root, the answer must also be the literal name root, whatever the HOME row.
    if (getuid() == 0)
        QCOMPARE(name, QStringLiteral("root"));
}

void TestUtilsUser::userExistsWhenTheDatabaseHasIt()
{
    // An existing account, an absent one and an empty name; the empty name must not count as a
    // user.
    QVERIFY(Utils::isUserExist(QStringLiteral("root")));
    QVERIFY(!Utils::isUserExist(QStringLiteral("yra-no-such-user")));
    QVERIFY(!Utils::isUserExist(QString()));
}

void TestUtilsUser::administratorsAreMembersOfSudoOrRoot()
{
    // The first text is passwd lines and the second is group lines; dave is listed in no group but
    // has primary gid 27, the gid of sudo, and Sudo (gid 2000) differs from sudo only in case.
    const UserDatabase users(
        "root:x:0:0:root:/root:/bin/sh\n"
        "alice:x:1000:1000::/home/alice:/bin/sh\n"
        "bob:x:1001:1001::/home/bob:/bin/sh\n"
        "carol:x:1002:1002::/home/carol:/bin/sh\n"
        "dave:x:1003:27::/home/dave:/bin/sh\n"
        "erin:x:1004:1004::/home/erin:/bin/sh\n",
        "root:x:0:\n"
        "wheel:x:10:bob\n"
        "sudo:x:27:alice\n"
        "admin:x:115:bob\n"
        "alice:x:1000:\n"
        "bob:x:1001:\n"
        "carol:x:1002:\n"
        "Sudo:x:2000:carol\n"
        "erin:x:1004:\n"
        "staff:x:50:erin\n"
        "adm:x:4:erin\n");

    // The admin query prints one name=true or name=false line for each remaining argument, in
    // argument order; ghost appears in neither text.
    const QueryResult result = runUserQuery(
        {QStringLiteral("admin"), QStringLiteral("root"), QStringLiteral("alice"), QStringLiteral("bob"),
         QStringLiteral("carol"), QStringLiteral("dave"), QStringLiteral("erin"), QStringLiteral("ghost")},
        users.environment());
    QCOMPARE(result.out,
             QStringLiteral("root=true\n"        // through its group root
                            "alice=true\n"       // member of sudo
                            "bob=false\n"        // wheel and admin do not count
                            "carol=false\n"      // group names are compared exactly
                            "dave=true\n"        // sudo as primary group
                            "erin=false\n"       // other groups only
                            "ghost=false\n"));   // not in the database
    // Besides the answers, the helper's error output must not mention isAdminUserBySysCall; the
    // whole error text is printed if it does.
    QVERIFY2(!result.err.contains(QLatin1String("isAdminUserBySysCall")), qPrintable(result.err));
}

void TestUtilsUser::uyghurLocaleIsExactlyUgCn_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("answer");
    QTest::newRow("ug_CN") << "ug_CN.UTF-8" << "true\n";
    QTest::newRow("zh_CN") << "zh_CN.UTF-8" << "false\n";
    QTest::newRow("C") << "C.UTF-8" << "false\n";
}

void TestUtilsUser::uyghurLocaleIsExactlyUgCn()
{
    QFETCH(QString, locale);
    // LC_ALL overrides LANG and every other LC_ variable, so each row decides the locale the
    // helper sees, whatever the host's settings are.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), locale);
    // Only ug_CN answers true; zh_CN shares the country and C.UTF-8 the encoding, and both answer
    // false.
    QTEST(runUserQuery({QStringLiteral("uyghur")}, environment).out, "answer");
}

void TestUtilsUser::versionTexts_data()
{
    QTest::addColumn<QByteArray>("osVersion");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("englishName");

    // Shared head of the os-version rows: a system name with a zh_CN variant, major 20 and minor
    // 1070; each row adds build, edition or system type lines.
    const QByteArray maker = "[Version]\nSystemName=Corvel\nSystemName[zh_CN]=Kuerwei\n"
                             "MajorVersion=20\nMinorVersion=1070\n";
    // EditionType 1 gives the YRA prefix and EditionType 3 the system name, with the build
    // appended only when BuildVersion is present; SystemType 2 or EditionType 7 drops both prefix
    // and build, so the version is 20-1070 and the name 20 1070.
    QTest::newRow("maker's system with build")
        << maker + "BuildVersion=105\nEditionType=1\nSystemType=1\n" << "YRA-V20-1070-105" << "Corvel 1070";
    QTest::newRow("maker's system without build") << maker + "EditionType=1\n" << "YRA-V20-1070" << "Corvel 1070";
    QTest::newRow("community edition") << maker + "EditionType=3\n" << "Corvel-V20-1070" << "Corvel 1070";
    QTest::newRow("community edition with build")
        << maker + "EditionType=3\nBuildVersion=7\n" << "Corvel-V20-1070-7" << "Corvel 1070";
    QTest::newRow("type 2 takes the short form")
        << maker + "BuildVersion=105\nSystemType=2\n" << "20-1070" << "20 1070";
    QTest::newRow("edition 7 takes the short form")
        << maker + "BuildVersion=105\nEditionType=7\n" << "20-1070" << "20 1070";

    // A file without SystemName and version numbers, and no file at all, both fall back to the Qt
    // product version and type, joined by a dash for the version and a blank for the name.
    const QString other = QSysInfo::productVersion() + QLatin1Char('-') + QSysInfo::productType();
    const QString otherName = QSysInfo::productVersion() + QLatin1Char(' ') + QSysInfo::productType();
    QTest::newRow("other system") << QByteArray("[Version]\nEditionType=1\n") << other << otherName;
    QTest::newRow("no version file") << QByteArray() << other << otherName;
}

void TestUtilsUser::versionTexts()
{
    QFETCH(QByteArray, osVersion);
    // Each row gets a fresh tree, and the file is written only when the row has content, so the
    // last row reads a tree with no os-version file.
    SysRootFixture tree;
    if (!osVersion.isEmpty())
        tree.write(QStringLiteral("/etc/os-version"), osVersion);

    QTEST(Utils::getOSVersion(), "version");
    QTEST(Utils::getOSDisplayName(true), "englishName");
    // The tests run in the C locale, which has no name of its own.
    QTEST(Utils::getOSDisplayName(false), "englishName");
}

void TestUtilsUser::editionNames_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("community");

    // EditionType selects a name; 1 and 10 are the first and last names, and 0, 11 and -3 give an
    // empty name.
    QTest::newRow("unknown") << 0 << "" << false;
    QTest::newRow("first") << 1 << "Professional" << false;
    // Only 3 counts as the community edition.
    QTest::newRow("community") << 3 << "Community" << true;
    QTest::newRow("last") << 10 << "Device" << false;
    QTest::newRow("past the table") << 11 << "" << false;
    QTest::newRow("negative") << -3 << "" << false;
}

void TestUtilsUser::editionNames()
{
    QFETCH(int, edition);
    SysRootFixture tree;
    // The number is written as text, so the negative row writes EditionType=-3.
    tree.write(QStringLiteral("/etc/os-version"), "[Version]\nMajorVersion=20\nEditionType=" + QByteArray::number(edition));

    QTEST(Utils::getEditionName(), "name");
    QTEST(Utils::isCommunityEdition(), "community");
}

void TestUtilsUser::synchronousChecksAskForTheirActionAndOwnProcess_data()
{
    QTest::addColumn<bool>("admin");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<bool>("result");

    // Only the granted answer makes a check return true; the refusal, the refusal built with true
    // and the failed reply all give false.
    const QJsonObject granted = PolkitSimScript::granted();
    const QJsonObject refused = PolkitSimScript::refused();
    const QJsonObject cancelled = PolkitSimScript::refused(true);
    const QJsonObject failed = PolkitSimScript::failed(QStringLiteral("no"));
    QTest::newRow("administrator granted") << true << granted << true;
    QTest::newRow("administrator refused") << true << refused << false;
    QTest::newRow("administrator dialog cancelled") << true << cancelled << false;
    QTest::newRow("administrator check failed") << true << failed << false;
    QTest::newRow("ordinary user granted") << false << granted << true;
    QTest::newRow("ordinary user refused") << false << refused << false;
}

void TestUtilsUser::synchronousChecksAskForTheirActionAndOwnProcess()
{
    QFETCH(bool, admin);
    QFETCH(QJsonObject, answer);

    // Only the action under test is answered; the other one stays refused.
    const QString action = admin ? ADMIN_AUTH_ACTION_ID : COMMON_USER_AUTH_ACTION_ID;
    // The script is replaced for this row only; init resets it before the next row.
    QVERIFY(m_polkit->control().updateScript(PolkitSimScript::checks({PolkitSimScript::forAction(action, answer)})));

    QTEST(admin ? Utils::checkAdminAuthentication() : Utils::checkCommonUserAuthentication(), "result");

    // Exactly one CheckAuthorization call is expected per check, whatever the answer.
    const QJsonArray calls = m_polkit->control().calls(QStringLiteral("CheckAuthorization"));
    QCOMPARE(calls.size(), 1);
    const QJsonArray args = calls.at(0)[QStringLiteral("args")].toArray();
    // The first argument is the polkit subject; its details map, the subject's second element,
    // must carry this test's own pid.
    QCOMPARE(args.at(0)[1][QStringLiteral("pid")].toInteger(), qint64(getpid()));
    QCOMPARE(args.at(1).toString(), action);
    // The flags argument must be 1, which in polkit's CheckAuthorization is AllowUserInteraction,
    // so an authentication dialog may be shown.
    QCOMPARE(args.at(3).toInt(), 1);
}

QTEST_GUILESS_MAIN(TestUtilsUser)
#include "tst_utils_user.moc"
