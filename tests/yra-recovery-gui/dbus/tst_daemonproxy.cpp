// The daemon proxy against the daemon simulator, a separate process on the
// private bus that records each call with its signature and decoded arguments.

#include "comcorveldaemonyrarecoveryinterface.h"
#include "daemonsamples.h"
#include "simprocess.h"
#include "utils.h"

#include <QDBusConnection>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using Proxy = ComCorvelDaemonYrarecoveryInterface;
using Call = std::function<QDBusPendingCall(Proxy &)>;
// Registers the std::function alias as a metatype so QTest data columns can hold it and QFETCH can
// read it back; each row stores one lambda that makes one proxy call.
Q_DECLARE_METATYPE(Call)

namespace {

// The simulator is started under this service name, and every recorded call's "path" must equal
// ObjectPath, so these two values tie the proxy, the simulator and the assertions together.
const QString Service = QStringLiteral("com.corvel.yrarecovery");
const QString ObjectPath = QStringLiteral("/com/corvel/yrarecovery");

// If the text is not valid JSON or is not an object, QJsonDocument gives a null document and
// object() returns an empty object, so a mistyped script literal turns into an empty script rather
// than a parse failure.
QJsonObject jsonObject(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

// This parses expected argument lists in the same way; text that is not a JSON array becomes an
// empty array.
QJsonArray jsonArray(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).array();
}

// These are the decoded fields of the sample backup record in struct order: 19 values whose D-Bus
// types read s,s,t,s,i,i,s,t,s,s,s,b,i,t,s,s,i,s,s, which is the inner struct of the restore
// signature further down.
const char SampleBackupFields[] =
    R"(["{backup-id}", "demo", 1700000000, "note", 23, 5, "/snapshots/1", 4096, "root-uuid",
        "dev-uuid", "/dev/sda3", true, 1, 1690000000, "25.1060", "25.1050", 2, "3", "V25"])";

// This builds a single-argument list holding a struct of user name, restore id and the nested
// backup struct, for example [["demo", "{restore-id}", [...19 fields]]], which matches the outer
// "(ss(...))".
QByteArray restoreFields()
{
    return QByteArray(R"([["demo", "{restore-id}", )") + SampleBackupFields + "]]";
}

} // namespace

// All slots share one simulator process and one proxy, both created once in initTestCase; init
// resets the simulator before each slot so that calls and scripts from one test never reach the
// next.
class TestDaemonProxy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void everyMethodSendsItsSignatureAndArguments_data();
    void everyMethodSendsItsSignatureAndArguments();
    void defaultRequestsSendTheirDefaults();
    void overloadsMakeDistinctCalls();
    void asynchronousGetContextGivesFiveValues();
    void blockingGetContextFillsOutArgumentsFromFiveValues();
    void blockingGetContextKeepsOutArgumentsOtherwise_data();
    void blockingGetContextKeepsOutArgumentsOtherwise();
    void signalsReachTheProxy_data();
    void signalsReachTheProxy();
    void reportsCarryTheRequestsOperationId_data();
    void reportsCarryTheRequestsOperationId();
    void errorsAndSilenceCompleteAsErrors();
    void failedFlagQueriesReadAsFalse();
    void demoScenarioRunsABackupToSuccess();

private:
    // Declared before m_proxy, so it is destroyed after it: the proxy goes away while the
    // simulator process still exists.
    std::unique_ptr<SimProcess> m_daemon;
    // This proxy uses a 3000 ms timeout; tests that need a quick timeout build their own local
    // proxy instead of changing this one.
    std::unique_ptr<Proxy> m_proxy;
};

// The D-Bus metatypes are registered before any proxy exists, so the request structs can be
// marshalled. The proxy is created only after the simulator has started, and a start failure
// reports the simulator's error output.
void TestDaemonProxy::initTestCase()
{
    registerDBusMetaTypes();
    m_daemon = std::make_unique<SimProcess>(QStringLiteral(YRA_DAEMON_SIM), Service);
    QVERIFY2(m_daemon->start(), qPrintable(m_daemon->errorOutput()));
    m_proxy = std::make_unique<Proxy>(Service, ObjectPath, QDBusConnection::systemBus());
    // Short, so that a silent daemon fails a test quickly.
    m_proxy->setTimeout(3000);
}

// Each test can then expect calls() to hold only its own calls; a failed reset fails the test
// before its body runs.
void TestDaemonProxy::init()
{
    QVERIFY(m_daemon->control().reset());
}

// Each row gives a call lambda together with the member name, argument signature and decoded JSON
// arguments that the simulator must record for that call.
void TestDaemonProxy::everyMethodSendsItsSignatureAndArguments_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QByteArray>("arguments");

    // These expected decodings are shared between methods that take the same request type, for
    // example BackupV20, CancelBackupOrRestore20 and Remove.
    const QByteArray v20Backup = R"([["{v20-id}", "demo", 14, "/recovery/backup", "de_DE", 1]])";
    const QByteArray systemBackup =
        R"([["{system-id}", "demo", -1, "25.1060", "root-uuid", "dest-uuid", "note"]])";
    const QByteArray dataBackup =
        R"([["demo", "root-uuid", "dest-uuid", "note", "{data-id}", ["/home/demo/.cache"],
             ["/home/demo/Documents", "/home/demo/Pictures"], "123456"]])";
    const QByteArray query = R"([[8, 11, 22, 3, "demo", false]])";
    // This signature is shared by the four rows that send a restore request.
    const char restore[] = "(ss(sstsiistsssbitssiss))";

    // The expected member is the row name up to its first space, so both
    // "CheckIncSystemBackupSpace (request)" and "(device)" expect the same member and differ only
    // in signature and arguments.
    auto row = [](const char *name, const Call &call, const char *signature,
                  const QByteArray &arguments) {
        QTest::newRow(name) << call << QString::fromLatin1(name).section(QLatin1Char(' '), 0, 0)
                            << QString::fromLatin1(signature) << arguments;
    };
    row("AutoInitSystemRecoveryType",
        [](Proxy &p) { return p.AutoInitSystemRecoveryType(QStringLiteral("root-uuid")); },
        "s", R"(["root-uuid"])");
    row("BackupV20",
        [](Proxy &p) { return p.BackupV20(sampleV20Backup()); },
        "(ssissi)", v20Backup);
    row("CancelBackupOrRestore20",
        [](Proxy &p) { return p.CancelBackupOrRestore20(sampleV20Backup()); },
        "(ssissi)", v20Backup);
    row("CheckBackupDiskSpace",
        [](Proxy &p) { return p.CheckBackupDiskSpace(QStringLiteral("r"), QStringLiteral("d")); },
        "ss", R"(["r", "d"])");
    row("CheckZemFileSpace",
        [](Proxy &p) { return p.CheckZemFileSpace(QStringLiteral("/z")); },
        "s", R"(["/z"])");
    row("CheckFullSystemBackupDiskSpace",
        [](Proxy &p) { return p.CheckFullSystemBackupDiskSpace(QStringLiteral("r"), QStringLiteral("d")); },
        "ss", R"(["r", "d"])");
    row("CheckGhostBackupDiskSpace",
        [](Proxy &p) { return p.CheckGhostBackupDiskSpace(QStringLiteral("/media/x")); },
        "s", R"(["/media/x"])");
    row("CheckIncSystemBackupSpace (request)",
        [](Proxy &p) { return p.CheckIncSystemBackupSpace(sampleSystemBackup()); },
        "(ssissss)", systemBackup);
    row("CheckIncSystemBackupSpace (device)",
        [](Proxy &p) { return p.CheckIncSystemBackupSpace(QStringLiteral("dev-uuid")); },
        "s", R"(["dev-uuid"])");
    row("CheckUserDataBackupSpace",
        [](Proxy &p) { return p.CheckUserDataBackupSpace(sampleDataBackup()); },
        "(sssssasass)", dataBackup);
    row("ClearZemFileRestoreCfg",
        [](Proxy &p) { return p.ClearZemFileRestoreCfg(QStringLiteral("/i")); },
        "s", R"(["/i"])");
    // A method with no arguments is recorded with an empty signature and an empty argument list.
    row("ClearRollbackAutoNotify", [](Proxy &p) { return p.ClearRollbackAutoNotify(); }, "", "[]");
    row("CreateYImg",
        [](Proxy &p) { return p.CreateYImg(sampleClone()); },
        "(sssssit)", R"([["demo", "{clone-id}", "/media/demo/usb/images", "usb-uuid", "/images", 10, 9663676416]])");
    row("ZemFileToLoopDeviceFile",
        [](Proxy &p) { return p.ZemFileToLoopDeviceFile(QStringLiteral("/z"), QStringLiteral("/i")); },
        "ss", R"(["/z", "/i"])");
    row("GetBackupDeviceUUID",
        [](Proxy &p) { return p.GetBackupDeviceUUID(QStringLiteral("root-uuid")); },
        "s", R"(["root-uuid"])");
    row("GetContext", [](Proxy &p) { return p.GetContext(); }, "", "[]");
    row("GetPartition",
        [](Proxy &p) { return p.GetPartition(QStringLiteral("uuid")); },
        "s", R"(["uuid"])");
    row("GetRootUUID", [](Proxy &p) { return p.GetRootUUID(); }, "", "[]");
    row("GetSystemSyncType", [](Proxy &p) { return p.GetSystemSyncType(); }, "", "[]");
    row("GetUserDataSyncType", [](Proxy &p) { return p.GetUserDataSyncType(); }, "", "[]");
    row("HasInitBackZemFile", [](Proxy &p) { return p.HasInitBackZemFile(); }, "", "[]");
    row("IsInLive", [](Proxy &p) { return p.IsInLive(); }, "", "[]");
    row("IsRunning", [](Proxy &p) { return p.IsRunning(); }, "", "[]");
    row("ListOperateLogs",
        [](Proxy &p) { return p.ListOperateLogs(sampleQuery<OperateLogQuery>()); },
        "(ittisb)", query);
    // These two rows separate the ListPartition overloads: with no argument nothing is sent, and
    // with the flag the signature is "b".
    row("ListPartition (all)", [](Proxy &p) { return p.ListPartition(); }, "", "[]");
    row("ListPartition (removable)", [](Proxy &p) { return p.ListPartition(true); }, "b", "[true]");
    row("ListSystemBackup", [](Proxy &p) { return p.ListSystemBackup(); }, "", "[]");
    row("ListUserDataBackup", [](Proxy &p) { return p.ListUserDataBackup(QStringLiteral("demo")); },
        "s", R"(["demo"])");
    row("OStreeFactoryRestore",
        [](Proxy &p) { return p.OStreeFactoryRestore(sampleRestore<SystemRestoreRequest>()); },
        restore, restoreFields());
    row("QueryYImgBackup", [](Proxy &p) { return p.QueryYImgBackup(sampleQuery<GhostLogQuery>()); },
        "(ittisb)", query);
    row("Reboot", [](Proxy &p) { return p.Reboot(); }, "", "[]");
    row("Remove", [](Proxy &p) { return p.Remove(sampleV20Backup()); }, "(ssissi)", v20Backup);
    row("RemoveBackupInfo",
        [](Proxy &p) { return p.RemoveBackupInfo(sampleRestore<UserDataRestoreRequest>()); },
        restore, restoreFields());
    row("SetBackupDeviceUUID",
        [](Proxy &p) { return p.SetBackupDeviceUUID(QStringLiteral("dev-uuid")); },
        "s", R"(["dev-uuid"])");
    row("SystemBackup",
        [](Proxy &p) { return p.SystemBackup(sampleSystemBackup()); },
        "(ssissss)", systemBackup);
    row("SystemRestore",
        [](Proxy &p) { return p.SystemRestore(sampleRestore<SystemRestoreRequest>()); },
        restore, restoreFields());
    row("SystemRestoreV20",
        [](Proxy &p) { return p.SystemRestoreV20(sampleV20Restore()); },
        "(ssissbi)", R"([["{v20-restore-id}", "demo", 18, "/recovery/backup/1", "de_DE", true, 4]])");
    row("UserDataBackup",
        [](Proxy &p) { return p.UserDataBackup(sampleDataBackup()); },
        "(sssssasass)", dataBackup);
    row("UserDataRestore",
        [](Proxy &p) { return p.UserDataRestore(sampleRestore<UserDataRestoreRequest>()); },
        restore, restoreFields());
}

// The slot makes the row's call, waits for its reply, then checks the single recorded call field
// by field against the row.
void TestDaemonProxy::everyMethodSendsItsSignatureAndArguments()
{
    QFETCH(Call, call);
    QFETCH(QString, member);
    QFETCH(QString, signature);
    QFETCH(QByteArray, arguments);

    QDBusPendingCall pending = call(*m_proxy);
    pending.waitForFinished();
    // The simulator answers with the zero values of the interface's out
    // signature, so a valid reply also shows that the reply types match.
    QVERIFY2(!pending.isError(), qPrintable(pending.error().message()));

    // Exactly one call is expected because init reset the simulator, so even a duplicate send by
    // the proxy would fail here.
    const QJsonArray calls = m_daemon->control().calls();
    QCOMPARE(calls.size(), 1);
    const QJsonObject recorded = calls.first().toObject();
    QCOMPARE(recorded.value(QLatin1String("interface")).toString(),
             QString::fromLatin1(Proxy::staticInterfaceName()));
    QCOMPARE(recorded.value(QLatin1String("path")).toString(), ObjectPath);
    QCOMPARE(recorded.value(QLatin1String("member")).toString(), member);
    QCOMPARE(recorded.value(QLatin1String("signature")).toString(), signature);
    QCOMPARE(recorded.value(QLatin1String("args")).toArray(), jsonArray(arguments));
}

// This checks what default-constructed requests put on the wire: empty texts, zero numbers, and -1
// where the type has that default.
void TestDaemonProxy::defaultRequestsSendTheirDefaults()
{
    // The V20 request is kept as a named object because its operateID is set by its constructor;
    // the expected text splices that same id in rather than a literal.
    const V20BackupReq v20;
    m_proxy->BackupV20(v20).waitForFinished();
    m_proxy->CreateYImg(SystemCloneRequest()).waitForFinished();
    m_proxy->QueryYImgBackup(GhostLogQuery()).waitForFinished();
    m_proxy->ListOperateLogs(OperateLogQuery()).waitForFinished();

    const QJsonArray calls = m_daemon->control().calls();
    QCOMPARE(calls.size(), 4);
    auto argumentsOf = [&calls](int i) {
        return calls.at(i).toObject().value(QLatin1String("args")).toArray();
    };
    QCOMPARE(argumentsOf(0), jsonArray(R"([[")" + v20.operateID.toUtf8() + R"(", "", -1, "", "", 0]])"));
    // Unlike the V20 request, a default clone request sends an empty operateID.
    QCOMPARE(argumentsOf(1), jsonArray(R"([["", "", "", "", "", 0, 0]])"));
    QCOMPARE(argumentsOf(2), jsonArray(R"([[-1, 0, 0, 0, "", true]])"));
    // Both query types share the same layout and defaults, so the two recorded argument lists must
    // be identical.
    QCOMPARE(argumentsOf(3), argumentsOf(2));
}

// The script keys both a bare member name and a member with its argument signature in parentheses;
// the test expects each overload to get the reply of its own key.
void TestDaemonProxy::overloadsMakeDistinctCalls()
{
    m_daemon->control().updateScript(jsonObject(R"json({
        "ListPartition": {"reply": ["all disks"]},
        "ListPartition(b)": {"reply": ["removable disks"]},
        "CheckIncSystemBackupSpace": {"reply": [1]},
        "CheckIncSystemBackupSpace((ssissss))": {"reply": [2]}
    })json"));

    // All four calls are sent before any reply is read; value() waits for each reply in turn.
    QDBusPendingReply<QString> all = m_proxy->ListPartition();
    QDBusPendingReply<QString> removable = m_proxy->ListPartition(true);
    QDBusPendingReply<int> byDevice = m_proxy->CheckIncSystemBackupSpace(QStringLiteral("dev"));
    QDBusPendingReply<int> byRequest = m_proxy->CheckIncSystemBackupSpace(SystemBackupRequest());

    QCOMPARE(all.value(), QStringLiteral("all disks"));
    QCOMPARE(removable.value(), QStringLiteral("removable disks"));
    QCOMPARE(byDevice.value(), 1);
    QCOMPARE(byRequest.value(), 2);
}

// The asynchronous form exposes all five reply values through a typed pending reply, with the
// integer result at index 0.
void TestDaemonProxy::asynchronousGetContextGivesFiveValues()
{
    m_daemon->control().updateScript(
        jsonObject(R"({"GetContext": {"reply": [0, "{running}", "alice", 23, 42]}})"));
    QDBusPendingReply<int, QString, QString, int, int> reply = m_proxy->GetContext();
    reply.waitForFinished();
    QVERIFY(reply.isValid());
    QCOMPARE(reply.argumentAt<0>(), 0);
    QCOMPARE(reply.argumentAt<1>(), QStringLiteral("{running}"));
    QCOMPARE(reply.argumentAt<2>(), QStringLiteral("alice"));
    QCOMPARE(reply.argumentAt<3>(), 23);
    QCOMPARE(reply.argumentAt<4>(), 42);
}

// The blocking form returns the first reply value and writes the other four, in order, into its
// reference arguments.
void TestDaemonProxy::blockingGetContextFillsOutArgumentsFromFiveValues()
{
    m_daemon->control().updateScript(
        jsonObject(R"({"GetContext": {"reply": [3, "{running}", "alice", 23, 42]}})"));
    QString operateID = QStringLiteral("unchanged");
    QString userName;
    int opType = -1;
    int progress = -1;

    const QDBusReply<int> reply = m_proxy->GetContext(operateID, userName, opType, progress);

    QVERIFY(reply.isValid());
    QCOMPARE(reply.value(), 3);
    QCOMPARE(operateID, QStringLiteral("{running}"));
    QCOMPARE(userName, QStringLiteral("alice"));
    QCOMPARE(opType, 23);
    QCOMPARE(progress, 42);
    // An empty recorded signature shows that the out-arguments are never sent and are filled only
    // from the reply.
    QCOMPARE(m_daemon->control().calls(QStringLiteral("GetContext")).first().toObject()
                 .value(QLatin1String("signature")).toString(),
             QString());
}

// These are replies whose shape is not five values, either because the simulator's
// "replySignature" overrides the out signature or because the call fails.
void TestDaemonProxy::blockingGetContextKeepsOutArgumentsOtherwise_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("result");

    // With four values the reply is still valid and its result is 7, yet no out-argument may
    // change; a six-value reply behaves the same way.
    QTest::newRow("four values") << QByteArray(R"({"replySignature": "issi", "reply": [7, "{x}", "bob", 2]})")
                                 << true << 7;
    QTest::newRow("six values")
        << QByteArray(R"({"replySignature": "issiii", "reply": [0, "{x}", "bob", 2, 50, 1]})") << true << 0;
    QTest::newRow("error") << QByteArray(R"({"error": {"name": "org.freedesktop.DBus.Error.Failed",
                                                       "message": "busy"}})")
                           << false << 0;
}

// Every out-argument starts at a known value, so any write from a mismatched or failed reply would
// show in the comparisons below.
void TestDaemonProxy::blockingGetContextKeepsOutArgumentsOtherwise()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, valid);
    QFETCH(int, result);
    m_daemon->control().updateScript(
        QJsonObject{{QStringLiteral("GetContext"), QJsonDocument::fromJson(answer).object()}});
    QString operateID = QStringLiteral("old id");
    QString userName = QStringLiteral("old user");
    int opType = 5;
    int progress = 6;

    const QDBusReply<int> reply = m_proxy->GetContext(operateID, userName, opType, progress);

    QCOMPARE(reply.isValid(), valid);
    if (valid)
        QCOMPARE(reply.value(), result);
    QCOMPARE(operateID, QStringLiteral("old id"));
    QCOMPARE(userName, QStringLiteral("old user"));
    QCOMPARE(opType, 5);
    QCOMPARE(progress, 6);
}

// Each row names a signal as the simulator knows it, together with the SIGNAL() string used to spy
// on the proxy's matching signal.
void TestDaemonProxy::signalsReachTheProxy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("signal");

    QTest::newRow("Error") << "Error" << QByteArray(SIGNAL(Error(QString)));
    QTest::newRow("ReportCheckSpace") << "ReportCheckSpace" << QByteArray(SIGNAL(ReportCheckSpace(QString)));
    QTest::newRow("ReportProgress") << "ReportProgress" << QByteArray(SIGNAL(ReportProgress(QString)));
    QTest::newRow("ReportSpace") << "ReportSpace" << QByteArray(SIGNAL(ReportSpace(QString)));
    QTest::newRow("Success") << "Success" << QByteArray(SIGNAL(Success(QString)));
}

// The simulator emits the named signal on the bus with a JSON text payload, and the proxy must
// deliver that text unchanged, exactly once.
void TestDaemonProxy::signalsReachTheProxy()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, signal);
    QSignalSpy spy(m_proxy.get(), signal.constData());
    const QString payload = QStringLiteral(R"({"operateID":"{id}","signal":"%1"})").arg(name);

    QVERIFY(m_daemon->control().emitSignal(name, QJsonArray{payload}));

    // This waits up to 5000 ms because the signal travels through the simulator process and the
    // bus before it reaches the spy.
    QVERIFY(spy.wait(5000));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().first().toString(), payload);
}

// Each row pairs a call whose request carries an operation id with the id that the sample request
// holds, for example SystemBackup with "{system-id}".
void TestDaemonProxy::reportsCarryTheRequestsOperationId_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("operateID");

    QTest::newRow("BackupV20") << Call([](Proxy &p) { return p.BackupV20(sampleV20Backup()); })
                               << "BackupV20" << "{v20-id}";
    QTest::newRow("SystemRestoreV20")
        << Call([](Proxy &p) { return p.SystemRestoreV20(sampleV20Restore()); }) << "SystemRestoreV20"
        << "{v20-restore-id}";
    QTest::newRow("CheckIncSystemBackupSpace")
        << Call([](Proxy &p) { return p.CheckIncSystemBackupSpace(sampleSystemBackup()); })
        << "CheckIncSystemBackupSpace" << "{system-id}";
    QTest::newRow("SystemBackup") << Call([](Proxy &p) { return p.SystemBackup(sampleSystemBackup()); })
                                  << "SystemBackup" << "{system-id}";
    QTest::newRow("CreateYImg") << Call([](Proxy &p) { return p.CreateYImg(sampleClone()); })
                                << "CreateYImg" << "{clone-id}";
    QTest::newRow("UserDataBackup") << Call([](Proxy &p) { return p.UserDataBackup(sampleDataBackup()); })
                                    << "UserDataBackup" << "{data-id}";
    QTest::newRow("UserDataRestore")
        << Call([](Proxy &p) { return p.UserDataRestore(sampleRestore<UserDataRestoreRequest>()); })
        << "UserDataRestore" << "{restore-id}";
    QTest::newRow("SystemRestore")
        << Call([](Proxy &p) { return p.SystemRestore(sampleRestore<SystemRestoreRequest>()); })
        << "SystemRestore" << "{restore-id}";
}

void TestDaemonProxy::reportsCarryTheRequestsOperationId()
{
    QFETCH(Call, call);
    QFETCH(QString, member);
    QFETCH(QString, operateID);
    // The script answers 0 and then emits a progress report followed by Success 50 ms later; the
    // test expects "${operateID}" in each payload to come back as the id from the call's own
    // request.
    const QJsonObject answer = jsonObject(R"({"reply": [0], "then": [
        {"signal": "ReportProgress", "args": ["{\"operateID\":\"${operateID}\",\"progress\":50}"]},
        {"signal": "Success", "args": ["{\"operateID\":\"${operateID}\"}"], "delayMs": 50}]})");
    // Only the row's member gets this script, so the other methods keep their default replies.
    m_daemon->control().updateScript(QJsonObject{{member, answer}});
    QSignalSpy progress(m_proxy.get(), &Proxy::ReportProgress);
    QSignalSpy success(m_proxy.get(), &Proxy::Success);

    QDBusPendingReply<int> reply = call(*m_proxy);
    reply.waitForFinished();
    QCOMPARE(reply.value(), 0);

    // Success is emitted after the progress report, so once Success arrives the progress spy must
    // already hold its single report.
    QVERIFY(success.wait(5000));
    QCOMPARE(progress.size(), 1);
    const QJsonObject report = Utils::stringToJsonObject(progress.first().first().toString());
    QCOMPARE(report.value(QLatin1String("operateID")).toString(), operateID);
    QCOMPARE(report.value(QLatin1String("progress")).toInt(), 50);
    QCOMPARE(Utils::stringToJsonObject(success.first().first().toString())
                 .value(QLatin1String("operateID")).toString(),
             operateID);
}

// This checks the two ways a call can fail to give a value: a named D-Bus error, which maps to its
// QDBusError type, and no answer at all, which ends in NoReply once the timeout runs out.
void TestDaemonProxy::errorsAndSilenceCompleteAsErrors()
{
    m_daemon->control().updateScript(jsonObject(R"({
        "GetRootUUID": {"error": {"name": "org.freedesktop.DBus.Error.AccessDenied", "message": "no"}},
        "IsRunning": {"noReply": true}
    })"));

    QDBusPendingReply<QString> denied = m_proxy->GetRootUUID();
    denied.waitForFinished();
    QVERIFY(denied.isError());
    QCOMPARE(denied.error().type(), QDBusError::AccessDenied);

    // A separate proxy with a 300 ms timeout lets the silent call fail quickly without changing
    // the shared proxy's 3000 ms timeout.
    Proxy quick(Service, ObjectPath, QDBusConnection::systemBus());
    quick.setTimeout(300);
    DaemonReply<bool> silent = quick.IsRunning();
    silent.waitForFinished();
    QVERIFY(silent.isError());
    QCOMPARE(silent.error().type(), QDBusError::NoReply);
}

void TestDaemonProxy::failedFlagQueriesReadAsFalse()
{
    m_daemon->control().updateScript(jsonObject(R"({
        "IsRunning": {"error": {"name": "org.freedesktop.DBus.Error.Failed", "message": "daemon busy"}},
        "IsInLive": {"noReply": true}
    })"));
    // The short timeout keeps the no-reply case for IsInLive brief.
    Proxy quick(Service, ObjectPath, QDBusConnection::systemBus());
    quick.setTimeout(300);

    // Read directly, as the callers do; Qt's reply would read the error's
    // text as true.
    const bool running = quick.IsRunning();
    QCOMPARE(running, false);
    // A call that never gets an answer also reads as false once it times out.
    QCOMPARE(quick.IsInLive().value(), false);

    // After the script is changed to answer true, the same proxy reads true, which shows that
    // false came from the failures and not from a fixed value.
    m_daemon->control().updateScript(jsonObject(R"({"IsRunning": {"reply": [true]}})"));
    QCOMPARE(quick.IsRunning().value(), true);
}

// This runs the demo scenario script from a file through a complete flow: find the root and backup
// device, list the backups, check space, then back up until Success arrives.
void TestDaemonProxy::demoScenarioRunsABackupToSuccess()
{
    QFile file(QStringLiteral(YRA_DAEMON_DEMO_SCENARIO));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(m_daemon->control().setScript(QJsonDocument::fromJson(file.readAll()).object()));

    QDBusPendingReply<QString> root = m_proxy->GetRootUUID();
    // root.value() waits for the reply, so the device query is sent with the real root UUID.
    QDBusPendingReply<QString> device = m_proxy->GetBackupDeviceUUID(root.value());
    QVERIFY(!root.value().isEmpty());
    QVERIFY(!device.value().isEmpty());
    // The partition reply is JSON text whose "uuid" must match the device that was asked for.
    QCOMPARE(Utils::stringToJsonObject(m_proxy->GetPartition(device.value()).value())
                 .value(QLatin1String("uuid")).toString(),
             device.value());

    QDBusPendingReply<QString> list = m_proxy->ListSystemBackup();
    const QJsonArray backups =
        Utils::stringToJsonObject(list.value()).value(QLatin1String("backup")).toArray();
    // At least two backups are needed; the first one read is expected to be the initial backup,
    // with the given type numbers and a non-zero size.
    QVERIFY(backups.size() >= 2);
    BackupInfo initial;
    readBackupInfoJson(initial, backups.first().toObject());
    QCOMPARE(initial.operateType, 23);
    QCOMPARE(initial.SubmissionType, 2);
    QVERIFY(initial.size > 0);

    QSignalSpy checked(m_proxy.get(), &Proxy::ReportCheckSpace);
    // The default request's operateID is generated when it is constructed, and each later report
    // must echo that id.
    const SystemBackupRequest request;
    // The method returns 0 right away, and the space result arrives later as a ReportCheckSpace
    // signal.
    QCOMPARE(m_proxy->CheckIncSystemBackupSpace(request).value(), 0);
    QVERIFY(checked.wait(5000));
    Response check;
    readResponseJson(check, Utils::stringToJsonObject(checked.first().first().toString()));
    QCOMPARE(check.operateID, request.operateID);
    QCOMPARE(check.operateType, 6);

    QSignalSpy progress(m_proxy.get(), &Proxy::ReportProgress);
    QSignalSpy success(m_proxy.get(), &Proxy::Success);
    QCOMPARE(m_proxy->SystemBackup(request).value(), 0);
    // This spins the event loop for up to 15 s, because the scenario sends several progress
    // reports before Success.
    QTRY_COMPARE_WITH_TIMEOUT(success.size(), 1, 15000);
    QVERIFY(progress.size() > 3);
    Response last;
    // The last progress report, like the Success report, must carry the request's id and the
    // backup's operation type.
    readResponseJson(last, Utils::stringToJsonObject(progress.last().first().toString()));
    QCOMPARE(last.operateID, request.operateID);
    QCOMPARE(last.operateType, 23);
    Response done;
    readResponseJson(done, Utils::stringToJsonObject(success.first().first().toString()));
    QCOMPARE(done.operateID, request.operateID);
    QCOMPARE(done.operateType, 23);
}

// QTEST_GUILESS_MAIN provides a QCoreApplication event loop, which the signal spies and D-Bus
// replies need; the moc include is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestDaemonProxy)
#include "tst_daemonproxy.moc"
