// The program as it starts: every path of start-up and module set-up that
// ends it, run as the real program against the daemon simulator, and a
// start that succeeds and keeps running.

#include "shellscene.h"
#include "testaccount.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

namespace {

// The session bus name the program registers for itself; takenSessionNameEndsWithStatusOne claims
// it first so that the program's own registration fails.
const QString SessionService = QStringLiteral("com.corvel.daemon.YraRecoverySession");

// Reduces the simulator's recorded calls to their member names, in the order they were recorded,
// so a test can compare the whole call sequence with one QStringList; a call without a "member"
// field gives an empty name.
QStringList calledMembers(const QJsonArray &calls)
{
    QStringList members;
    for (const QJsonValue &call : calls)
        members << call.toObject().value(QStringLiteral("member")).toString();
    return members;
}

// Waits until the program's log holds @p text.
bool waitForLog(const ShellScene &scene, const QString &text, int timeoutMs = 20000)
{
    // The log is polled every 50 ms, and QTest::qWait keeps the event loop turning in between;
    // once timeoutMs has passed without a match the result is false, so the caller's QVERIFY2
    // fails and prints the log.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (scene.logText().contains(text))
            return true;
        QTest::qWait(50);
    }
    return false;
}

// Builds the line the program logs for a dialog run: dialogLine("X", "msg", 1) gives VDialog::exec
// X "" "msg" -> 1. The first arg call fills %1 and %2, and the second fills %3.
QString dialogLine(const QString &name, const QString &message, int answer)
{
    return QStringLiteral("VDialog::exec %1 \"\" \"%2\" -> %3").arg(name, message).arg(answer);
}

} // namespace

// Each slot makes a fresh ShellScene and daemon simulator and runs the real program as a child
// process, so no state carries over between rows.
class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void liveMediumShowsItsDialogAndEnds_data();
    void liveMediumShowsItsDialogAndEnds();
    void emptyRootUuidShowsTheLiveSystemDialogAndEnds_data();
    void emptyRootUuidShowsTheLiveSystemDialogAndEnds();
    void failedRootUuidEndsWithoutDialog();
    void failedRecoveryTypeShowsAppNotSupportedAndEnds_data();
    void failedRecoveryTypeShowsAppNotSupportedAndEnds();
    void failedBackupDeviceUuidKeepsAnEmptyWindow();
    void successfulStartSetsUpTheModulesAndKeepsRunning();
    void takenSessionNameEndsWithStatusOne();
    void catalogueOfTheSystemLocaleTranslatesTheTexts();
};

// -1 is the answer given when the dialog is closed rather than answered.
void TestStartup::liveMediumShowsItsDialogAndEnds_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Exit") << 1;
    QTest::newRow("closed") << -1;
}

void TestStartup::liveMediumShowsItsDialogAndEnds()
{
    QFETCH(int, answer);
    ShellScene scene;
    // A kernel command line with boot=live, written into the simulated device tree, is what marks
    // the system as a live medium here.
    scene.devices.tree.write(QStringLiteral("/proc/cmdline"), "BOOT_IMAGE=/live/vmlinuz boot=live union=overlay quiet\n");
    QVERIFY(scene.startDaemon());

    // dialogAnswers scripts the answer for each dialog by its object name; finish waits for the
    // program to end.
    GuiProcess program(GuiProcess::dialogAnswers({{QStringLiteral("MainWindow_liveCDDialog"), answer}}));
    QVERIFY2(program.finish(), qPrintable(program.errorOutput()));
    // Whichever button is chosen, the program ends with status 0.
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(scene.logText().contains(dialogLine(
                 QStringLiteral("MainWindow_liveCDDialog"),
                 QStringLiteral("The current environment is live system, can not use backup and restore tools."),
                 answer)),
             qPrintable(scene.logText()));
    // The live medium is found before the daemon is asked anything.
    QVERIFY(scene.daemon.control().calls().isEmpty());
}

void TestStartup::emptyRootUuidShowsTheLiveSystemDialogAndEnds_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Exit") << 1;
}

void TestStartup::emptyRootUuidShowsTheLiveSystemDialogAndEnds()
{
    QFETCH(int, answer);
    ShellScene scene;
    // An empty root UUID is treated like a live system: the program shows a dialog instead of
    // going on.
    scene.answer(QStringLiteral("GetRootUUID"), ShellScene::reply({QString()}));
    QVERIFY(scene.startDaemon());

    GuiProcess program(GuiProcess::dialogAnswers({{QStringLiteral("MainWindow_liveSysDialog"), answer}}));
    QVERIFY2(program.finish(), qPrintable(program.errorOutput()));
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(scene.logText().contains(dialogLine(QStringLiteral("MainWindow_liveSysDialog"),
                                                 QStringLiteral("It is not recommended to run this tool in the live system"),
                                                 answer)),
             qPrintable(scene.logText()));
    // Exactly one call proves that the program stops right after GetRootUUID.
    QCOMPARE(calledMembers(scene.daemon.control().calls()), QStringList{QStringLiteral("GetRootUUID")});
}

void TestStartup::failedRootUuidEndsWithoutDialog()
{
    ShellScene scene;
    // A failed reply, unlike an empty one, ends the program at once with no dialog.
    scene.answer(QStringLiteral("GetRootUUID"), ShellScene::failure(QStringLiteral("daemon is gone")));
    QVERIFY(scene.startDaemon());

    GuiProcess program(GuiProcess::dialogAnswers({}));
    QVERIFY2(program.finish(), qPrintable(program.errorOutput()));
    QCOMPARE(program.exitCode(), 0);
    const QString log = scene.logText();
    // The log must hold the error level, the function that failed, the daemon's error text and the
    // exit notice.
    QVERIFY2(log.contains(QLatin1String("[E]")) && log.contains(QLatin1String("void MainWindowSnipe::initAllModule()"))
                 && log.contains(QLatin1String("daemon is gone")) && log.contains(QLatin1String(", exit now !")),
             qPrintable(log));
    QVERIFY2(!log.contains(QLatin1String("VDialog::exec")), qPrintable(log));
    QCOMPARE(calledMembers(scene.daemon.control().calls()), QStringList{QStringLiteral("GetRootUUID")});
}

// Each row names the daemon member that goes wrong and how, the text the log must then hold, and
// the answer to give the dialog.
void TestStartup::failedRecoveryTypeShowsAppNotSupportedAndEnds_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<int>("dialogAnswer");

    // A reply of 2 is logged as the retCode; the two spaces before it are part of the text the
    // program writes.
    QTest::newRow("unsupported file system") << "AutoInitSystemRecoveryType" << ShellScene::reply({2})
                                             << "AutoInitSystemRecoveryType failed, retCode =  2" << 0;
    QTest::newRow("recovery type call fails") << "AutoInitSystemRecoveryType"
                                              << ShellScene::failure(QStringLiteral("no recovery type"))
                                              << "no recovery type" << 0;
    QTest::newRow("system sync type fails") << "GetSystemSyncType" << ShellScene::failure(QStringLiteral("no sync"))
                                            << ", GetSystemSyncType failed: " << -1;
    QTest::newRow("user data sync type fails") << "GetUserDataSyncType"
                                               << ShellScene::failure(QStringLiteral("no sync"))
                                               << ", GetUserDataSyncType failed: " << 0;
}

// Whichever of the three calls goes wrong, the log gets the same initRecoveryType failure line and
// the same not-supported dialog, and the program ends with status 0.
void TestStartup::failedRecoveryTypeShowsAppNotSupportedAndEnds()
{
    QFETCH(QString, member);
    QFETCH(QJsonObject, answer);
    QFETCH(QString, logged);
    QFETCH(int, dialogAnswer);
    ShellScene scene;
    scene.answer(member, answer);
    QVERIFY(scene.startDaemon());

    GuiProcess program(
        GuiProcess::dialogAnswers({{QStringLiteral("MainWindow_appNotSupportDialog"), dialogAnswer}}));
    QVERIFY2(program.finish(), qPrintable(program.errorOutput()));
    QCOMPARE(program.exitCode(), 0);
    const QString log = scene.logText();
    QVERIFY2(log.contains(logged), qPrintable(log));
    QVERIFY2(log.contains(QLatin1String(", initRecoveryType failed, retCode = ")), qPrintable(log));
    QVERIFY2(log.contains(dialogLine(QStringLiteral("MainWindow_appNotSupportDialog"),
                                     QStringLiteral("This app does not work for your system, as it only supports "
                                                    "ext4, btrfs and xfs file systems."),
                                     dialogAnswer)),
             qPrintable(log));
    // No module was made: none of them asked for its backup lists.
    QVERIFY(scene.daemon.control().calls(QStringLiteral("ListUserDataBackup")).isEmpty());
}

// A failed GetBackupDeviceUUID is only logged: the program neither exits nor shows a dialog.
void TestStartup::failedBackupDeviceUuidKeepsAnEmptyWindow()
{
    ShellScene scene;
    scene.answer(QStringLiteral("GetBackupDeviceUUID"), ShellScene::failure(QStringLiteral("no backup device")));
    QVERIFY(scene.startDaemon());

    GuiProcess program(GuiProcess::dialogAnswers({}));
    // After the log line appears, a further 300 ms lets an exit that follows soon after it show up
    // in isRunning.
    QVERIFY2(waitForLog(scene, QStringLiteral("GetBackupDeviceUUID failed!, error:")), qPrintable(scene.logText()));
    QTest::qWait(300);
    QVERIFY2(program.isRunning(), qPrintable(program.errorOutput()));
    // No call after GetBackupDeviceUUID means that no module was set up.
    QCOMPARE(calledMembers(scene.daemon.control().calls()),
             (QStringList{QStringLiteral("GetRootUUID"), QStringLiteral("GetBackupDeviceUUID")}));
    QVERIFY(!scene.logText().contains(QLatin1String("VDialog::exec")));
}

// The daemon answers every call with its defaults, so set-up runs to the end.
void TestStartup::successfulStartSetsUpTheModulesAndKeepsRunning()
{
    ShellScene scene;
    QVERIFY(scene.startDaemon());

    // The restore module asks for the system backups only as an
    // administrator, and last.
    QStringList expected{QStringLiteral("GetRootUUID"), QStringLiteral("GetBackupDeviceUUID"),
                         QStringLiteral("AutoInitSystemRecoveryType"), QStringLiteral("GetSystemSyncType"),
                         QStringLiteral("GetUserDataSyncType"), QStringLiteral("ListUserDataBackup"),
                         QStringLiteral("QueryYImgBackup")};
    if (TestAccount::isAdministrator())
        expected << QStringLiteral("ListSystemBackup");
    GuiProcess program(GuiProcess::dialogAnswers({}));
    // Set-up under the sanitizers on a busy machine can take most of a minute.
    QVERIFY2(scene.daemon.control().waitForCall(expected.last(), 60000), qPrintable(program.errorOutput()));
    QVERIFY(program.isRunning());

    const QJsonArray calls = scene.daemon.control().calls();
    QCOMPARE(calledMembers(calls), expected);
    // Calls 1 and 2, GetBackupDeviceUUID and AutoInitSystemRecoveryType, must both get the root
    // UUID that GetRootUUID returned.
    const QJsonArray rootArgument{ShellScene::RootUuid};
    QCOMPARE(calls.at(1).toObject().value(QStringLiteral("args")).toArray(), rootArgument);
    QCOMPARE(calls.at(2).toObject().value(QStringLiteral("args")).toArray(), rootArgument);
    // The data backups asked for are the account's own.
    QCOMPARE(calls.at(5).toObject().value(QStringLiteral("args")).toArray(), QJsonArray{TestAccount::userName()});

    // The log line format of both appenders, and the catalogue it looked for.
    const QString log = scene.logText();
    // A line must start with the date and the time to the millisecond, the level letter in
    // brackets, and a bracketed number followed by a space. MultilineOption lets ^ match at the
    // start of any line, so one matching line is enough.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d, \\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\[[DIWEF]\\]\\[\\d+ \\] "),
                                QRegularExpression::MultilineOption)
                 .match(log)
                 .hasMatch(),
             qPrintable(log));
    // The catalogue path the program reports on its error output lies under the simulated tree's
    // root, which shows that the translations are looked up there.
    QVERIFY(program.errorOutput().contains(
        QStringLiteral("current load ts file: <%1/usr/share/yra-recovery/translations/gui/yra-recovery-gui_")
            .arg(scene.devices.tree.root())));
}

void TestStartup::takenSessionNameEndsWithStatusOne()
{
    ShellScene scene;
    QVERIFY(scene.startDaemon());
    // Registering the name on the test's own connection makes it taken before the program starts.
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY(bus.registerService(SessionService));

    GuiProcess program;
    QVERIFY2(program.finish(), qPrintable(program.errorOutput()));
    // Status 1 here sets this failure apart from the other ways the program ends, which all give
    // 0.
    QCOMPARE(program.exitCode(), 1);
    const QString log = scene.logText();
    QVERIFY2(log.contains(QLatin1String("[E]")) && log.contains(QLatin1String("registerService: the name com.corvel.daemon.YraRecoverySession is owned by :")),
             qPrintable(log));
    // The window is never shown, so module set-up never runs.
    QVERIFY(scene.daemon.control().calls().isEmpty());
    // The name is freed so that later tests' programs can register it.
    bus.unregisterService(SessionService);
}

void TestStartup::catalogueOfTheSystemLocaleTranslatesTheTexts()
{
    ShellScene scene;
    // The live command line makes the program show its first dialog early, and that dialog's text
    // is what gets checked.
    scene.devices.tree.write(QStringLiteral("/proc/cmdline"), "boot=live union=overlay\n");
    QFile catalogue(QStringLiteral(YRA_GUI_CATALOGUE));
    QVERIFY(catalogue.open(QIODevice::ReadOnly));
    // The catalogue built with the project is copied under the zh_CN name, which LC_ALL below
    // selects.
    scene.devices.tree.write(QStringLiteral("/usr/share/yra-recovery/translations/gui/yra-recovery-gui_zh_CN.qm"),
                             catalogue.readAll());
    QVERIFY(scene.startDaemon());

    QProcessEnvironment environment =
        GuiProcess::dialogAnswers({{QStringLiteral("MainWindow_liveCDDialog"), 1}});
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("zh_CN.UTF-8"));
    GuiProcess program(environment);
    QVERIFY2(program.finish(), qPrintable(program.errorOutput()));
    QCOMPARE(program.exitCode(), 0);
    // The dialog text must be the Chinese form of the live medium message.
    QVERIFY2(scene.logText().contains(dialogLine(QStringLiteral("MainWindow_liveCDDialog"),
                                                 QStringLiteral("当前环境为live系统，无法使用备份还原工具。"), 1)),
             qPrintable(scene.logText()));
}

int main(int argc, char **argv)
{
    // This runs before the application object is made.
    TestAccount::enter(argv);
    QCoreApplication app(argc, argv);
    TestStartup test;
    // This sets the source path the way QTEST_MAIN would, since main is written out here instead
    // of using that macro.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_startup.moc"
