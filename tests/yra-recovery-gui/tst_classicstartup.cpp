// The classic window's start-up as a program of its own (the preview
// program that opens it), against the daemon simulator: every path that
// ends it ends with status 0, and a start that succeeds keeps running and
// serves the session requests.

#include "shellscene.h"
#include "vektatestmain.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QProcess>
#include <QTest>

namespace {

// Dialog object names. They are used as keys of the dialog answers and appear in the program's
// "VDialog::exec <name> " lines on standard error.
const QString LiveMedium = QStringLiteral("MainWindow_liveCDDialog");
const QString LiveSystem = QStringLiteral("MainWindow_liveSysDialog");
const QString NotSupported = QStringLiteral("MainWindow_appNotSupportDialog");

// The set-up members in the order a successful start calls them. The successful-start test
// compares the calls against this list as it stands.
const QStringList SetUpMembers{QStringLiteral("GetRootUUID"), QStringLiteral("GetBackupDeviceUUID"),
                               QStringLiteral("AutoInitSystemRecoveryType"), QStringLiteral("GetSystemSyncType"),
                               QStringLiteral("GetUserDataSyncType")};

// The set-up calls among the daemon's calls, in order.
QStringList setUpCalls(const QJsonArray &calls)
{
    // Keeps only set-up members, in call order and with repeats, so other calls such as IsRunning
    // do not affect the comparison.
    QStringList members;
    for (const QJsonValue &call : calls) {
        const QString member = call.toObject().value(QStringLiteral("member")).toString();
        if (SetUpMembers.contains(member))
            members << member;
    }
    return members;
}

// A classic release: not immutable, MajorVersion 23.
void makeClassic(ShellScene &scene)
{
    // The fake tool answers "-s" with a mode that is not immutable.
    scene.devices.tools.add(QStringLiteral("corvel-immutable-ctl"), QStringLiteral("-s"), "Immutable mode:false\n");
    // Overwrites the MajorVersion 25 file that ShellScene writes.
    scene.devices.tree.write(QStringLiteral("/etc/os-version"), "[Version]\nMajorVersion=23\nMinorVersion=1050\n");
}

} // namespace

class TestClassicStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endingPaths_data();
    void endingPaths();
    void successfulStartKeepsRunningAndServesTheSession();
};

void TestClassicStartup::endingPaths_data()
{
    // Columns: whether the boot line is a live medium, which member answers to override, the
    // dialog expected (empty: none), the button index it answers with, a text standard error must
    // contain, and the set-up calls expected in order.
    QTest::addColumn<bool>("liveMedium");
    QTest::addColumn<QJsonObject>("methods");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QStringList>("calls");

    const QJsonObject none;
    const QStringList nothing;
    // Each listed index, -1 included, must end the program with status 0 after the same single
    // dialog.
    for (int answer : {0, 1, -1}) {
        QTest::addRow("live medium, answer %d", answer)
            << true << none << LiveMedium << answer
            << "The current environment is live system, can not use backup and restore tools." << nothing;
    }
    // A D-Bus error for the root UUID ends the start without any dialog, after that one call.
    QTest::newRow("no root UUID") << false
                                  << QJsonObject{{"GetRootUUID", ShellScene::failure(QStringLiteral("daemon gone"))}}
                                  << QString() << 0 << ", exit now !" << QStringList{"GetRootUUID"};
    for (int answer : {0, 1, -1}) {
        QTest::addRow("empty root UUID, answer %d", answer)
            << false << QJsonObject{{"GetRootUUID", ShellScene::reply({QString()})}} << LiveSystem << answer
            << "It is not recommended to run this tool in the live system" << QStringList{"GetRootUUID"};
    }
    const QStringList upToInit{"GetRootUUID", "GetBackupDeviceUUID", "AutoInitSystemRecoveryType"};
    for (int answer : {0, -1}) {
        QTest::addRow("recovery type refused, answer %d", answer)
            << false << QJsonObject{{"AutoInitSystemRecoveryType", ShellScene::reply({1})}} << NotSupported << answer
            << "This app does not work for your system, as it only supports ext4, btrfs and xfs file systems."
            << upToInit;
    }
    // A failed GetSystemSyncType is logged with the code shown and ends in the not-supported
    // dialog, after four set-up calls.
    QTest::newRow("sync type unknown")
        << false << QJsonObject{{"GetSystemSyncType", ShellScene::failure(QStringLiteral("no sync type"))}}
        << NotSupported << 0 << "initRecoveryType failed, retCode =  13"
        << (upToInit + QStringList{"GetSystemSyncType"});
}

void TestClassicStartup::endingPaths()
{
    QFETCH(bool, liveMedium);
    QFETCH(QJsonObject, methods);
    QFETCH(QString, dialog);
    QFETCH(int, answer);
    QFETCH(QString, logged);
    QFETCH(QStringList, calls);
    ShellScene scene;
    makeClassic(scene);
    // A boot line with boot=live in the fixture tree makes the program see a live medium.
    if (liveMedium)
        scene.devices.tree.write(QStringLiteral("/proc/cmdline"), "BOOT_IMAGE=/live/vmlinuz boot=live union=overlay quiet\n");
    // Row overrides replace only their members. All other members keep the successful answers.
    for (auto method = methods.constBegin(); method != methods.constEnd(); ++method)
        scene.answer(method.key(), method.value().toObject());
    QVERIFY(scene.startDaemon());

    QJsonObject answers;
    // Rows without a dialog give no answer at all.
    if (!dialog.isEmpty())
        answers.insert(dialog, answer);
    GuiProcess program(GuiProcess::dialogAnswers(answers), QStringLiteral(YRA_CLASSIC_PREVIEW));
    // The program must end by itself within finish()'s default 30 seconds. On failure, its
    // standard error is shown.
    QVERIFY2(program.finish(), qPrintable(program.errorOutput()));
    QCOMPARE(program.exitCode(), 0);
    const QString output = program.errorOutput();
    QVERIFY2(output.contains(logged), qPrintable(output));
    if (!dialog.isEmpty())
        QVERIFY2(output.contains(QStringLiteral("VDialog::exec %1 ").arg(dialog)), qPrintable(output));
    // Exactly one dialog in rows that expect one, and none otherwise.
    QCOMPARE(output.count(QLatin1String("VDialog::exec ")), dialog.isEmpty() ? 0 : 1);
    QCOMPARE(setUpCalls(scene.daemon.control().calls()), calls);
}

void TestClassicStartup::successfulStartKeepsRunningAndServesTheSession()
{
    ShellScene scene;
    makeClassic(scene);
    QVERIFY(scene.startDaemon());
    GuiProcess program(GuiProcess::dialogAnswers({}), QStringLiteral(YRA_CLASSIC_PREVIEW));
    // The last set-up call is the sign that start-up has passed set-up. It is waited for before
    // anything is checked.
    QVERIFY(scene.daemon.control().waitForCall(QStringLiteral("GetUserDataSyncType"), 20000));
    QCOMPARE(setUpCalls(scene.daemon.control().calls()), SetUpMembers);

    // Another program of the desktop asks for the clone page.
    const QString service = QStringLiteral("com.corvel.daemon.YraRecoverySession");
    // The count is taken before the request, so the check below can demand exactly one new
    // IsRunning call.
    const int asked = int(scene.daemon.control().calls(QStringLiteral("IsRunning")).size());
    QProcess caller;
    // dbus-send calls ShowSystemClonePage on the session bus, as another desktop program would. It
    // waits for the reply, so exit code 0 means the call was served.
    caller.start(QStringLiteral("dbus-send"),
                 {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=") + service,
                  QStringLiteral("/com/corvel/daemon/YraRecoverySession"),
                  service + QStringLiteral(".ShowSystemClonePage")});
    QVERIFY(caller.waitForFinished(20000));
    QCOMPARE(caller.exitCode(), 0);
    // Serving the request made exactly one IsRunning call to the daemon.
    QCOMPARE(scene.daemon.control().calls(QStringLiteral("IsRunning")).size(), asked + 1);
    QVERIFY(program.isRunning());
    // Serving the request must leave the program running and must not raise any dialog.
    QVERIFY(!program.errorOutput().contains(QLatin1String("VDialog::exec")));
}

VEKTA_TEST_MAIN(TestClassicStartup)
#include "tst_classicstartup.moc"
