// The atomic-upgrade and account questions, against the services simulated
// on the private system bus.

#include "faketools.h"
#include "simprocess.h"
#include "utils.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString AtomicService = QStringLiteral("org.corvel.AtomicUpgrade1");
const QString AccountsService = QStringLiteral("com.corvel.daemon.Accounts");
const QString AccountsPath = QStringLiteral("/com/corvel/daemon/Accounts");
const QString UserPath = QStringLiteral("/com/corvel/daemon/Accounts/User1000");

// Parses the text as one JSON object; text that is not valid JSON, or is valid JSON but not an
// object, gives an empty object, so a broken script leaves the simulator with no methods at all.
QJsonObject json(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

// Pairs a value with a D-Bus type signature under "@type"; the tests use it to choose the reply
// type, such as "as" for a string list, "s" for one string and "i" for an integer.
QJsonObject typed(const QString &type, const QJsonValue &value)
{
    return QJsonObject{{QStringLiteral("@type"), type}, {QStringLiteral("value"), value}};
}

// Builds the Accounts simulator script: FindUserByName replies with UserPath whatever name it
// gets, and Get holds one case per property, each chosen by matching the call's argument at index
// 1 (the property name), so Groups and AccountType are answered independently.
QJsonObject accountsScript(const QJsonObject &groups, const QJsonObject &accountType)
{
    const auto property = [](const QString &name, const QJsonObject &value) {
        return QJsonObject{{QStringLiteral("when"), QJsonObject{{QStringLiteral("1"), name}}},
                           {QStringLiteral("reply"), QJsonArray{value}}};
    };
    return QJsonObject{{QStringLiteral("methods"), QJsonObject{
        {QStringLiteral("FindUserByName"), QJsonObject{{QStringLiteral("reply"), QJsonArray{UserPath}}}},
        {QStringLiteral("Get"), QJsonArray{property(QStringLiteral("Groups"), groups),
                                           property(QStringLiteral("AccountType"), accountType)}},
    }}};
}

// Every administrator test goes through this one call, so all of them use the same service name,
// object path and interface names; the last argument is the service name with ".User" appended.
bool isAdmin(const QString &userName)
{
    return Utils::isAdminUserByAccounts(userName, AccountsService, AccountsPath, AccountsService,
                                        AccountsService + QStringLiteral(".User"));
}

// Collects the second argument, the property name, of each recorded Get call in call order, so a
// test can check which properties were read and which were skipped.
QStringList propertiesRead(SimControl &control)
{
    QStringList names;
    const QJsonArray calls = control.calls(QStringLiteral("Get"));
    for (const QJsonValue &call : calls)
        names.append(call[QStringLiteral("args")][1].toString());
    return names;
}

} // namespace

// Each test builds its own FakeTools and SimProcess on the stack, or none at all, so no fake
// answer or simulated service is shared between tests.
class TestUtilsAccounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initialSubmissionFromTheAtomicUpgradeService_data();
    void initialSubmissionFromTheAtomicUpgradeService();
    void immutableModeAsksNothing();
    void noAtomicUpgradeServiceIsNoInitialSubmission();
    void administratorByGroupsOrAccountType_data();
    void administratorByGroupsOrAccountType();
    void groupsOfAnotherTypeAnswerFalseWithoutAccountType();
    void unknownUserIsNoAdministrator();
    void noAccountsServiceIsNoAdministrator();
};

// Columns: the simulator script, the expected isOStree result, how many QuerySubject calls are
// expected, and the critical log text expected after the function prefix, where an empty string
// means no log is expected.
void TestUtilsAccounts::initialSubmissionFromTheAtomicUpgradeService_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("initial");
    QTest::addColumn<int>("subjectQueries");
    QTest::addColumn<QString>("log");

    // The shared ListVersion fragment is spliced in by string concatenation, so each row's text
    // must still be valid JSON once the pieces are joined.
    const QByteArray versions = R"("ListVersion": {"reply": [["v23.1", "v23.2"]]})";
    // Only SubmissionType 2 counts as an initial submission; subjects of types 0 and 1 give false.
    QTest::newRow("types 0 and 1")
        << "{\"methods\": {" + versions + R"(, "QuerySubject": {"reply": [[
               "{\"SubmissionType\": 0}", "{\"SubmissionType\": 1}"]]}}})"
        << false << 1 << "";
    QTest::newRow("2 among others")
        << "{\"methods\": {" + versions + R"(, "QuerySubject": {"reply": [[
               "{\"SubmissionType\": 1}", "{\"SubmissionType\": 2, \"Name\": \"init\"}", "{}"]]}}})"
        << true << 1 << "";
    // The type must be the JSON number 2; the string "2" is not accepted.
    QTest::newRow("2 as text")
        << "{\"methods\": {" + versions + R"(, "QuerySubject": {"reply": [["{\"SubmissionType\": \"2\"}"]]}}})"
        << false << 1 << "";
    // Subjects that are not JSON objects, such as plain text or an array, are skipped, and the
    // search goes on to the later valid subject.
    QTest::newRow("subject not json skipped")
        << "{\"methods\": {" + versions + R"(, "QuerySubject": {"reply": [["SubmissionType 2", "[2]",
               "{\"SubmissionType\": 2}"]]}}})"
        << true << 1 << "";
    // An empty version list ends the check before QuerySubject is ever called, so zero subject
    // queries are expected.
    QTest::newRow("empty version list")
        << QByteArray(R"({"methods": {"ListVersion": {"reply": [[]]},
                                      "QuerySubject": {"reply": [["{\"SubmissionType\": 2}"]]}}})")
        << false << 0 << "error: ostree versionList isEmpty";
    // A ListVersion error is logged with its message, and QuerySubject is not called.
    QTest::newRow("versions fail")
        << QByteArray(R"({"methods": {"ListVersion": {"error": {"name": "org.corvel.Error", "message": "busy"}}}})")
        << false << 0 << "error: listVersionReply invalid, errMsg =  \"busy\"";
    // The expected text has two blanks after "errMsg =" and the message in quotes, so a change to
    // the log's formatting would break these rows.
    QTest::newRow("subjects fail")
        << "{\"methods\": {" + versions + R"(, "QuerySubject": {"error": {"name": "org.corvel.Error",
               "message": "no subjects"}}}})"
        << false << 1 << "error: subjectsReply invalid, errMsg =  \"no subjects\"";
}

void TestUtilsAccounts::initialSubmissionFromTheAtomicUpgradeService()
{
    QFETCH(QByteArray, script);
    QFETCH(int, subjectQueries);
    QFETCH(QString, log);
    FakeTools tools;
    // Immutable mode is reported as off so that isOStree goes on to ask the bus; compare
    // immutableModeAsksNothing.
    tools.add(QStringLiteral("corvel-immutable-ctl"), QStringLiteral("-s"), "Immutable mode:false\n");
    SimProcess service(QStringLiteral(YRA_ATOMICUPGRADE_SIM), AtomicService);
    service.setScript(json(script));
    QVERIFY(service.start());

    // The expected message must be registered before the call that logs it, and it carries the
    // full function signature as its prefix.
    if (!log.isEmpty())
        QTest::ignoreMessage(QtCriticalMsg, qPrintable("bool Utils::isOStree() " + log));
    QTEST(Utils::isOStree(), "initial");

    // ListVersion is called exactly once in every row, including the rows where it fails.
    QCOMPARE(service.control().calls(QStringLiteral("ListVersion")).size(), 1);
    const QJsonArray queries = service.control().calls(QStringLiteral("QuerySubject"));
    QCOMPARE(queries.size(), subjectQueries);
    if (subjectQueries > 0)
        QCOMPARE(queries.at(0)[QStringLiteral("args")].toArray(), (QJsonArray{QJsonArray{"v23.1", "v23.2"}}));
}

void TestUtilsAccounts::immutableModeAsksNothing()
{
    FakeTools tools;
    // With immutable mode on, the test expects false without a single bus call, even though the
    // script would otherwise answer true.
    tools.add(QStringLiteral("corvel-immutable-ctl"), QStringLiteral("-s"), "Immutable mode:true\n");
    SimProcess service(QStringLiteral(YRA_ATOMICUPGRADE_SIM), AtomicService);
    service.setScript(json(R"({"methods": {"ListVersion": {"reply": [["v1"]]},
                                           "QuerySubject": {"reply": [["{\"SubmissionType\": 2}"]]}}})"));
    QVERIFY(service.start());

    QVERIFY(!Utils::isOStree());
    QVERIFY(service.control().calls().isEmpty());
}

void TestUtilsAccounts::noAtomicUpgradeServiceIsNoInitialSubmission()
{
    FakeTools tools;
    tools.add(QStringLiteral("corvel-immutable-ctl"), QStringLiteral("-s"), "Immutable mode:false\n");
    // No simulator is started, so the call fails; a regular expression is used because only the
    // log's prefix is fixed and the error text after it can vary.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^bool Utils::isOStree\\(\\) error: ")));
    QVERIFY(!Utils::isOStree());
}

void TestUtilsAccounts::administratorByGroupsOrAccountType_data()
{
    // Columns: the Groups property value, the AccountType integer, and whether the user is
    // expected to count as an administrator.
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<int>("accountType");
    QTest::addColumn<bool>("admin");

    // Being in the "sudo" group is enough, even for account type 0.
    QTest::newRow("sudo among groups, standard account") << QStringList{"adm", "sudo", "users"} << 0 << true;
    // Account type 1 makes the user an administrator without membership in "sudo".
    QTest::newRow("no sudo, administrator account") << QStringList{"adm", "users"} << 1 << true;
    QTest::newRow("no sudo, standard account") << QStringList{"adm", "users"} << 0 << false;
    // The group name is compared case-sensitively, so "Sudo" does not count.
    QTest::newRow("letter case") << QStringList{"Sudo"} << 0 << false;
    QTest::newRow("no groups, other type") << QStringList() << 2 << false;
}

void TestUtilsAccounts::administratorByGroupsOrAccountType()
{
    QFETCH(QStringList, groups);
    QFETCH(int, accountType);
    SimProcess service(QStringLiteral(YRA_ACCOUNTS_SIM), AccountsService);
    service.setScript(accountsScript(typed(QStringLiteral("as"), QJsonArray::fromStringList(groups)),
                                     typed(QStringLiteral("i"), accountType)));
    QVERIFY(service.start());

    QTEST(isAdmin(QStringLiteral("alice")), "admin");

    const QJsonArray finds = service.control().calls(QStringLiteral("FindUserByName"));
    QCOMPARE(finds.size(), 1);
    // The user name is passed unchanged as the only argument.
    QCOMPARE(finds.at(0)[QStringLiteral("args")].toArray(), QJsonArray{QStringLiteral("alice")});
    const QJsonArray reads = service.control().calls(QStringLiteral("Get"));
    QVERIFY(!reads.isEmpty());
    // The property reads go to the object path that FindUserByName returned, not to the Accounts
    // manager path.
    QCOMPARE(reads.at(0)[QStringLiteral("path")].toString(), UserPath);
}

void TestUtilsAccounts::groupsOfAnotherTypeAnswerFalseWithoutAccountType()
{
    SimProcess service(QStringLiteral(YRA_ACCOUNTS_SIM), AccountsService);
    // Groups arrives as a single string ("s") instead of a string list ("as"): the answer is false
    // even though AccountType would be 1, and AccountType is not read at all.
    service.setScript(accountsScript(typed(QStringLiteral("s"), QStringLiteral("sudo")), typed(QStringLiteral("i"), 1)));
    QVERIFY(service.start());

    QVERIFY(!isAdmin(QStringLiteral("alice")));
    QVERIFY(!propertiesRead(service.control()).contains(QStringLiteral("AccountType")));
}

void TestUtilsAccounts::unknownUserIsNoAdministrator()
{
    SimProcess service(QStringLiteral(YRA_ACCOUNTS_SIM), AccountsService);
    // Starts from the normal script and replaces only FindUserByName with a bus error, leaving the
    // Get cases in place.
    QJsonObject script = accountsScript(typed(QStringLiteral("as"), QJsonArray{"sudo"}), typed(QStringLiteral("i"), 1));
    QJsonObject methods = script.value(QStringLiteral("methods")).toObject();
    methods.insert(QStringLiteral("FindUserByName"),
                   json(R"({"error": {"name": "com.corvel.daemon.Accounts.Error.UserNotFound", "message": "no"}})"));
    script.insert(QStringLiteral("methods"), methods);
    service.setScript(script);
    QVERIFY(service.start());

    QVERIFY(!isAdmin(QStringLiteral("nobody")));
    // When the user cannot be found, no property is read.
    QVERIFY(propertiesRead(service.control()).isEmpty());
}

void TestUtilsAccounts::noAccountsServiceIsNoAdministrator()
{
    // No Accounts simulator is running, so the lookup fails and the answer is false.
    QVERIFY(!isAdmin(QStringLiteral("alice")));
}

QTEST_GUILESS_MAIN(TestUtilsAccounts)
#include "tst_utils_accounts.moc"
