// The rollback notification, shown by the real program through the
// notification simulator on the session bus, and the daemon simulator on
// the system bus asked to clear its rollback flag.

#include "simprocess.h"
#include "sysrootfixture.h"
#include "toolrun.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <memory>

namespace {

// Every test below runs the real tool with `-a notify` and reads what it sends from these two
// simulators' recorded calls. Any text the tool prints goes to its standard error.
const QString NotificationService = QStringLiteral("org.freedesktop.Notifications");
const QString DaemonService = QStringLiteral("com.corvel.yrarecovery");
const QString SettingsFile = QStringLiteral("/etc/yra-recovery/yra-recovery.ini");
const QString SuccessText = QStringLiteral("Your system is successfully rolled back to 25.1.");

// Splices `status` in unquoted, so an empty status yields the line "rollback_status=". The tests'
// expected bodies depend on the 25.1 and 24.9 fixed here: success names 25.1, failure names 24.9.
QByteArray rollbackSettings(const QByteArray &status)
{
    return "[restore]\nrollback_status=" + status + "\nrollback_version=25.1\nrollback_before_version=24.9\n";
}

// A script update that makes @p member answer with a D-Bus error.
QJsonObject errorAnswer(const QString &member, const QString &message)
{
    // Wraps a D-Bus error as `{member: {"error": {name, message}}}`. The tests hand this to
    // `updateScript`, after which the simulator answers that member with
    // `org.freedesktop.DBus.Error.Failed`.
    const QJsonObject error{{QStringLiteral("name"), QStringLiteral("org.freedesktop.DBus.Error.Failed")},
                            {QStringLiteral("message"), message}};
    return QJsonObject{{member, QJsonObject{{QStringLiteral("error"), error}}}};
}

// Without an argument the tool inherits this test process's environment, so it reaches the buses
// the simulators run on.
ToolRun runNotify(const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    return ToolRun::start({QStringLiteral("-a"), QStringLiteral("notify")}, environment);
}

} // namespace

class TestRollbackNotify : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void notificationTellsTheRollbackOutcome_data();
    void notificationTellsTheRollbackOutcome();
    void notificationSpeaksChineseUnderAChineseLocale_data();
    void notificationSpeaksChineseUnderAChineseLocale();
    void versionsWithACommaAreReadWhole_data();
    void versionsWithACommaAreReadWhole();
    void nothingRecordedOrNoVersionSendsNoNotification_data();
    void nothingRecordedOrNoVersionSendsNoNotification();
    void refusedNotificationKeepsTheFlagForTheNextRun();
    void missingNotificationServiceKeepsTheFlag_data();
    void missingNotificationServiceKeepsTheFlag();
    void daemonFailureIsOnlyLogged_data();
    void daemonFailureIsOnlyLogged();

private:
    // Calls accumulate across runs within one test function, so a second run adds to the count
    // rather than restarting it. A test that runs twice therefore expects 2 Notify calls.
    QJsonArray notifyCalls() const { return m_notifications->control().calls(QStringLiteral("Notify")); }
    QJsonArray clearCalls() const { return m_daemon->control().calls(QStringLiteral("ClearRollbackAutoNotify")); }

    // Created fresh in `init` and dropped in `cleanup`, so no settings file, script or recorded
    // call leaks from one test function into the next.
    std::unique_ptr<SysRootFixture> m_tree;
    std::unique_ptr<SimProcess> m_notifications;
    std::unique_ptr<SimProcess> m_daemon;
};

void TestRollbackNotify::init()
{
    m_tree = std::make_unique<SysRootFixture>();
    // The rollback state is always read from the running system's root.
    m_tree->write(QStringLiteral("/root") + SettingsFile, "[restore]\nrollback_status=1\nrollback_version=9\n");
    // The notification simulator is placed on the session bus. The daemon simulator keeps the
    // default bus. A failed start aborts the test function through `QVERIFY`.
    m_notifications = std::make_unique<SimProcess>(QStringLiteral(YRA_NOTIFICATIONS_SIM), NotificationService,
                                                   SimProcess::SessionBus);
    QVERIFY(m_notifications->start());
    m_daemon = std::make_unique<SimProcess>(QStringLiteral(YRA_DAEMON_SIM), DaemonService);
    QVERIFY(m_daemon->start());
}

void TestRollbackNotify::cleanup()
{
    // Released in reverse order of creation: both simulators go before the tree.
    m_daemon.reset();
    m_notifications.reset();
    m_tree.reset();
}

void TestRollbackNotify::notificationTellsTheRollbackOutcome_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QString>("body");

    // The status is read as a number. An empty or non-numeric value falls back to 0 and reads as
    // success. Status 2 still sends a notification, with an empty body, and still clears the flag.
    QTest::newRow("succeeded") << QByteArray("0") << SuccessText;
    QTest::newRow("failed: names the version before")
        << QByteArray("1") << QStringLiteral("Rollback failed. The system is reverted to 24.9.");
    QTest::newRow("other status: empty body") << QByteArray("2") << QString("");
    QTest::newRow("empty status reads as 0") << QByteArray("") << SuccessText;
    QTest::newRow("no number reads as 0") << QByteArray("done") << SuccessText;
}

void TestRollbackNotify::notificationTellsTheRollbackOutcome()
{
    QFETCH(QByteArray, status);
    QFETCH(QString, body);
    m_tree->write(SettingsFile, rollbackSettings(status));

    const ToolRun run = runNotify();
    QVERIFY2(run.finished, qPrintable(run.err));
    QCOMPARE(run.exitCode, 0);
    // The notify action writes nothing to standard output whatever the outcome.
    QCOMPARE(run.out, QByteArray());

    const QJsonArray calls = notifyCalls();
    QCOMPARE(calls.size(), 1);
    const QJsonObject call = calls.first().toObject();
    QCOMPARE(call.value("interface").toString(), QStringLiteral("org.freedesktop.Notifications"));
    QCOMPARE(call.value("path").toString(), QStringLiteral("/org/freedesktop/Notifications"));
    // These are the arguments of the freedesktop Notify method in order: app name, replaces id,
    // icon, summary, body, actions, hints and timeout. The expected array fixes replaces id 101,
    // icon "yra-recovery" and an 8000 ms timeout.
    QCOMPARE(call.value("signature").toString(), QStringLiteral("susssasa{sv}i"));
    const QJsonArray expected{QStringLiteral("Backup and Restore"), 101, QStringLiteral("yra-recovery"),
                              QStringLiteral("System Recovery"), body, QJsonArray(), QJsonObject(), 8000};
    QCOMPARE(call.value("args").toArray(), expected);

    const QJsonArray cleared = clearCalls();
    QCOMPARE(cleared.size(), 1);
    // The interface name differs from the bus name `DaemonService`: it carries an extra "daemon"
    // segment.
    QCOMPARE(cleared.first().toObject().value("interface").toString(), QStringLiteral("com.corvel.daemon.yrarecovery"));
    QCOMPARE(cleared.first().toObject().value("path").toString(), QStringLiteral("/com/corvel/yrarecovery"));
    // "invalid" is the word the tool's failure logs carry, as the later tests match. Its absence
    // here means neither call reported an error.
    QVERIFY2(!run.err.contains(QLatin1String("invalid")), qPrintable(run.err));
}

void TestRollbackNotify::notificationSpeaksChineseUnderAChineseLocale_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QString>("body");

    QTest::newRow("succeeded") << QByteArray("0") << QStringLiteral("您的系统已成功回退到25.1。");
    QTest::newRow("failed") << QByteArray("1") << QStringLiteral("回退失败，系统已恢复到24.9。");
}

void TestRollbackNotify::notificationSpeaksChineseUnderAChineseLocale()
{
    QFETCH(QByteArray, status);
    QFETCH(QString, body);
    QFile catalogue(QStringLiteral(YRA_TOOL_CATALOGUE));
    QVERIFY2(catalogue.open(QIODevice::ReadOnly), YRA_TOOL_CATALOGUE);
    // The catalogue is installed under the tree's translation directory, named with the zh_CN
    // suffix that the locale selects.
    m_tree->write(QStringLiteral("/usr/share/yra-recovery/translations/tool/yra-recovery-tool_zh_CN.qm"),
                  catalogue.readAll());
    m_tree->write(SettingsFile, rollbackSettings(status));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // `LC_ALL` and `LANG` are both set, so neither value in the inherited environment decides the
    // locale.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("zh_CN.UTF-8"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("zh_CN.UTF-8"));

    const ToolRun run = runNotify(environment);
    QVERIFY2(run.finished, qPrintable(run.err));
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(!run.err.contains(QLatin1String("Failed to load ts")), qPrintable(run.err));
    const QJsonArray calls = notifyCalls();
    QCOMPARE(calls.size(), 1);
    // The app name and the summary are translated as well. The replaces id, icon, empty actions,
    // empty hints and timeout stay as in English.
    const QJsonArray expected{QStringLiteral("备份还原"), 101, QStringLiteral("yra-recovery"),
                              QStringLiteral("系统恢复"), body, QJsonArray(), QJsonObject(), 8000};
    QCOMPARE(calls.first().toObject().value("args").toArray(), expected);
}

void TestRollbackNotify::versionsWithACommaAreReadWhole_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("body");

    // Unquoted, the INI reader takes such a text for a list: it is joined
    // back with commas, as the boot list reads its keys.
    QTest::newRow("version rolled back to")
        << QByteArray("[restore]\nrollback_status=0\nrollback_version=V23, 1070\n")
        << QStringLiteral("Your system is successfully rolled back to V23,1070.");
    // The version before is read the same way, so "V23, 1080" appears as "V23,1080" in the failure
    // text.
    QTest::newRow("version before")
        << QByteArray("[restore]\nrollback_status=1\nrollback_version=V23, 1070\nrollback_before_version=V23, 1080\n")
        << QStringLiteral("Rollback failed. The system is reverted to V23,1080.");
    // Quoted, the value is a single string and keeps its space: "V23, 1070".
    QTest::newRow("quoted") << QByteArray("[restore]\nrollback_status=0\nrollback_version=\"V23, 1070\"\n")
                            << QStringLiteral("Your system is successfully rolled back to V23, 1070.");
}

void TestRollbackNotify::versionsWithACommaAreReadWhole()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, body);
    m_tree->write(SettingsFile, settings);

    const ToolRun run = runNotify();
    QVERIFY2(run.finished, qPrintable(run.err));
    QCOMPARE(run.exitCode, 0);
    const QJsonArray calls = notifyCalls();
    QCOMPARE(calls.size(), 1);
    // Index 4 of the Notify arguments is the body.
    QCOMPARE(calls.first().toObject().value("args").toArray().at(4).toString(), body);
    QCOMPARE(clearCalls().size(), 1);
}

void TestRollbackNotify::nothingRecordedOrNoVersionSendsNoNotification_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("cleared");

    // A null `QByteArray` stands for "write no file". Every row expects no clear call, since no
    // notification is shown in any of them.
    QTest::newRow("no settings file") << QByteArray() << false;
    QTest::newRow("no restore group") << QByteArray("[backup]\ndevice_uuid=a1b2\n") << false;
    QTest::newRow("no status") << QByteArray("[restore]\nrollback_version=25.1\n") << false;
    // Nothing was shown, so the daemon keeps its flag.
    QTest::newRow("status 0 without version") << QByteArray("[restore]\nrollback_status=0\n") << false;
    QTest::newRow("status 1 without version")
        << QByteArray("[restore]\nrollback_status=1\nrollback_before_version=24.9\n") << false;
}

void TestRollbackNotify::nothingRecordedOrNoVersionSendsNoNotification()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, cleared);
    // The test checks `isNull` rather than `isEmpty`, so only `QByteArray()` skips the write. A
    // non-null empty array would create an empty settings file.
    if (!settings.isNull())
        m_tree->write(SettingsFile, settings);

    const ToolRun run = runNotify();
    QVERIFY2(run.finished, qPrintable(run.err));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray());
    // The tool logs the version it read even when it then decides to send nothing.
    QVERIFY2(run.err.contains(QLatin1String("sendNotify rollbackVersion =")), qPrintable(run.err));
    QCOMPARE(notifyCalls().size(), 0);
    QCOMPARE(clearCalls().size(), cleared ? 1 : 0);
}

void TestRollbackNotify::refusedNotificationKeepsTheFlagForTheNextRun()
{
    m_tree->write(SettingsFile, rollbackSettings("0"));
    // From here on the simulator answers Notify with a D-Bus error carrying this message, instead
    // of a normal reply.
    QVERIFY(m_notifications->control().updateScript(errorAnswer(QStringLiteral("Notify"),
                                                                QStringLiteral("too many notifications"))));

    const ToolRun run = runNotify();
    QVERIFY2(run.finished, qPrintable(run.err));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(notifyCalls().size(), 1);
    // The log quotes both the service's error message and the version that was to be shown.
    QVERIFY2(run.err.contains(QLatin1String(
                 "sendNotify error: notifyRsp invalid, errMsg = \"too many notifications\" , rollbackVersion = \"25.1\"")),
             qPrintable(run.err));
    // The refused notification leaves the flag set, which is what lets the next run try again.
    QCOMPARE(clearCalls().size(), 0);

    // The next run, with the service accepting, shows it and ends it.
    QVERIFY(m_notifications->control().setScript(QJsonObject()));
    const ToolRun next = runNotify();
    QVERIFY2(next.finished, qPrintable(next.err));
    QCOMPARE(notifyCalls().size(), 2);
    QCOMPARE(notifyCalls().last().toObject().value("args").toArray().at(4).toString(), SuccessText);
    QCOMPARE(clearCalls().size(), 1);
}

void TestRollbackNotify::missingNotificationServiceKeepsTheFlag_data()
{
    QTest::addColumn<bool>("sessionBus");

    QTest::newRow("no session bus at all") << false;
    QTest::newRow("no notification service") << true;
}

void TestRollbackNotify::missingNotificationServiceKeepsTheFlag()
{
    QFETCH(bool, sessionBus);
    m_tree->write(SettingsFile, rollbackSettings("1"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (sessionBus) {
        // The session bus stays up, but nothing owns the notification name, so the call itself
        // fails.
        m_notifications->stop();
    } else {
        // The system bus stays the private one.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + m_tree->path(QStringLiteral("/run/no-such-bus")));
    }

    const ToolRun run = runNotify(environment);
    QVERIFY2(run.finished, qPrintable(run.err));
    QCOMPARE(run.exitCode, 0);
    // Both cases log the same "notify invalid" prefix. Only its tail, the error message, differs.
    QVERIFY2(run.err.contains(QLatin1String("sendNotify notify invalid, errMsg = ")), qPrintable(run.err));
    QVERIFY(run.err.contains(QLatin1String(", rollbackVersion = \"25.1\"")));
    QCOMPARE(clearCalls().size(), 0);
    // Only in this case is the notification simulator still running, so its recorded calls can be
    // read.
    if (!sessionBus)
        QCOMPARE(notifyCalls().size(), 0);
}

void TestRollbackNotify::daemonFailureIsOnlyLogged_data()
{
    QTest::addColumn<bool>("daemonRuns");
    QTest::addColumn<QString>("logged");

    QTest::newRow("daemon answers an error")
        << true << "clearRollbackAutoNotify error: clearNotifyRsp invalid, errMsg = \"flag is locked\"";
    QTest::newRow("no daemon") << false << "clearRollbackAutoNotify clearNotify invalid, errMsg = ";
}

void TestRollbackNotify::daemonFailureIsOnlyLogged()
{
    QFETCH(bool, daemonRuns);
    QFETCH(QString, logged);
    m_tree->write(SettingsFile, rollbackSettings("0"));
    if (daemonRuns)
        QVERIFY(m_daemon->control().updateScript(
            errorAnswer(QStringLiteral("ClearRollbackAutoNotify"), QStringLiteral("flag is locked"))));
    else
        m_daemon->stop();

    const ToolRun run = runNotify();
    QVERIFY2(run.finished, qPrintable(run.err));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray());
    // Whatever the daemon does, the notification has already been sent and the exit status stays
    // 0.
    QCOMPARE(notifyCalls().size(), 1);
    QVERIFY2(run.err.contains(logged), qPrintable(run.err));
    // A stopped daemon has no call record to read, so the count is checked only when it runs.
    if (daemonRuns)
        QCOMPARE(clearCalls().size(), 1);
}

QTEST_GUILESS_MAIN(TestRollbackNotify)
#include "tst_rollbacknotify.moc"
