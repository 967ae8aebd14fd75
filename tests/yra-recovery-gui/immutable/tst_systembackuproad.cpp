// The road of a system backup as a user walks it in the running window,
// against the daemon and polkit simulators: the start page, the system
// backup page, the checks before the start, progress, result, and every
// way the road can fail.

#include "accessibletree.h"
#include "systembackupscene.h"
#include "utils.h"
#include "vektatestmain.h"
#include "vguiapplicationhelper.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QUuid>

using Vekta::Gui::VGuiApplicationHelper;

namespace {

const QString SpaceCheck = QStringLiteral("CheckIncSystemBackupSpace");
const QString RedTip = QStringLiteral("QLabel {color: #FF5736;}");
const QString InsufficientSpace = QStringLiteral("Insufficient disk space. Please clean up first.");

QJsonObject progressReport(const QString &operateID, int progress, int remainSecond, int operateType = 23)
{
    return {{QStringLiteral("operateID"), operateID},
            {QStringLiteral("operateType"), operateType},
            {QStringLiteral("progress"), progress},
            {QStringLiteral("remainSecond"), remainSecond}};
}

QJsonObject endReport(const QString &operateID)
{
    return {{QStringLiteral("operateID"), operateID}, {QStringLiteral("operateType"), 23}};
}

} // namespace

class TestSystemBackupRoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void startPageWaitsForACardAndRefusesACloneOutsideAFullDiskInstallation();
    void backupRunsFromTheCardToOneResultPage();
    void nextStartsTheCheckedWayWhereverTheArrowKeysMovedTheList();
    void noteReachesTheDaemonInWholeCharacters();
    void startNeedsMoreThanOneGiBFree_data();
    void startNeedsMoreThanOneGiBFree();
    void errorReportEndsTheBackup_data();
    void errorReportEndsTheBackup();
    void runningTaskIsShownAsAConflictAndNothingIsSent_data();
    void runningTaskIsShownAsAConflictAndNothingIsSent();
    void refusedSpaceCheckUnlocksAndStaysOnThePage();
    void refusedStartEndsOnTheResultPage_data();
    void refusedStartEndsOnTheResultPage();
    void failedSpaceCheckCallKeepsThePageBeneathTheResult();
    void failedDaemonCallBeforeThePageShowsTheDBusError();
    void refusedAuthorisationKeepsTheStartPage();

private:
    /// Opens the page, starts with @p note and answers the space check;
    /// returns the identifier of the backup, which then runs.
    QString runUpToProgress(const QString &note = QString());
    int progressValue() const;

    std::unique_ptr<SystemBackupScene> m_scene;
};

// Runs once, before any scene is built, so every dialog the window opens reads this variable. The
// empty name matches dialogs that have no name, and -1 is the answer they return at once; the
// clone refusal on the start page is one such dialog, and its logged line ends in "-> -1".
void TestSystemBackupRoad::initTestCase()
{
    // Dialogs without a name answer at once, and say what they showed.
    qputenv("YRA_TEST_DIALOG_ANSWERS", R"({"": -1})");
}

// Runs before each test. The theme is set before the scene is built, so each test's window starts
// from the same light theme.
void TestSystemBackupRoad::init()
{
    VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::LightType);
    m_scene = std::make_unique<SystemBackupScene>();
}

// Destroying the scene also destroys its daemon and polkit simulators. The call lists that the
// tests count therefore start empty in the next test's fresh scene.
void TestSystemBackupRoad::cleanup()
{
    m_scene.reset();
}

// Stops at the first step that fails and returns an empty string, so callers only need to check
// isEmpty(). A result of 0 in the space check is the answer that lets the backup start. The ID is
// returned only when that answer has actually switched the window to the progress page.
QString TestSystemBackupRoad::runUpToProgress(const QString &note)
{
    if (!m_scene->openSystemBackupPage())
        return QString();
    const QJsonArray request = m_scene->startBackup(note);
    const QString operateID = request.at(0).toString();
    if (operateID.isEmpty() || !m_scene->reportCheckSpace(operateID, 0))
        return QString();
    return m_scene->pageName() == QLatin1String("ProgressWidgetV2") ? operateID : QString();
}

// Returns -1 when no progress bar exists yet. This keeps a missing bar apart from a real value of
// 0.
int TestSystemBackupRoad::progressValue() const
{
    // Looks the bar up by its object name each time, because the progress page is created only
    // when the road reaches it.
    auto *bar = qobject_cast<QProgressBar *>(m_scene->named(QStringLiteral("ProgressWidgetV2_progressBar")));
    return bar ? bar->value() : -1;
}

// Card 2 is the clone way. It must be refused after its dialog and must never reach polkit.
void TestSystemBackupRoad::startPageWaitsForACardAndRefusesACloneOutsideAFullDiskInstallation()
{
    QVERIFY(m_scene->start());
    // Nothing of the later pages is made before the user asks for it.
    for (QWidget *widget : QApplication::allWidgets())
        QVERIFY(!widget->inherits("ImmuSystemBackupWidget") && !widget->inherits("ProgressWidgetV2"));
    // Next stays disabled until a card is clicked.
    QPushButton *next = m_scene->button(QStringLiteral("yraBackup_Next"));
    QVERIFY(next);
    QVERIFY(!next->isEnabled());

    // The test machine's fstab has neither /persistent nor /sysroot.
    m_scene->click(m_scene->startPageCard(2));
    QVERIFY(next->isEnabled());
    QTest::ignoreMessage(QtInfoMsg,
                         "VDialog::exec  \"\" \"System clone is not supported in the current environment.\" -> -1");
    m_scene->click(next);
    // Gives the refusal dialog and any page switch time to settle before the page is checked.
    QTest::qWait(200);
    QCOMPARE(m_scene->pageName(), QStringLiteral("immuBackupWidget"));
    // Because the clone is refused before authorisation, polkit sees no call at all.
    QVERIFY(m_scene->polkit.control().calls().isEmpty());
}

// Walks the whole successful road: authorisation, the daemon queries behind the page, the start
// request, the space check filter, progress, and the result page with its two ways out.
void TestSystemBackupRoad::backupRunsFromTheCardToOneResultPage()
{
    QVERIFY(m_scene->start());
    QVERIFY(m_scene->openSystemBackupPage());
    // Opening the page costs exactly one authorisation check.
    QVERIFY(m_scene->polkit.control().calls(QStringLiteral("CheckAuthorization")).size() == 1);

    SimControl &daemon = m_scene->shell.daemon.control();
    // Module set-up asked each of the two once already.
    QCOMPARE(daemon.calls(QStringLiteral("GetRootUUID")).size(), 2);
    const QJsonArray deviceCalls = daemon.calls(QStringLiteral("GetBackupDeviceUUID"));
    QCOMPARE(deviceCalls.size(), 2);
    // The backup device is asked for by the root's UUID.
    QCOMPARE(deviceCalls.last().toObject().value(QStringLiteral("args")).toArray(),
             QJsonArray{ShellScene::RootUuid});
    const QJsonArray partitionCalls = daemon.calls(QStringLiteral("GetPartition"));
    // The partition is asked once, and only for the backup device that the previous query
    // returned.
    QCOMPARE(partitionCalls.size(), 1);
    QCOMPARE(partitionCalls.first().toObject().value(QStringLiteral("args")).toArray(),
             QJsonArray{ShellScene::BackupDeviceUuid});

    // With enough free space the tip is empty and the start button is enabled.
    QCOMPARE(m_scene->labelText(QStringLiteral("yraBackup_SystemBackupTips")), QString());
    QVERIFY(m_scene->button(QStringLiteral("yraBackup_SystemBackupBackUp"))->isEnabled());
    QVERIFY(!m_scene->windowLocked());

    // Start with a note: the daemon checks the space of exactly this request.
    const QJsonArray request = m_scene->startBackup(QStringLiteral("Before the update"));
    QCOMPARE(daemon.calls(QStringLiteral("IsRunning")).size(), 1);
    // The request has seven fields. Their types match the "(ssissss)" signature used later for the
    // space check call: the brace-wrapped operation UUID, user name, the integer -1, OS version,
    // root UUID, backup device UUID and note.
    QCOMPARE(request.size(), 7);
    const QString operateID = request.at(0).toString();
    QVERIFY(QUuid::fromString(operateID).isNull() == false);
    QVERIFY(operateID.startsWith(QLatin1Char('{')));
    QCOMPARE(request.at(1).toString(), Utils::getCurrentUserName());
    QCOMPARE(request.at(2).toInt(), -1);
    QCOMPARE(request.at(3).toString(), Utils::getOSVersion());
    QCOMPARE(request.at(4).toString(), ShellScene::RootUuid);
    QCOMPARE(request.at(5).toString(), ShellScene::BackupDeviceUuid);
    QCOMPARE(request.at(6).toString(), QStringLiteral("Before the update"));
    // Starting locks the window but still leaves navigation enabled until the space check answers.
    QVERIFY(m_scene->windowLocked());
    QVERIFY(m_scene->navigationEnabled());

    // Only the system check of this request counts, and only its type 6.
    QVERIFY(m_scene->reportCheckSpace(operateID, 0, 4));
    QVERIFY(m_scene->reportCheckSpace(QStringLiteral("{another}"), 0));
    QVERIFY(m_scene->reportCheckSpace(operateID, 0, 5, 5));
    QVERIFY(daemon.calls(QStringLiteral("SystemBackup")).isEmpty());
    QVERIFY(m_scene->reportCheckSpace(operateID, 0));
    const QJsonArray started = daemon.calls(QStringLiteral("SystemBackup"));
    QCOMPARE(started.size(), 1);
    // The first argument of SystemBackup is the very array that was sent to the space check.
    QCOMPARE(started.first().toObject().value(QStringLiteral("args")).toArray().first().toArray(), request);

    QCOMPARE(m_scene->pageName(), QStringLiteral("ProgressWidgetV2"));
    QVERIFY(m_scene->windowLocked());
    // While the backup runs, navigation is disabled and the back button is hidden, so the user
    // cannot leave the progress page.
    QVERIFY(!m_scene->navigationEnabled());
    QVERIFY(!m_scene->backButtonVisible());
    QCOMPARE(progressValue(), 0);

    QVERIFY(m_scene->emitReport(QStringLiteral("ReportProgress"), progressReport(operateID, 40, 3725)));
    QCOMPARE(progressValue(), 40);
    // The remaining time is shown as hours, minutes and seconds. 3725 s is 1·3600 + 2·60 + 5,
    // which gives "01:02:05".
    QCOMPARE(m_scene->labelText(QStringLiteral("ProgressWidgetV2_remainTime")), QStringLiteral("01:02:05"));
    // Reports of another operation or another kind move nothing.
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportProgress"), progressReport(QStringLiteral("{x}"), 70, 1)));
    // This report differs only in its type, 2 instead of the default 23.
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportProgress"), progressReport(operateID, 80, 1, 2)));
    QVERIFY(m_scene->emitReport(QStringLiteral("Success"), endReport(QStringLiteral("{x}"))));
    QCOMPARE(progressValue(), 40);
    QCOMPARE(m_scene->pageName(), QStringLiteral("ProgressWidgetV2"));

    // Reaching 100 is enough to switch to the result page, before any Success report arrives.
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportProgress"), progressReport(operateID, 100, 0)));
    QCOMPARE(m_scene->pageName(), QStringLiteral("ResultWidgetV2"));
    QCOMPARE(m_scene->labelText(QStringLiteral("ResultWidgetV2_resultText")), QStringLiteral("Backup successful!"));
    // A screen reader finds the label by its name and reads its text.
    QAccessibleInterface *result = findAccessible(m_scene->window.get(), QStringLiteral("ResultWidgetV2_resultText"));
    QVERIFY(result);
    QCOMPARE(accessibleText(result), QStringLiteral("Backup successful!"));
    QCOMPARE(result->text(QAccessible::Description), QStringLiteral("Backup successful!"));
    QVERIFY(!m_scene->windowLocked());
    QVERIFY(m_scene->navigationEnabled());
    QVERIFY(m_scene->backButtonVisible());

    // The daemon's own end refreshes the same page; it is not stacked twice,
    // so one step back leads to the system backup page.
    QVERIFY(m_scene->emitReport(QStringLiteral("Success"), endReport(operateID)));
    QCOMPARE(m_scene->pageName(), QStringLiteral("ResultWidgetV2"));
    QVERIFY(!m_scene->windowLocked());
    m_scene->click(m_scene->named(QStringLiteral("backwardButton")));
    QCOMPARE(m_scene->pageName(), QStringLiteral("ImmuSystemBackupWidget"));

    // "OK" on the result page leads home.
    QVERIFY(m_scene->emitReport(QStringLiteral("Success"), endReport(operateID)));
    m_scene->click(m_scene->button(QStringLiteral("ResultWidgetV2_Button")));
    QCOMPARE(m_scene->pageName(), QStringLiteral("immuBackupWidget"));
}

// The arrow key moves the list's current row away from the clicked card. Next must still follow
// the card that was checked.
void TestSystemBackupRoad::nextStartsTheCheckedWayWhereverTheArrowKeysMovedTheList()
{
    QVERIFY(m_scene->start());
    m_scene->click(m_scene->startPageCard(0));
    auto *list = qobject_cast<QAbstractItemView *>(m_scene->named(QStringLiteral("yraBackup_BackupListView")));
    QVERIFY(list);
    QTest::keyClick(list, Qt::Key_Right);
    QCOMPARE(list->currentIndex().row(), 1);

    m_scene->click(m_scene->button(QStringLiteral("yraBackup_Next")));
    // The system backup page appears only after authorisation and the daemon queries, so the check
    // polls for up to ten seconds.
    QTRY_COMPARE_WITH_TIMEOUT(m_scene->pageName(), QStringLiteral("ImmuSystemBackupWidget"), 10000);
    // A single GetPartition call shows the page was set up once, for the system way.
    QCOMPARE(m_scene->shell.daemon.control().calls(QStringLiteral("GetPartition")).size(), 1);
}

void TestSystemBackupRoad::noteReachesTheDaemonInWholeCharacters()
{
    QVERIFY(m_scene->start());
    QVERIFY(m_scene->openSystemBackupPage());
    QWidget *editor = m_scene->named(QStringLiteral("yraBackup_SystemBackuptextEdit"));
    // Counts of characters here are QString code units, the same unit as the editor's 40-character
    // limit.
    const QString thirtyNine = QStringLiteral("Before the update of the kernel, weekly");
    QCOMPARE(thirtyNine.size(), 39);
    QTest::keyClicks(editor, thirtyNine);
    // An emoji comes in one key event, both halves of its surrogate pair at
    // once; the 40-character limit takes it whole.
    QKeyEvent emoji(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\U0001F600"));
    QApplication::sendEvent(editor, &emoji);

    // No note is passed here. The request must carry exactly what the editor holds: the 39
    // characters without the emoji.
    const QJsonArray request = m_scene->startBackup(QString());
    QCOMPARE(request.size(), 7);
    QCOMPARE(request.at(6).toString(), thirtyNine);
}

// The boundary lies at exactly 1 GiB: that much free space is accepted, and one byte less is
// refused.
void TestSystemBackupRoad::startNeedsMoreThanOneGiBFree_data()
{
    QTest::addColumn<quint64>("free");
    QTest::addColumn<bool>("startAllowed");
    QTest::newRow("one byte short of 1 GiB") << quint64(SystemBackupScene::GiB - 1) << false;
    QTest::newRow("exactly 1 GiB") << quint64(SystemBackupScene::GiB) << true;
}

void TestSystemBackupRoad::startNeedsMoreThanOneGiBFree()
{
    QFETCH(quint64, free);
    QFETCH(bool, startAllowed);
    // The partition is reported with 100 GiB of total space, so only the free amount decides the
    // result.
    m_scene->shell.answer(QStringLiteral("GetPartition"), SystemBackupScene::partition(100 * SystemBackupScene::GiB, free));
    QVERIFY(m_scene->start());
    QVERIFY(m_scene->openSystemBackupPage());

    // When the start is refused, the button is disabled and the tip gives the reason before the
    // user tries.
    QCOMPARE(m_scene->button(QStringLiteral("yraBackup_SystemBackupBackUp"))->isEnabled(), startAllowed);
    QCOMPARE(m_scene->labelText(QStringLiteral("yraBackup_SystemBackupTips")),
             startAllowed ? QString() : InsufficientSpace);
}

// Without errMsg, the error line of the result page stays empty. The code string still appears in
// the result sentence in both rows.
void TestSystemBackupRoad::errorReportEndsTheBackup_data()
{
    QTest::addColumn<QJsonObject>("extra");
    QTest::addColumn<QString>("errorText");
    QTest::newRow("with errMsg") << QJsonObject{{QStringLiteral("errMsg"), QStringLiteral("snapshot store full")},
                                                {QStringLiteral("errCodeStr"), QStringLiteral("E1207")}}
                                 << "snapshot store full";
    QTest::newRow("without errMsg") << QJsonObject{{QStringLiteral("errCodeStr"), QStringLiteral("E1207")}}
                                    << "";
}

void TestSystemBackupRoad::errorReportEndsTheBackup()
{
    QFETCH(QJsonObject, extra);
    QFETCH(QString, errorText);
    QVERIFY(m_scene->start());
    const QString operateID = runUpToProgress();
    QVERIFY(!operateID.isEmpty());

    QJsonObject report = endReport(operateID);
    // The extra fields are added to the plain end report, so both rows share the same operateID
    // and operateType.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        report.insert(it.key(), it.value());
    // Another operation's error is not ours.
    QJsonObject foreign = report;
    foreign.insert(QStringLiteral("operateID"), QStringLiteral("{x}"));
    QVERIFY(m_scene->emitReport(QStringLiteral("Error"), foreign));
    QCOMPARE(m_scene->pageName(), QStringLiteral("ProgressWidgetV2"));

    QVERIFY(m_scene->emitReport(QStringLiteral("Error"), report));
    QCOMPARE(m_scene->pageName(), QStringLiteral("ResultWidgetV2"));
    // The result sentence is built from errCodeStr alone, whatever errMsg says.
    QCOMPARE(m_scene->labelText(QStringLiteral("ResultWidgetV2_resultText")),
             QStringLiteral("Operation failed,error code: E1207"));
    QCOMPARE(m_scene->labelText(QStringLiteral("ResultWidgetV2_errorMsg")), errorText);
    QVERIFY(!m_scene->windowLocked());
    QVERIFY(m_scene->navigationEnabled());

    // The operation is forgotten: its late reports change nothing.
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportProgress"), progressReport(operateID, 100, 0)));
    QCOMPARE(m_scene->labelText(QStringLiteral("ResultWidgetV2_resultText")),
             QStringLiteral("Operation failed,error code: E1207"));
    // Nor do reports that name no operation, now that none is kept.
    QJsonObject anonymous = report;
    anonymous.remove(QStringLiteral("operateID"));
    anonymous.insert(QStringLiteral("errCodeStr"), QStringLiteral("E9"));
    QVERIFY(m_scene->emitReport(QStringLiteral("Error"), anonymous));
    QVERIFY(m_scene->emitReport(QStringLiteral("Success"), endReport(QString())));
    QCOMPARE(m_scene->labelText(QStringLiteral("ResultWidgetV2_resultText")),
             QStringLiteral("Operation failed,error code: E1207"));
}

void TestSystemBackupRoad::runningTaskIsShownAsAConflictAndNothingIsSent_data()
{
    QTest::addColumn<QJsonObject>("context");
    QTest::addColumn<QString>("tip");
    // In the first row, GetContext returns the running task's details and the tip quotes the user
    // and kind of task. In the second row, the call fails and the tip falls back to the D-Bus
    // error.
    QTest::newRow("a task runs") << ShellScene::reply({0, QStringLiteral("{other}"), QStringLiteral("alice"), 2, 30})
                                 << "Task conflict, user alice's task Data backup has not been completed";
    // Whose task it is stays unknown: no conflict with empty names.
    QTest::newRow("the daemon does not say whose") << ShellScene::failure(QStringLiteral("no context"))
                                                   << "DBus error, please try again";
}

void TestSystemBackupRoad::runningTaskIsShownAsAConflictAndNothingIsSent()
{
    QFETCH(QJsonObject, context);
    QFETCH(QString, tip);
    // IsRunning answers true, so the start must stop at the conflict check.
    m_scene->shell.answer(QStringLiteral("IsRunning"), ShellScene::reply({true}));
    m_scene->shell.answer(QStringLiteral("GetContext"), context);
    QVERIFY(m_scene->start());
    QVERIFY(m_scene->openSystemBackupPage());

    // An empty request means the start went no further than the conflict check: no space check was
    // asked and the window stayed unlocked.
    QVERIFY(m_scene->startBackup(QStringLiteral("note")).isEmpty());
    QCOMPARE(m_scene->labelText(QStringLiteral("yraBackup_SystemBackupTips")), tip);
    // The tip must carry the RedTip style sheet, not just the text.
    QCOMPARE(m_scene->named(QStringLiteral("yraBackup_SystemBackupTips"))->styleSheet(), RedTip);
    QVERIFY(!m_scene->windowLocked());
    // The conflict is looked up once per refused start.
    QCOMPARE(m_scene->shell.daemon.control().calls(QStringLiteral("GetContext")).size(), 1);

    // Once the other task is done, a new start clears the tip and goes on.
    QVERIFY(m_scene->shell.daemon.control().updateScript(
        {{QStringLiteral("IsRunning"), ShellScene::reply({false})}}));
    // A successful start both clears the old tip and locks the window again.
    QVERIFY(!m_scene->startBackup(QString()).isEmpty());
    QCOMPARE(m_scene->labelText(QStringLiteral("yraBackup_SystemBackupTips")), QString());
    QVERIFY(m_scene->windowLocked());
}

// A space check result of 2 refuses the start. The window unlocks, the page stays, the
// insufficient-space tip appears, and SystemBackup is never called.
void TestSystemBackupRoad::refusedSpaceCheckUnlocksAndStaysOnThePage()
{
    QVERIFY(m_scene->start());
    QVERIFY(m_scene->openSystemBackupPage());
    const QString operateID = m_scene->startBackup(QString()).at(0).toString();
    QVERIFY(m_scene->windowLocked());

    QVERIFY(m_scene->reportCheckSpace(operateID, 2));
    QCOMPARE(m_scene->pageName(), QStringLiteral("ImmuSystemBackupWidget"));
    QCOMPARE(m_scene->labelText(QStringLiteral("yraBackup_SystemBackupTips")), InsufficientSpace);
    QVERIFY(!m_scene->windowLocked());
    QVERIFY(m_scene->shell.daemon.control().calls(QStringLiteral("SystemBackup")).isEmpty());
}

// In both rows the result sentence is the same. Only the error line tells a refusal (reply 1)
// apart from a failed D-Bus call.
void TestSystemBackupRoad::refusedStartEndsOnTheResultPage_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("errorText");
    QTest::newRow("daemon refuses") << ShellScene::reply({1}) << "Sorry, backup failed!";
    QTest::newRow("D-Bus error") << ShellScene::failure(QStringLiteral("busy")) << "DBus error, please try again";
}

void TestSystemBackupRoad::refusedStartEndsOnTheResultPage()
{
    QFETCH(QJsonObject, answer);
    QFETCH(QString, errorText);
    m_scene->shell.answer(QStringLiteral("SystemBackup"), answer);
    QVERIFY(m_scene->start());
    QVERIFY(m_scene->openSystemBackupPage());
    const QString operateID = m_scene->startBackup(QString()).at(0).toString();
    // The space check passes, so the refusal comes from the SystemBackup call itself.
    QVERIFY(m_scene->reportCheckSpace(operateID, 0));

    QCOMPARE(m_scene->pageName(), QStringLiteral("ResultWidgetV2"));
    QCOMPARE(m_scene->labelText(QStringLiteral("ResultWidgetV2_resultText")), QStringLiteral("Sorry, backup failed!"));
    QCOMPARE(m_scene->labelText(QStringLiteral("ResultWidgetV2_errorMsg")), errorText);
    QVERIFY(!m_scene->windowLocked());
    QVERIFY(m_scene->navigationEnabled());
    // The page the user started from lies beneath the result.
    m_scene->click(m_scene->named(QStringLiteral("backwardButton")));
    QCOMPARE(m_scene->pageName(), QStringLiteral("ImmuSystemBackupWidget"));
}

// Checks that a progress page left from an earlier run does not end up beneath the result page
// when the space check call itself fails.
void TestSystemBackupRoad::failedSpaceCheckCallKeepsThePageBeneathTheResult()
{
    QVERIFY(m_scene->start());
    // A first backup leaves a progress page behind.
    const QString first = runUpToProgress();
    QVERIFY(!first.isEmpty());
    QVERIFY(m_scene->emitReport(QStringLiteral("Success"), endReport(first)));
    m_scene->click(m_scene->button(QStringLiteral("ResultWidgetV2_Button")));
    QCOMPARE(m_scene->pageName(), QStringLiteral("immuBackupWidget"));

    // The key names the call with its D-Bus signature, matching the seven-field request. The call
    // fails instead of answering.
    QVERIFY(m_scene->shell.daemon.control().updateScript(
        {{QStringLiteral("CheckIncSystemBackupSpace((ssissss))"), ShellScene::failure(QStringLiteral("gone"))}}));
    QVERIFY(m_scene->openSystemBackupPage());
    // Clicking the start button directly goes through the same start path as startBackup.
    m_scene->click(m_scene->button(QStringLiteral("yraBackup_SystemBackupBackUp")));
    QCOMPARE(m_scene->pageName(), QStringLiteral("ResultWidgetV2"));
    QCOMPARE(m_scene->labelText(QStringLiteral("ResultWidgetV2_errorMsg")),
             QStringLiteral("DBus error, please try again"));
    QVERIFY(!m_scene->windowLocked());

    // One step back leads to the system backup page, not to the first run's progress page.
    m_scene->click(m_scene->named(QStringLiteral("backwardButton")));
    QCOMPARE(m_scene->pageName(), QStringLiteral("ImmuSystemBackupWidget"));
    // The forgotten check's late answer starts nothing.
    QVERIFY(m_scene->reportCheckSpace(first, 0));
    QCOMPARE(m_scene->shell.daemon.control().calls(QStringLiteral("SystemBackup")).size(), 1);
}

void TestSystemBackupRoad::failedDaemonCallBeforeThePageShowsTheDBusError()
{
    // Module set-up gets its answer; the page's own question fails.
    m_scene->shell.answer(QStringLiteral("GetBackupDeviceUUID"),
                          {{QStringLiteral("queue"), QJsonArray{ShellScene::reply({ShellScene::BackupDeviceUuid}),
                                                                ShellScene::failure(QStringLiteral("gone"))}}});
    QVERIFY(m_scene->start());
    m_scene->click(m_scene->startPageCard(0));
    m_scene->click(m_scene->button(QStringLiteral("yraBackup_Next")));
    // The failure is reported asynchronously, so the page check polls.
    QTRY_COMPARE(m_scene->pageName(), QStringLiteral("ResultWidgetV2"));
    QCOMPARE(m_scene->labelText(QStringLiteral("ResultWidgetV2_resultText")), QStringLiteral("Sorry, backup failed!"));
    QCOMPARE(m_scene->labelText(QStringLiteral("ResultWidgetV2_errorMsg")),
             QStringLiteral("DBus error, please try again"));
    // Because the device query failed, the partition is never asked for.
    QVERIFY(m_scene->shell.daemon.control().calls(QStringLiteral("GetPartition")).isEmpty());
    m_scene->click(m_scene->button(QStringLiteral("ResultWidgetV2_Button")));
    QCOMPARE(m_scene->pageName(), QStringLiteral("immuBackupWidget"));
}

// start(false) starts the scene with authorisation refused. The start page must stay and no daemon
// query for the page may follow.
void TestSystemBackupRoad::refusedAuthorisationKeepsTheStartPage()
{
    QVERIFY(m_scene->start(false));
    m_scene->click(m_scene->startPageCard(0));
    m_scene->click(m_scene->button(QStringLiteral("yraBackup_Next")));
    QVERIFY(m_scene->polkit.control().waitForCall(QStringLiteral("CheckAuthorization")));
    // After the polkit call arrives, this wait leaves time for any page switch that a refusal must
    // not cause.
    QTest::qWait(300);
    QCOMPARE(m_scene->pageName(), QStringLiteral("immuBackupWidget"));
    QVERIFY(m_scene->shell.daemon.control().calls(QStringLiteral("GetPartition")).isEmpty());
}

VEKTA_TEST_MAIN(TestSystemBackupRoad)
#include "tst_systembackuproad.moc"
