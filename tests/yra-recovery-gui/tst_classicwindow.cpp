// The classic window hosted in the test process against the daemon and
// polkit simulators: the module switch under the edition and clone policy,
// module set-up's calls, the page stack, the start pages' cards and help
// popups in the card layout, the backup-location chooser with the daemon's
// space reports, the backup-file manager and the session service's requests.

#include "classicwindowscene.h"
#include "moduleinterface.h"
#include "recoverysessiondbusservice.h"
#include "testaccount.h"
#include "vbuttonbox.h"
#include "vektatestmain.h"
#include "vspinner.h"
#include "vtitlebar.h"

#include <QAbstractButton>
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTreeView>
#include <QUuid>

#include <algorithm>
#include <map>
#include <memory>

using Vekta::Widget::VButtonBox;

namespace {

// D-Bus name of the session service; callSessionMethod uses it both as the destination and, with a
// dot and the method name, as the full member to call.
const QString SessionService = QStringLiteral("com.corvel.daemon.YraRecoverySession");
// Accessible names of the switch buttons, compared with what switchButtonNames() and
// checkedSwitchButton() return.
const QString BackupButton = QStringLiteral("yra-recovery-gui-Backup");
const QString RestoreButton = QStringLiteral("yra-recovery-gui-Restore");
const QString AdvancedButton = QStringLiteral("yra-recovery-gui-Advanced");
// Status line the chooser shows once a space check has passed; spaceReport_data expects it only
// for the report kinds that are shown.
const QString LocationSet = QStringLiteral("Backup location successfully set");
// Status line expected after a shown report whose errCode is anything but 0, including a missing
// errCode.
const QString LacksSpace = QStringLiteral("sdb1: Insufficient space in the selected partition");
// The modules' start pages.
const QString BackupPage = QStringLiteral("backupWidget");
const QString RestorePage = QStringLiteral("yraRestore_RestoreWidget");
const QString AdvancedPage = QStringLiteral("AdvancedWidget");

// The dialog lines that VDialog logs under YRA_TEST_DIALOG_ANSWERS.
QStringList dialogLines;
// Handler that was in place before initTestCase installed keepDialogLines; each message is passed
// on to it.
QtMessageHandler previousHandler = nullptr;

// Keeps, in arrival order, only the messages that start with "VDialog::exec ", until init clears
// them for the next row. It then forwards every message, so the test framework's own handler still
// sees it; the ignoreMessage expectation in locationIsSaidToBeSetOnlyOnceTheDaemonTookIt depends
// on this.
void keepDialogLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("VDialog::exec ")))
        dialogLines << message;
    previousHandler(type, context, message);
}

// Counts the kept lines that contain "VDialog::exec <name> ". The trailing space keeps a name from
// matching a longer one that starts with it: "X" does not match a line for "X_Other".
int dialogsNamed(const QString &name)
{
    return int(dialogLines.filter(QStringLiteral("VDialog::exec %1 ").arg(name)).size());
}

// A module of the name the window compares during back navigation.
class NamedModule : public QObject, public ModuleInterface
{
public:
    // Only name() and text() carry data, and both return the given name. runOperation keeps one
    // module per name, so two pages of the same module share one object.
    NamedModule(FrameProxyInterface *frame, const QString &name)
        : ModuleInterface(frame, nullptr)
        , m_name(name)
    {
    }
    // Both are empty, so pushing pages through such a module runs none of a real module's set-up.
    void initialize() override {}
    QString name() override { return m_name; }
    QString icon() override { return QString(); }
    QString text() override { return m_name; }
    void active() override {}

private:
    QString m_name;
};

// Calls a method of the session service from a process of its own, while
// this process's event loop serves it.
bool callSessionMethod(const QString &method)
{
    // dbus-send with --print-reply waits for the reply inside the child process. This process
    // keeps spinning its own event loop so the in-process service can answer; a blocking
    // waitForFinished here would hold back that reply until the timeout.
    QProcess caller;
    caller.start(QStringLiteral("dbus-send"),
                 {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                  QStringLiteral("--dest=") + SessionService, QStringLiteral("/com/corvel/daemon/YraRecoverySession"),
                  SessionService + QLatin1Char('.') + method});
    // Gives up with false when dbus-send cannot be started within 5 s.
    if (!caller.waitForStarted(5000))
        return false;
    QElapsedTimer clock;
    clock.start();
    // Polls every 20 ms for at most 20 s, serving events between polls.
    while (caller.state() != QProcess::NotRunning && clock.elapsed() < 20000)
        QTest::qWait(20);
    // An error reply makes dbus-send exit with a non-zero code, so a call the service rejects
    // yields false.
    return caller.exitStatus() == QProcess::NormalExit && caller.exitCode() == 0;
}

} // namespace

// QTest runs initTestCase once, then init and cleanup around every test function and every data
// row.
class TestClassicWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void switchButtonsFollowEditionAndClonePolicy_data();
    void switchButtonsFollowEditionAndClonePolicy();
    void setUpAsksTheDaemonInOrderAfterTheModulesExist();
    void failedBackupDeviceLeavesTheWindowPartlySetUp();
    void menuHoldsLogsAndBackupFiles();

    void pageStack_data();
    void pageStack();
    void pressingASwitchButtonShowsItsModule();
    void startPageCardsShowSideBySideWithoutScrolling_data();
    void startPageCardsShowSideBySideWithoutScrolling();
    void helpPopupListsTheWaysOfItsStartPage_data();
    void helpPopupListsTheWaysOfItsStartPage();
    void locksDisableMenuQuitEntryCloseButtonAndSwitch();
    void secondStartRaisesTheWindow();

    void spaceReport_data();
    void spaceReport();
    void reportOfACheckNotAskedForNeverMovesTheLocation();
    void pickingTheCurrentLocationAsksTheIncrementalCheck();
    void unsupportedFileSystemAsksNoCheck();
    void failedSpaceCheckCallAnswersItsOwnChoice();
    void locationIsSaidToBeSetOnlyOnceTheDaemonTookIt_data();
    void locationIsSaidToBeSetOnlyOnceTheDaemonTookIt();

    void backupFileManagerListsTheBackupsOfTheAccount();
    void reopenedBackupFileManagerShowsADeletionErrorOnce();
    void deletionErrorMessage_data();
    void deletionErrorMessage();
    void deletingARowSendsItsRecordAndItsSuccessRemovesTheRow();
    void deletionEndedWithoutRemovingItsRowGivesItsButtonBack_data();
    void deletionEndedWithoutRemovingItsRowGivesItsButtonBack();
    void deletionThatMayNotBeSentSaysWhy_data();
    void deletionThatMayNotBeSentSaysWhy();

    void sessionRequests_data();
    void sessionRequests();

private:
    bool openChooserAndPick(const QString &partitionName);
    QModelIndex chooserRow(const QString &partitionName) const;
    QTreeView *chooserView() const;
    QString chooserStatus() const;
    void runOperation(const QString &operation);

    // Made once in initTestCase, with the simulators started once for the whole run. Each test
    // opens its own window through openWindow, and cleanup closes it.
    std::unique_ptr<ClassicWindowScene> m_scene;
    // Pages that runOperation made, keyed by name. QPointer turns a page deleted by "delete" or
    // "kill" into null, so a later push of that name makes a fresh widget and pageStack skips it
    // when counting visible pages.
    std::map<QString, QPointer<QWidget>> m_pages;
    // Owns the NamedModule objects given to the window. They are cleared in cleanup only after the
    // window is closed.
    std::vector<std::unique_ptr<NamedModule>> m_modules;
};

void TestClassicWindow::initTestCase()
{
    // Installed before the scene exists, so dialog lines logged during start-up are kept as well.
    previousHandler = qInstallMessageHandler(keepDialogLines);
    // The chooser's question before a change of location is answered
    // "Change"; every error dialog is closed at once.
    ClassicWindowScene::setDialogAnswers({{QStringLiteral("SelectPartitionDialog_ChangeDialog"), 1},
                                    {QStringLiteral("BackupFileManagerDialog_ErrorDialog"), 0}});
    // One scene serves every test function; only its window is opened and closed per test.
    m_scene = std::make_unique<ClassicWindowScene>();
    // If the simulators fail to start, QVERIFY ends initTestCase and no test function runs.
    QVERIFY(m_scene->startSimulators());
}

void TestClassicWindow::init()
{
    // Each test function, and each data row, counts only its own dialogs.
    dialogLines.clear();
    // Defaults every openWindow sees: full edition, no clone-only policy, no layout settings.
    // Tests that need other values set them before openWindow.
    m_scene->communityEdition = false;
    m_scene->cloneOnly = false;
    m_scene->layoutSettings.clear();
}

void TestClassicWindow::cleanup()
{
    // The window is closed first. Clearing the map then drops only the QPointer guards, not the
    // widgets, and the modules go last, after the window they were given is closed.
    m_scene->closeWindow();
    m_pages.clear();
    m_modules.clear();
}

void TestClassicWindow::switchButtonsFollowEditionAndClonePolicy_data()
{
    // Inputs are the edition and the clone policy; expected are the buttons in order and the id
    // the button box gives each.
    QTest::addColumn<bool>("community");
    QTest::addColumn<bool>("cloneOnly");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QList<int>>("ids");

    // Full edition: all three buttons, ids 0 to 2.
    QTest::newRow("full edition") << false << false << QStringList{BackupButton, RestoreButton, AdvancedButton}
                                  << QList<int>{0, 1, 2};
    // Community edition: the advanced button is left out.
    QTest::newRow("community edition") << true << false << QStringList{BackupButton, RestoreButton}
                                       << QList<int>{0, 1};
    // Clone only: the advanced button alone, keeping its id 2.
    QTest::newRow("clone only") << false << true << QStringList{AdvancedButton} << QList<int>{2};
    // Both: the community edition's two buttons, with no module behind them.
    QTest::newRow("community edition, clone only") << true << true << QStringList{BackupButton, RestoreButton}
                                                   << QList<int>{-2, -3};
}

void TestClassicWindow::switchButtonsFollowEditionAndClonePolicy()
{
    QFETCH(bool, community);
    QFETCH(bool, cloneOnly);
    QFETCH(QStringList, buttons);
    QFETCH(QList<int>, ids);
    m_scene->communityEdition = community;
    m_scene->cloneOnly = cloneOnly;
    // Both flags must be set before openWindow, because the switch is built at start-up.
    QVERIFY(m_scene->openWindow());

    QCOMPARE(m_scene->switchButtonNames(), buttons);
    // The button box is found by type, then identified by its accessible name.
    auto *box = m_scene->window->findChild<VButtonBox *>();
    QCOMPARE(box->accessibleName(), QStringLiteral("yra-recovery-gui-BRA-Box"));
    QList<int> actualIds;
    // Ids are collected in the box's button order, so a row checks both which ids exist and their
    // order.
    for (QAbstractButton *button : box->buttonList())
        actualIds << box->id(button);
    QCOMPARE(actualIds, ids);
    // The first button shows checked, whichever module it stands for; the
    // backup module's page shows in every case.
    QCOMPARE(m_scene->checkedSwitchButton(), buttons.first());
    QCOMPARE(m_scene->pageName(), BackupPage);
    // Start-up went on to the end.
    QCOMPARE(m_scene->calls(QStringLiteral("GetUserDataSyncType")).size(), 1);
}

// Start-up's daemon calls must come in a fixed order, each fed by the one before it.
void TestClassicWindow::setUpAsksTheDaemonInOrderAfterTheModulesExist()
{
    QVERIFY(m_scene->openWindow());
    // Expected order of the set-up calls; calls to other members may come between them.
    const QStringList setUpCalls{QStringLiteral("GetRootUUID"), QStringLiteral("GetBackupDeviceUUID"),
                                 QStringLiteral("AutoInitSystemRecoveryType"), QStringLiteral("GetSystemSyncType"),
                                 QStringLiteral("GetUserDataSyncType")};
    QStringList order;
    // Keeps, in recorded order, only the members listed above. A set-up call made twice would show
    // twice and fail the comparison.
    for (const QJsonValue &call : m_scene->calls()) {
        const QString member = call.toObject().value(QStringLiteral("member")).toString();
        if (setUpCalls.contains(member))
            order << member;
    }
    QCOMPARE(order, setUpCalls);
    // The root UUID that GetRootUUID returned is passed on as the argument of GetBackupDeviceUUID
    // and, below, of AutoInitSystemRecoveryType.
    const QJsonArray deviceArgs =
        m_scene->calls(QStringLiteral("GetBackupDeviceUUID")).first().toObject().value(QStringLiteral("args")).toArray();
    QCOMPARE(deviceArgs, QJsonArray{ShellScene::RootUuid});
    const QJsonArray initArgs = m_scene->calls(QStringLiteral("AutoInitSystemRecoveryType"))
                                    .first()
                                    .toObject()
                                    .value(QStringLiteral("args"))
                                    .toArray();
    QCOMPARE(initArgs, QJsonArray{ShellScene::RootUuid});
    // The window keeps both UUIDs the daemon reported.
    QCOMPARE(m_scene->window->rootUUID(), ShellScene::RootUuid);
    QCOMPARE(m_scene->window->backupDeviceUUID(), ShellScene::BackupDeviceUuid);
    // A start-up that succeeds shows no dialog.
    QCOMPARE(dialogLines, QStringList());
}

void TestClassicWindow::failedBackupDeviceLeavesTheWindowPartlySetUp()
{
    // Only GetBackupDeviceUUID is scripted to fail; every other call keeps the simulator's answer.
    QVERIFY(m_scene->openWindow(
        {{QStringLiteral("GetBackupDeviceUUID"), ShellScene::failure(QStringLiteral("no device"))}}));
    QVERIFY(m_scene->window->isVisible());
    // The root UUID obtained before the failure stays, and the device UUID stays empty.
    QCOMPARE(m_scene->window->rootUUID(), ShellScene::RootUuid);
    QCOMPARE(m_scene->window->backupDeviceUUID(), QString());
    // Set-up stops at the failure, so the recovery type is never initialised; the switch is still
    // complete and no dialog opens.
    QVERIFY(m_scene->calls(QStringLiteral("AutoInitSystemRecoveryType")).isEmpty());
    QCOMPARE(m_scene->switchButtonNames().size(), 3);
    QCOMPARE(dialogLines, QStringList());
}

void TestClassicWindow::menuHoldsLogsAndBackupFiles()
{
    QVERIFY(m_scene->openWindow());
    // The title bar menu's actions, expected exactly as "Logs" then "Backup files".
    const QList<QAction *> actions = m_scene->window->titlebar()->menu()->actions();
    QStringList texts;
    for (QAction *action : actions)
        texts << action->text();
    QCOMPARE(texts, (QStringList{QStringLiteral("Logs"), QStringLiteral("Backup files")}));

    // Triggering each entry asks the daemon for its list once: the logs, then the user data
    // backups.
    actions.at(0)->trigger();
    QCOMPARE(m_scene->calls(QStringLiteral("ListOperateLogs")).size(), 1);
    actions.at(1)->trigger();
    QCOMPARE(m_scene->calls(QStringLiteral("ListUserDataBackup")).size(), 1);
}

// --- Page stack --------------------------------------------------------------

void TestClassicWindow::runOperation(const QString &operation)
{
    // Each operation is a verb and an optional page name separated by a space; for verbs without a
    // page, words.value(1) yields an empty string.
    MainWindow *window = m_scene->window.get();
    const QStringList words = operation.split(QLatin1Char(' '));
    const QString verb = words.first();
    const QString page = words.value(1);
    if (verb == QLatin1String("push")) {
        // The page's first letter names its module: b(ackup), r(estore), a(dvanced).
        const QString moduleName = page.startsWith(QLatin1Char('b')) ? QStringLiteral("BackupModule")
            : page.startsWith(QLatin1Char('r'))                     ? QStringLiteral("RestoreModule")
                                                                     : QStringLiteral("AdvancedModule");
        // The module of that name is reused if one was made before in this test.
        NamedModule *module = nullptr;
        for (const auto &candidate : m_modules) {
            if (candidate->name() == moduleName)
                module = candidate.get();
        }
        if (!module) {
            // The window is passed as the frame; the module is owned by m_modules.
            m_modules.push_back(std::make_unique<NamedModule>(window, moduleName));
            module = m_modules.back().get();
        }
        // A page is made on first use, or anew after its widget was deleted, and named by its
        // accessible name, which the table's expected page names use.
        if (!m_pages[page]) {
            auto *widget = new QWidget;
            widget->setAccessibleName(page);
            // A page called "...result" is a result page.
            if (page.endsWith(QLatin1String("result")))
                widget->setAccessibleDescription(QStringLiteral("ResultWidget"));
            m_pages[page] = widget;
        }
        // A page pushed a second time is the same widget object, which the duplicate-page rows
        // rely on.
        window->pushPage(module, m_pages[page]);
    } else if (verb == QLatin1String("pop")) {
        window->popPage();
    } else if (verb == QLatin1String("popall")) {
        window->popAllPages();
    } else if (verb == QLatin1String("delete")) {
        window->popAndDeletePage();
        // Lets events queued by the pop, such as a deferred deletion, run before the next
        // operation.
        QTest::qWait(0);
    } else if (verb == QLatin1String("kill")) {
        // The page's module deletes it while it lies in the stack.
        delete m_pages[page];
    } else if (verb == QLatin1String("home")) {
        window->backToFirstPage();
    } else if (verb == QLatin1String("back")) {
        // Goes through the real backward button, whereas "goback" calls the frame's goBack
        // directly.
        m_scene->click(m_scene->named(QStringLiteral("backwardButton")));
    } else if (verb == QLatin1String("goback")) {
        window->goBack();
    } else if (verb == QLatin1String("hideback")) {
        window->setBackButtonVisible(false);
    } else {
        // QFAIL records the failure and returns from this helper only.
        QFAIL(qPrintable(QStringLiteral("unknown operation %1").arg(operation)));
    }
}

void TestClassicWindow::pageStack_data()
{
    // shown is the expected page name, where an empty name means no page is on show. backButton is
    // the back button's visibility, and checked is the switch button expected to be checked.
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("backButton");
    QTest::addColumn<QString>("checked");

    QTest::newRow("one page") << QStringList{"push b1"} << "b1" << false << BackupButton;
    QTest::newRow("two pages") << QStringList{"push b1", "push b2"} << "b2" << true << BackupButton;
    // After back, the only page left is r1, so the back button hides and the switch moves to that
    // page's module.
    QTest::newRow("back to the only page left") << QStringList{"push r1", "push b1", "back"} << "r1" << false
                                                << RestoreButton;
    // Example: the stack b1, a1, r1 loses r1. a1 comes up with b1 still beneath, so the back
    // button stays, and a1's module checks the advanced button.
    QTest::newRow("back with two pages left") << QStringList{"push b1", "push a1", "push r1", "back"} << "a1"
                                              << true << AdvancedButton;
    QTest::newRow("back through the frame") << QStringList{"push a1", "push r1", "goback"} << "a1" << false
                                            << AdvancedButton;
    // A push alone never moves the switch; here back has nothing beneath r1, so neither the page
    // nor the checked backup button changes.
    QTest::newRow("back with one page does nothing") << QStringList{"push r1", "back"} << "r1" << false
                                                     << BackupButton;
    // From a result page home to the bottom page; the switch stays.
    QTest::newRow("back from a result page") << QStringList{"push r1", "push b1", "push bresult", "back"} << "r1"
                                             << false << BackupButton;
    // pop removes the top page without showing the one beneath.
    QTest::newRow("pop shows no page") << QStringList{"push b1", "push b2", "pop"} << "" << false << BackupButton;
    // Two pages remain after the pop, so the back button stays visible although no page shows.
    QTest::newRow("pop from three pages") << QStringList{"push b1", "push b2", "push a1", "pop"} << "" << true
                                          << BackupButton;
    // Home returns to the bottom page b1 and hides the back button.
    QTest::newRow("home") << QStringList{"push b1", "push b2", "push a1", "home"} << "b1" << false << BackupButton;
    QTest::newRow("back button hidden by the module")
        << QStringList{"push b1", "push b2", "hideback"} << "b2" << false << BackupButton;
    QTest::newRow("next push shows the back button again")
        << QStringList{"push b1", "push b2", "hideback", "push a1"} << "a1" << true << BackupButton;
    // popall leaves the back button as the push before it had set it.
    QTest::newRow("pop all leaves the back button") << QStringList{"push b1", "push b2", "popall"} << "" << true
                                                    << BackupButton;
    // The page is deleted from the top; home still reaches b1.
    QTest::newRow("deleted page, then home") << QStringList{"push b1", "push b2", "delete", "home"} << "b1" << false
                                             << BackupButton;
    // A page pushed twice and deleted from the top is gone from below too.
    QTest::newRow("deleted page never comes back")
        << QStringList{"push b1", "push b2", "push b1", "delete", "home"} << "b2" << false << BackupButton;
    // Asked for twice (two clicks before an answer), a page is held once.
    QTest::newRow("page pushed twice, then back") << QStringList{"push b1", "push b2", "push b2", "back"} << "b1"
                                                  << false << BackupButton;
    // The lower b1 moves to the top instead of being held twice, leaving b2 beneath; back then
    // shows b2 alone, with no back button.
    QTest::newRow("lower page pushed again comes to the top")
        << QStringList{"push b1", "push b2", "push b1", "back"} << "b2" << false << BackupButton;
    // The stack b1, r1, b2 loses b1 while it lies in the stack; back then shows r1 as the only
    // page left.
    QTest::newRow("page its module deleted never comes back")
        << QStringList{"push b1", "push r1", "push b2", "kill b1", "back"} << "r1" << false << RestoreButton;
}

void TestClassicWindow::pageStack()
{
    QFETCH(QStringList, operations);
    QFETCH(QString, shown);
    QFETCH(bool, backButton);
    QFETCH(QString, checked);
    // openWindow leaves the first module's start page in the stack.
    QVERIFY(m_scene->openWindow());
    // The table starts from an empty stack, whatever the first module shows.
    m_scene->window->popAllPages();

    // Operations run in table order on the same window.
    for (const QString &operation : operations)
        runOperation(operation);
    QCOMPARE(m_scene->pageName(), shown);
    QCOMPARE(m_scene->backButtonVisible(), backButton);
    QCOMPARE(m_scene->checkedSwitchButton(), checked);
    // Only the top page is ever on show.
    int visible = 0;
    // Pages deleted during the row read as null and are skipped.
    for (const auto &page : m_pages)
        visible += page.second && page.second->isVisible() ? 1 : 0;
    // Hidden pages below the top are allowed; two visible pages fail the test.
    QVERIFY(visible <= 1);
}

void TestClassicWindow::pressingASwitchButtonShowsItsModule()
{
    QVERIFY(m_scene->openWindow());
    // The window opens on the backup module's start page.
    QCOMPARE(m_scene->pageName(), BackupPage);
    // A page is put on top, so the restore module has something to clear.
    runOperation(QStringLiteral("push b1"));
    m_scene->click(m_scene->switchButton(RestoreButton));
    QCOMPARE(m_scene->checkedSwitchButton(), RestoreButton);
    // The restore module empties the stack before its start page.
    QVERIFY(m_pages[QStringLiteral("b1")]->isHidden());
    QCOMPARE(m_scene->pageName(), RestorePage);
    // The restore start page is alone in the stack, so there is nothing to go back to.
    QVERIFY(!m_scene->backButtonVisible());
    m_scene->click(m_scene->switchButton(AdvancedButton));
    QCOMPARE(m_scene->checkedSwitchButton(), AdvancedButton);
    QCOMPARE(m_scene->pageName(), AdvancedPage);
    // The advanced start page is kept, to be pushed back below.
    QWidget *startPage = m_scene->pageOnShow();

    // Pressed again, the module whose page is on top is not shown anew.
    runOperation(QStringLiteral("popall"));
    // With a null module, the start page sits alone on top of the emptied stack before the
    // advanced button is pressed again.
    m_scene->window->pushPage(nullptr, startPage);
    m_scene->click(m_scene->switchButton(AdvancedButton));
    QCOMPARE(m_scene->pageName(), AdvancedPage);
}

void TestClassicWindow::startPageCardsShowSideBySideWithoutScrolling_data()
{
    // layout is a settings entry handed to the scene before start-up; cards is the number of rows
    // the page's list must hold.
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("switchButton");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("cards");
    // The numbers in the settings strings are passed on as they stand.
    QTest::newRow("backup") << "ui_layout_backup=1002" << BackupButton << BackupPage << "yraBackup_BackupListView"
                            << 2;
    QTest::newRow("restore") << "ui_layout_restore=2002" << RestoreButton << RestorePage
                             << "yraRestore_RestoreListView" << 3;
}

void TestClassicWindow::startPageCardsShowSideBySideWithoutScrolling()
{
    QFETCH(QString, layout);
    QFETCH(QString, switchButton);
    QFETCH(QString, page);
    QFETCH(QString, list);
    QFETCH(int, cards);
    // Set before openWindow so the layout is read at start-up.
    m_scene->layoutSettings = QStringList{layout};
    QVERIFY(m_scene->openWindow());
    m_scene->click(m_scene->switchButton(switchButton));
    QCOMPARE(m_scene->pageName(), page);
    // The list view is looked up by name and must be an item view.
    auto *view = qobject_cast<QAbstractItemView *>(m_scene->named(list));
    QVERIFY(view);
    // One model row per card.
    QCOMPARE(view->model()->rowCount(), cards);

    // Where each card lies in the part of the list that shows.
    const auto places = [view, cards] {
        QList<QRect> places;
        for (int row = 0; row < cards; ++row) {
            QWidget *card = view->indexWidget(view->model()->index(row, 0));
            if (card && card->isVisible())
                places << QRect(card->mapTo(view->viewport(), QPoint(0, 0)), card->size());
        }
        return places;
    };
    // True only when every card shows, neither scroll bar is visible, and each card's rectangle
    // lies inside the viewport.
    const auto wholeWithoutScrolling = [&] {
        const QList<QRect> shown = places();
        if (shown.size() != cards || view->verticalScrollBar()->isVisible()
            || view->horizontalScrollBar()->isVisible())
            return false;
        return std::all_of(shown.cbegin(), shown.cend(),
                           [view](const QRect &place) { return view->viewport()->rect().contains(place); });
    };
    // Failure text: each card's place, the viewport size and whether the vertical scroll bar
    // shows.
    const auto describe = [&] {
        QStringList text;
        for (const QRect &place : places())
            text << QStringLiteral("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
        return QStringLiteral("cards at %1 in %2x%3, scroll bar %4")
            .arg(text.join(QLatin1String("; ")))
            .arg(view->viewport()->width())
            .arg(view->viewport()->height())
            .arg(view->verticalScrollBar()->isVisible() ? QLatin1String("shown") : QLatin1String("hidden"));
    };
    // Retried until QTRY's default timeout, since the cards are laid out after the page is shown.
    QTRY_VERIFY2(wholeWithoutScrolling(), qPrintable(describe()));
    // Side by side: one row of cards.
    for (const QRect &place : places())
        QCOMPARE(place.y(), places().first().y());
}

void TestClassicWindow::helpPopupListsTheWaysOfItsStartPage_data()
{
    // titles and texts are the popup's entries in page order; helpIcon names the widget to hover.
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("switchButton");
    QTest::addColumn<QString>("helpIcon");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("texts");
    // Two entries for the backup page.
    QTest::newRow("backup") << "ui_layout_backup=1002" << BackupButton << "yraBackup_HelpTips"
                            << QStringList{QStringLiteral("System Backup"), QStringLiteral("Data Backup")}
                            << QStringList{QStringLiteral("Back up the partitions and directories that store system "
                                                          "files, to resist system breakdown."),
                                           QStringLiteral("Specify files and directories to back up, so as to avoid "
                                                          "data loss or damage.")};
    // The popup names the fourth way although no card offers it.
    QTest::newRow("restore") << "ui_layout_restore=2002" << RestoreButton << "yraRestore_HelpLabel"
                             << QStringList{QStringLiteral("System Restore"), QStringLiteral("Data Restore"),
                                            QStringLiteral("Restore from Initial Backup"),
                                            QStringLiteral("Other Ways")}
                             << QStringList{QStringLiteral("Restore your system from a restore point."),
                                            QStringLiteral("Restore your data from a data backup."),
                                            QStringLiteral("Restore your system to the initial installation state."),
                                            QStringLiteral("Restore from the backup of Tamsel OS 20.")};
}

void TestClassicWindow::helpPopupListsTheWaysOfItsStartPage()
{
    QFETCH(QString, layout);
    QFETCH(QString, switchButton);
    QFETCH(QString, helpIcon);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, texts);
    // Layout set before openWindow, as in the card test.
    m_scene->layoutSettings = QStringList{layout};
    QVERIFY(m_scene->openWindow());
    m_scene->click(m_scene->switchButton(switchButton));
    QWidget *icon = m_scene->named(helpIcon);
    // The icon must show before it can be hovered.
    QVERIFY(icon && icon->isVisible());

    // Visible top-level widgets of the HelpDialog class; the popup is looked up this way rather
    // than by name.
    const auto shownPopups = [] {
        QList<QWidget *> popups;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("HelpDialog") && widget->isVisible())
                popups << widget;
        }
        return popups;
    };
    // No popup shows before the hover.
    QVERIFY(shownPopups().isEmpty());
    QTest::mouseMove(icon, icon->rect().center());
    // Hovering the icon's centre must bring up exactly one popup.
    QTRY_COMPARE(shownPopups().size(), 1);
    QWidget *popup = shownPopups().first();

    // Each entry a bulleted title over its text, in the page's order.
    QStringList shownTitles;
    QStringList shownTexts;
    // Each widget item of the popup's layout is one entry; items without a widget, such as
    // spacers, are skipped.
    for (int i = 0; i < popup->layout()->count(); ++i) {
        QWidget *entry = popup->layout()->itemAt(i)->widget();
        if (!entry)
            continue;
        // Within an entry, the title is the first widget of its layout and the text the second;
        // both must be visible labels.
        auto *title = qobject_cast<QLabel *>(entry->layout()->itemAt(0)->widget());
        auto *text = qobject_cast<QLabel *>(entry->layout()->itemAt(1)->widget());
        QVERIFY(title && title->isVisible() && text && text->isVisible());
        shownTitles << title->text();
        shownTexts << text->text();
    }
    // Expected titles are the table's titles, each after a middle dot and a space.
    QStringList bulleted;
    for (const QString &title : std::as_const(titles))
        bulleted << QStringLiteral("\u00b7 %1").arg(title);
    QCOMPARE(shownTitles, bulleted);
    QCOMPARE(shownTexts, texts);

    // Moving the pointer to the window's corner, away from the icon, must hide the popup again.
    QTest::mouseMove(m_scene->window.get(), QPoint(5, 5));
    QTRY_VERIFY(shownPopups().isEmpty());
}

void TestClassicWindow::secondStartRaisesTheWindow()
{
    QVERIFY(m_scene->openWindow());
    // The window is minimized first, so raising it can be observed.
    m_scene->window->showMinimized();
    QTRY_VERIFY(m_scene->window->isMinimized());
    // The slot is invoked by name through the meta-object; this returns false, failing the test,
    // if no such invokable member exists.
    QVERIFY(QMetaObject::invokeMethod(m_scene->window.get(), "onNewProcessInstance"));
    // A second instance's notice must restore the minimized window.
    QTRY_VERIFY(!m_scene->window->isMinimized());
    QVERIFY(m_scene->window->isVisible());
}

void TestClassicWindow::locksDisableMenuQuitEntryCloseButtonAndSwitch()
{
    QVERIFY(m_scene->openWindow());
    MainWindow *window = m_scene->window.get();
    Vekta::Widget::VTitlebar *bar = window->titlebar();
    auto *box = window->findChild<VButtonBox *>();

    window->setMenuDisabled(true);
    window->setQuitMenuDisabled(true);
    window->setCloseEnabled(false);
    window->setModuleSwitchEnabled(false);
    // With the close button disabled, the title bar's disable flags hold that hint alone.
    QCOMPARE(bar->disableFlags(), Qt::WindowFlags(Qt::WindowCloseButtonHint));
    QVERIFY(!bar->quitAction()->isEnabled());
    QVERIFY(!box->isEnabled());

    window->setMenuDisabled(false);
    window->setQuitMenuDisabled(false);
    window->setCloseEnabled(true);
    window->setModuleSwitchEnabled(true);
    // Once re-enabled, the disable flags equal the window's flags with both the close and minimize
    // hints removed.
    QCOMPARE(bar->disableFlags(), window->windowFlags() & ~(Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint));
    QVERIFY(bar->quitAction()->isEnabled());
    QVERIFY(box->isEnabled());

    // The second menu action, "Backup files".
    QAction *backupFiles = bar->menu()->actions().at(1);
    // Actions are found by their text.
    window->setMenuActionEnabled(QStringLiteral("Backup files"), false);
    QVERIFY(!backupFiles->isEnabled());
    window->setMenuActionEnabled(QStringLiteral("backup files"), true); // texts compare exactly
    QVERIFY(!backupFiles->isEnabled());
    // Only the exact text enables the action again.
    window->setMenuActionEnabled(QStringLiteral("Backup files"), true);
    QVERIFY(backupFiles->isEnabled());
}

// --- The backup-location chooser ---------------------------------------------

QTreeView *TestClassicWindow::chooserView() const
{
    // Null when no chooser is open or the named widget is not a tree view.
    return qobject_cast<QTreeView *>(m_scene->named(QStringLiteral("SelectPartitionDialog_treeView")));
}

QString TestClassicWindow::chooserStatus() const
{
    // The placeholder text can never equal a real status, so a comparison made without a chooser
    // fails visibly.
    auto *label = qobject_cast<QLabel *>(m_scene->named(QStringLiteral("SelectPartitionDialog_statusLabel")));
    return label ? label->text() : QStringLiteral("<no chooser>");
}

// Opens the chooser as the system backup page asks for it and picks the
// partition of that name as a user does; true once the daemon was asked
// for its space check.
bool TestClassicWindow::openChooserAndPick(const QString &partitionName)
{
    // Opens the chooser the way the system backup page asks for it; the chooser must then be
    // visible.
    m_scene->window->showSettingDialog();
    QTreeView *view = chooserView();
    if (!view || !view->isVisible())
        return false;
    // Returns false when no row names that partition.
    const QModelIndex row = chooserRow(partitionName);
    if (!row.isValid())
        return false;
    // Space checks of both kinds made before the click. Only a new check counts, so a check from
    // earlier in the same test does not end the wait.
    const int checks = int(m_scene->calls(QStringLiteral("CheckFullSystemBackupDiskSpace")).size()
                           + m_scene->calls(QStringLiteral("CheckIncSystemBackupSpace")).size());
    // Scrolling first puts the row's rectangle inside the viewport, so the click lands on it.
    view->scrollTo(row);
    // A plain left click at the row's centre, as a user would make.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
    // The choice reaches the window queued.
    QElapsedTimer clock;
    clock.start();
    // Polls every 10 ms for up to 10 s and returns true as soon as either kind of check grows;
    // false on timeout.
    while (clock.elapsed() < 10000) {
        const int now = int(m_scene->calls(QStringLiteral("CheckFullSystemBackupDiskSpace")).size()
                            + m_scene->calls(QStringLiteral("CheckIncSystemBackupSpace")).size());
        if (now > checks)
            return true;
        QTest::qWait(10);
    }
    return false;
}

// The chooser's row of the partition of that name; each row's data is its
// partition as JSON.
QModelIndex TestClassicWindow::chooserRow(const QString &partitionName) const
{
    // Rows are searched in order and the first match is returned. The column 1 index is both
    // matched and returned, and it is invalid when no chooser or no such row exists.
    QTreeView *view = chooserView();
    for (int r = 0; view && r < view->model()->rowCount(); ++r) {
        const QModelIndex index = view->model()->index(r, 1);
        if (index.data().toJsonObject().value(QStringLiteral("name")).toString() == partitionName)
            return index;
    }
    return QModelIndex();
}

void TestClassicWindow::spaceReport_data()
{
    // report is the ReportCheckSpace payload; status is the expected chooser status; moved tells
    // whether the window moves the backup location.
    QTest::addColumn<QJsonObject>("report");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("moved");

    // Three states for recoveryType and errCode each (absent, then two values) and three
    // operateTypes make 27 rows; operateType is always present.
    const QList<QJsonValue> recoveryTypes{QJsonValue(QJsonValue::Undefined), 0, 1};
    const QList<int> operateTypes{5, 6, 7};
    const QList<QJsonValue> errCodes{QJsonValue(QJsonValue::Undefined), 0, 2};
    // Row-name text for a value: "absent" or its number.
    auto label = [](const QJsonValue &value) {
        return value.isUndefined() ? QStringLiteral("absent") : QString::number(value.toInt());
    };
    for (const QJsonValue &recoveryType : recoveryTypes) {
        for (int operateType : operateTypes) {
            for (const QJsonValue &errCode : errCodes) {
                QJsonObject fields{{QStringLiteral("operateType"), operateType}};
                if (!recoveryType.isUndefined())
                    fields.insert(QStringLiteral("recoveryType"), recoveryType);
                if (!errCode.isUndefined())
                    fields.insert(QStringLiteral("errCode"), errCode);
                // A status shows only for recoveryType exactly 0 with operateType 5 or 6; an
                // absent recoveryType shows nothing.
                const bool shown = recoveryType == QJsonValue(0) && (operateType == 5 || operateType == 6);
                // Only errCode 0 passes; an absent errCode counts as failed.
                const bool passed = errCode == QJsonValue(0);
                // Not shown means an empty status, whatever errCode says.
                const QString status = !shown ? QString() : passed ? LocationSet : LacksSpace;
                const QString name = QStringLiteral("recoveryType %1, operateType %2, errCode %3")
                                         .arg(label(recoveryType))
                                         .arg(operateType)
                                         .arg(label(errCode));
                // A move needs a shown, passed report of operateType 5. Example: recoveryType 0,
                // operateType 6, errCode 0 sets LocationSet without a move; recoveryType 0,
                // operateType 5, errCode 2 gives LacksSpace and no move.
                QTest::newRow(qPrintable(name)) << fields << status << (shown && passed && operateType == 5);
            }
        }
    }
}

void TestClassicWindow::spaceReport()
{
    QFETCH(QJsonObject, report);
    QFETCH(QString, status);
    QFETCH(bool, moved);
    QVERIFY(m_scene->openWindow());
    // Picking sdb1 asks the daemon for a check, which makes the report below one this window asked
    // for.
    QVERIFY(openChooserAndPick(QStringLiteral("sdb1")));
    // Another partition than the backups' own: the full check.
    const QJsonArray checks = m_scene->calls(QStringLiteral("CheckFullSystemBackupDiskSpace"));
    // Exactly one full check.
    QCOMPARE(checks.size(), 1);
    // The full check takes the root UUID and the picked partition's UUID.
    QCOMPARE(checks.first().toObject().value(QStringLiteral("args")).toArray(),
             (QJsonArray{ShellScene::RootUuid, ClassicWindowScene::OtherPartitionUuid}));

    // The report is sent as the daemon's signal.
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportCheckSpace"), report));
    QCOMPARE(chooserStatus(), status);
    // SetBackupDeviceUUID is called once, with the new partition's UUID, only when the row expects
    // a move.
    const QJsonArray moves = m_scene->calls(QStringLiteral("SetBackupDeviceUUID"));
    QCOMPARE(moves.size(), moved ? 1 : 0);
    if (moved)
        QCOMPARE(moves.first().toObject().value(QStringLiteral("args")).toArray(),
                 QJsonArray{ClassicWindowScene::OtherPartitionUuid});
    // Without a move, the window keeps the device UUID reported at start-up.
    QCOMPARE(m_scene->window->backupDeviceUUID(),
             moved ? ClassicWindowScene::OtherPartitionUuid : ShellScene::BackupDeviceUuid);
}

void TestClassicWindow::reportOfACheckNotAskedForNeverMovesTheLocation()
{
    // A report that would move the location had the window asked for it.
    const QJsonObject passed{{QStringLiteral("recoveryType"), 0}, {QStringLiteral("operateType"), 5},
                             {QStringLiteral("errCode"), 0}};
    QVERIFY(m_scene->openWindow());
    // Another client's check, before this window asked for any.
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportCheckSpace"), passed));
    // An open chooser with nothing picked has asked for no check either.
    m_scene->window->showSettingDialog();
    QVERIFY(chooserView() && chooserView()->isVisible());
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportCheckSpace"), passed));
    // Neither report above moved the location.
    QVERIFY(m_scene->calls(QStringLiteral("SetBackupDeviceUUID")).isEmpty());

    // This window's own check is answered once; a second report of the
    // same kind is another client's.
    QVERIFY(openChooserAndPick(QStringLiteral("sdb1")));
    // The first of these two reports answers this window's check; the second is ignored.
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportCheckSpace"), passed));
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportCheckSpace"), passed));
    // One move in all, to the picked partition.
    QCOMPARE(m_scene->calls(QStringLiteral("SetBackupDeviceUUID")).size(), 1);
    QCOMPARE(m_scene->window->backupDeviceUUID(), ClassicWindowScene::OtherPartitionUuid);
}

void TestClassicWindow::pickingTheCurrentLocationAsksTheIncrementalCheck()
{
    const QJsonObject passed{{QStringLiteral("recoveryType"), 0}, {QStringLiteral("operateType"), 5},
                             {QStringLiteral("errCode"), 0}};
    QVERIFY(m_scene->openWindow());
    // The first pick of sdb1 asks for the full check, and its passed report moves the location
    // there.
    QVERIFY(openChooserAndPick(QStringLiteral("sdb1")));
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportCheckSpace"), passed));
    QCOMPARE(m_scene->window->backupDeviceUUID(), ClassicWindowScene::OtherPartitionUuid);

    // The daemon still names the old partition when the chooser opens again;
    // the partition the window moved to needs the incremental check only.
    QVERIFY(openChooserAndPick(QStringLiteral("sdb1")));
    // The incremental check takes the picked partition's UUID alone.
    const QJsonArray checks = m_scene->calls(QStringLiteral("CheckIncSystemBackupSpace"));
    QCOMPARE(checks.size(), 1);
    QCOMPARE(checks.first().toObject().value(QStringLiteral("args")).toArray(),
             QJsonArray{ClassicWindowScene::OtherPartitionUuid});
    // A passed report of operateType 6 answers the incremental check.
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportCheckSpace"),
                                {{QStringLiteral("recoveryType"), 0}, {QStringLiteral("operateType"), 6},
                                 {QStringLiteral("errCode"), 0}}));
    QCOMPARE(chooserStatus(), LocationSet);
    // The incremental pass sets the status without a second move.
    QCOMPARE(m_scene->calls(QStringLiteral("SetBackupDeviceUUID")).size(), 1);
}

void TestClassicWindow::unsupportedFileSystemAsksNoCheck()
{
    QVERIFY(m_scene->openWindow());
    // The chooser is opened, but no row is clicked.
    m_scene->window->showSettingDialog();
    QVERIFY(chooserView());
    // Passes the window a partition object holding only its UUID and an unsupported file system.
    m_scene->window->onDestPartitionChange(
        {{QStringLiteral("uuid"), ClassicWindowScene::OtherPartitionUuid}, {QStringLiteral("fsTypeSupported"), false}});
    // The status explains the refusal, and no check of either kind is sent to the daemon.
    QVERIFY(chooserStatus().startsWith(QLatin1String("The file system of the partition is unsupported.")));
    QVERIFY(m_scene->calls(QStringLiteral("CheckFullSystemBackupDiskSpace")).isEmpty());
    QVERIFY(m_scene->calls(QStringLiteral("CheckIncSystemBackupSpace")).isEmpty());
}

void TestClassicWindow::failedSpaceCheckCallAnswersItsOwnChoice()
{
    const QJsonObject passed{{QStringLiteral("recoveryType"), 0}, {QStringLiteral("operateType"), 5},
                             {QStringLiteral("errCode"), 0}};
    // The full check call is scripted to fail at D-Bus level.
    QVERIFY(m_scene->openWindow(
        {{QStringLiteral("CheckFullSystemBackupDiskSpace"), ShellScene::failure(QStringLiteral("no check"))}}));
    QVERIFY(openChooserAndPick(QStringLiteral("sdb1")));
    // The label shown while a check is awaited.
    QWidget *calculating = m_scene->named(QStringLiteral("SelectPartitionDialog_calculatingLabel"));
    // The failed call leaves no wait, so the label is hidden again.
    QVERIFY(calculating->isHidden());
    QCOMPARE(chooserStatus(), QStringLiteral("DBus error, please try again"));
    // The location stays where start-up found it.
    QCOMPARE(m_scene->window->backupDeviceUUID(), ShellScene::BackupDeviceUuid);

    // The next choice gets the next answer.
    QVERIFY(m_scene->shell.daemon.control().updateScript(
        {{QStringLiteral("CheckFullSystemBackupDiskSpace"), ShellScene::reply({0})}}));
    // The script now answers the full check, so this pick starts a real wait.
    QVERIFY(openChooserAndPick(QStringLiteral("sdb1")));
    // The label shows while the report is awaited.
    QVERIFY(!calculating->isHidden());
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportCheckSpace"), passed));
    // The report ends the wait and hides the label; the status is set and the location moves.
    QVERIFY(calculating->isHidden());
    QCOMPARE(chooserStatus(), LocationSet);
    QCOMPARE(m_scene->window->backupDeviceUUID(), ClassicWindowScene::OtherPartitionUuid);
}

void TestClassicWindow::locationIsSaidToBeSetOnlyOnceTheDaemonTookIt_data()
{
    QTest::addColumn<QJsonObject>("setDevice");
    QTest::addColumn<bool>("moved");
    // The daemon accepts the new device.
    QTest::newRow("daemon takes the partition") << ShellScene::reply({0}) << true;
    // The daemon rejects SetBackupDeviceUUID.
    QTest::newRow("SetBackupDeviceUUID fails") << ShellScene::failure(QStringLiteral("no device")) << false;
}

void TestClassicWindow::locationIsSaidToBeSetOnlyOnceTheDaemonTookIt()
{
    QFETCH(QJsonObject, setDevice);
    QFETCH(bool, moved);
    // Only SetBackupDeviceUUID is scripted, per row.
    QVERIFY(m_scene->openWindow({{QStringLiteral("SetBackupDeviceUUID"), setDevice}}));
    QVERIFY(openChooserAndPick(QStringLiteral("sdb1")));
    if (!moved) {
        // The expected critical log must be declared before the report triggers it; QTest fails
        // the test if a declared message never appears.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(
            "^void MainWindow::onCheckSpace\\(const QString&\\)  SetBackupDeviceUUID failed! .*no device")));
    }
    // A passed full-check report, which leads the window to call SetBackupDeviceUUID.
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportCheckSpace"),
                                {{QStringLiteral("recoveryType"), 0}, {QStringLiteral("operateType"), 5},
                                 {QStringLiteral("errCode"), 0}}));
    // The call is made once in either row; the status depends on its answer.
    QCOMPARE(m_scene->calls(QStringLiteral("SetBackupDeviceUUID")).size(), 1);
    QCOMPARE(chooserStatus(), moved ? LocationSet : QStringLiteral("DBus error, please try again"));
    auto *status = qobject_cast<QLabel *>(m_scene->named(QStringLiteral("SelectPartitionDialog_statusLabel")));
    // The status colour: green for a set location, the error colour for a failure.
    QVERIFY(status->styleSheet().contains(moved ? QStringLiteral("green") : QStringLiteral("#FF5736")));
    // The wait ends in either case.
    QVERIFY(m_scene->named(QStringLiteral("SelectPartitionDialog_calculatingLabel"))->isHidden());
    // The location moves only if the daemon took it.
    QCOMPARE(m_scene->window->backupDeviceUUID(),
             moved ? ClassicWindowScene::OtherPartitionUuid : ShellScene::BackupDeviceUuid);

    // The row of the backup location is the confirmed one: pressed, it
    // only clears the status line.
    const QModelIndex location = chooserRow(moved ? QStringLiteral("sdb1") : QStringLiteral("sda3"));
    QTest::mouseClick(chooserView()->viewport(), Qt::LeftButton, {}, chooserView()->visualRect(location).center());
    QCOMPARE(chooserStatus(), QString());
}

// --- The backup-file manager --------------------------------------------------

void TestClassicWindow::backupFileManagerListsTheBackupsOfTheAccount()
{
    QVERIFY(m_scene->openWindow());
    // The manager is opened directly.
    m_scene->window->showBackupFileManagerDialog();
    QWidget *manager = nullptr;
    // The manager is found among the top-level widgets by class; if several exist, the last one
    // listed is kept.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("BackupFileManagerDialog"))
            manager = widget;
    }
    QVERIFY(manager && manager->isVisible());
    // User data backups are listed for the test account's user name alone.
    QCOMPARE(m_scene->calls(QStringLiteral("ListUserDataBackup")).first().toObject().value(QStringLiteral("args")),
             QJsonArray{TestAccount::userName()});
    // The first argument of QueryYImgBackup is itself an array; its element 4 is the user name.
    const QJsonArray cloneQuery =
        m_scene->calls(QStringLiteral("QueryYImgBackup")).first().toObject().value(QStringLiteral("args")).toArray();
    QCOMPARE(cloneQuery.first().toArray().at(0).toInt(), 0); // queryType
    QCOMPARE(cloneQuery.first().toArray().at(4).toString(), TestAccount::userName());
    // The system backups are the administrators' alone.
    QCOMPARE(m_scene->calls(QStringLiteral("ListSystemBackup")).size(), TestAccount::isAdministrator() ? 1 : 0);
}

void TestClassicWindow::reopenedBackupFileManagerShowsADeletionErrorOnce()
{
    QVERIFY(m_scene->openWindow());
    // First opening of the manager.
    m_scene->window->showBackupFileManagerDialog();
    // Closing the window releases the manager; the next opening makes a new one.
    m_scene->window->close();
    // Lets the release that closing caused run before the window is shown again.
    QTest::qWait(0);
    m_scene->window->show();
    // Opening twice lists the user data backups each time: three listings in all.
    m_scene->window->showBackupFileManagerDialog();
    m_scene->window->showBackupFileManagerDialog();
    QCOMPARE(m_scene->calls(QStringLiteral("ListUserDataBackup")).size(), 3);

    // A deletion error, operateType 4, for the first data backup.
    QVERIFY(m_scene->emitReport(QStringLiteral("Error"),
                                {{QStringLiteral("operateType"), 4},
                                 {QStringLiteral("operateId"), QStringLiteral("{data-1}")},
                                 {QStringLiteral("errMsg"), QStringLiteral("the disk is busy")}}));
    // Gives any further dialogs a chance to be logged.
    QTest::qWait(50);
    // Neither the released manager nor the second opening adds a second error dialog.
    QCOMPARE(dialogsNamed(QStringLiteral("BackupFileManagerDialog_ErrorDialog")), 1);
}

void TestClassicWindow::deletionErrorMessage_data()
{
    QTest::addColumn<QJsonObject>("error");
    QTest::addColumn<QString>("message");

    // Text shared by OStreeState -8 and the initial snapshot's errMsg.
    const QString title = QStringLiteral("File deletion error: the backup file cannot be deleted.");
    // The daemon's errMsg is shown as it stands.
    QTest::newRow("errMsg") << QJsonObject{{"operateType", 4}, {"operateId", "{data-1}"}, {"errMsg", "busy"}}
                            << "busy";
    // With neither errMsg nor a known state, the generic text shows.
    QTest::newRow("neither text") << QJsonObject{{"operateType", 4}, {"operateId", "{data-1}"}} << "Unkown Error";
    // OStreeState -1 takes precedence over errMsg.
    QTest::newRow("OStreeState -1") << QJsonObject{{"operateType", 4}, {"errMsg", "x"}, {"OStreeState", -1}}
                                    << "System backup error: the storage path does not exist.";
    // -2 gives the same text as -1.
    QTest::newRow("OStreeState -2 as -1") << QJsonObject{{"operateType", 4}, {"OStreeState", -2}}
                                          << "System backup error: the storage path does not exist.";
    QTest::newRow("OStreeState -7") << QJsonObject{{"operateType", 4}, {"OStreeState", -7}}
                                    << "System backup error: failed to check out the version.";
    QTest::newRow("OStreeState -8") << QJsonObject{{"operateType", 4}, {"OStreeState", -8}} << title;
    // A state without a text of its own leaves the daemon's text, or the generic one.
    QTest::newRow("unknown OStreeState") << QJsonObject{{"operateType", 4}, {"OStreeState", -9}} << "Unkown Error";
    QTest::newRow("unknown OStreeState with errMsg")
        << QJsonObject{{"operateType", 4}, {"errMsg", "no space left"}, {"OStreeState", 3}} << "no space left";
    // An empty errMsg counts as no text.
    QTest::newRow("empty errMsg") << QJsonObject{{"operateType", 4}, {"errMsg", ""}} << "Unkown Error";
    // This errMsg is replaced by the shared title.
    QTest::newRow("initial snapshot")
        << QJsonObject{{"operateType", 4}, {"errMsg", "ostree: cannot delete the initial snapshot"}} << title;
    // Only operateType 4 opens the manager's error dialog; another type, or none, shows nothing.
    QTest::newRow("another operation") << QJsonObject{{"operateType", 2}, {"errMsg", "busy"}} << "<none>";
    QTest::newRow("no operation") << QJsonObject{{"errMsg", "busy"}} << "<none>";
}

void TestClassicWindow::deletionErrorMessage()
{
    QFETCH(QJsonObject, error);
    QFETCH(QString, message);
    QVERIFY(m_scene->openWindow());
    // The manager must be open to receive the error.
    m_scene->window->showBackupFileManagerDialog();
    QVERIFY(m_scene->emitReport(QStringLiteral("Error"), error));
    // Only lines of the manager's error dialog count.
    const QStringList shown = dialogLines.filter(QStringLiteral("BackupFileManagerDialog_ErrorDialog"));
    if (message == QLatin1String("<none>")) {
        QCOMPARE(shown, QStringList());
        return;
    }
    QCOMPARE(shown.size(), 1);
    // The logged line holds the quoted message followed by "-> 0", the answer initTestCase set for
    // this dialog.
    QVERIFY2(shown.first().contains(QStringLiteral("\"%1\" -> 0").arg(message)), qPrintable(shown.first()));
}

void TestClassicWindow::deletingARowSendsItsRecordAndItsSuccessRemovesTheRow()
{
    QVERIFY(m_scene->openWindow());
    m_scene->window->showBackupFileManagerDialog();
    // Deleting the first data row sends one removal request.
    QVERIFY(m_scene->deleteBackupRow(1, 0));
    const QJsonArray removals = m_scene->calls(QStringLiteral("RemoveBackupInfo"));
    QCOMPARE(removals.size(), 1);
    // The request is the first argument, itself an array: user name, request id and the list of
    // backup ids.
    const QJsonArray request = removals.first().toObject().value(QStringLiteral("args")).toArray().first().toArray();
    QCOMPARE(request.at(0).toString(), TestAccount::userName());
    // The request id must parse as a UUID and be written in braces.
    QVERIFY(!QUuid::fromString(request.at(1).toString()).isNull());
    QVERIFY(request.at(1).toString().startsWith(QLatin1Char('{')));
    // The only listed backup is the row's record, {data-1}.
    QCOMPARE(request.at(2).toArray().at(0).toString(), QStringLiteral("{data-1}"));

    auto *table = m_scene->backupFileManager()->findChild<QAbstractItemView *>();
    // The row stays until the daemon reports success.
    QCOMPARE(table->model()->rowCount(), 1);
    // Another operation's success is the modules'.
    QVERIFY(m_scene->emitReport(QStringLiteral("Success"),
                                {{QStringLiteral("operateType"), 2}, {QStringLiteral("operateId"), "{data-1}"}}));
    // A success of operateType 2 leaves the table alone.
    QCOMPARE(table->model()->rowCount(), 1);
    // A deletion success naming the row's id removes the row.
    QVERIFY(m_scene->emitReport(QStringLiteral("Success"),
                                {{QStringLiteral("operateType"), 4}, {QStringLiteral("operateId"), "{data-1}"}}));
    QCOMPARE(table->model()->rowCount(), 0);
}

void TestClassicWindow::deletionEndedWithoutRemovingItsRowGivesItsButtonBack_data()
{
    // signal is the daemon signal to emit and report its payload; none of these names the pending
    // backup.
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QJsonObject>("report");
    // A deletion success with no operateId.
    QTest::newRow("success that names no backup") << "Success" << QJsonObject{{"operateType", 4}};
    // A deletion success for another backup.
    QTest::newRow("success that names another backup")
        << "Success" << QJsonObject{{"operateType", 4}, {"operateId", "{clone-1}"}};
    // A deletion error with no operateId.
    QTest::newRow("error that names no backup") << "Error" << QJsonObject{{"operateType", 4}, {"errMsg", "busy"}};
}

void TestClassicWindow::deletionEndedWithoutRemovingItsRowGivesItsButtonBack()
{
    QFETCH(QString, signal);
    QFETCH(QJsonObject, report);
    QVERIFY(m_scene->openWindow());
    m_scene->window->showBackupFileManagerDialog();
    // Starts a deletion of the first data row.
    QVERIFY(m_scene->deleteBackupRow(1, 0));
    QCOMPARE(m_scene->calls(QStringLiteral("RemoveBackupInfo")).size(), 1);
    auto *table = m_scene->backupFileManager()->findChild<QAbstractItemView *>();
    // Column 7 of the row holds the cell with the delete button; the button hides while its
    // deletion is pending.
    QWidget *cell = table->indexWidget(table->model()->index(0, 7));
    QVERIFY(cell->findChild<QPushButton *>()->isHidden());

    // None of the reports names {data-1}.
    QVERIFY(m_scene->emitReport(signal, report));
    // The row stays, and the same cell widget is kept rather than replaced.
    QCOMPARE(table->model()->rowCount(), 1);
    QCOMPARE(table->indexWidget(table->model()->index(0, 7)), cell);
    // The button shows again and the spinner is hidden.
    QVERIFY(!cell->findChild<QPushButton *>()->isHidden());
    QVERIFY(cell->findChild<Vekta::Widget::VSpinner *>()->isHidden());

    // The manager takes deletions again, until the next one ends.
    QVERIFY(m_scene->deleteBackupRow(1, 0));
    QCOMPARE(m_scene->calls(QStringLiteral("RemoveBackupInfo")).size(), 2);
    // A success naming {data-1} removes the row.
    QVERIFY(m_scene->emitReport(QStringLiteral("Success"),
                                {{QStringLiteral("operateType"), 4}, {QStringLiteral("operateId"), "{data-1}"}}));
    QCOMPARE(table->model()->rowCount(), 0);
}

void TestClassicWindow::deletionThatMayNotBeSentSaysWhy_data()
{
    // A GetContext reply naming a running task's owner; its values are passed on as they stand.
    const QJsonObject alicesTask = ShellScene::reply({0, QStringLiteral("{op}"), QStringLiteral("alice"), 2, 40});
    QTest::addColumn<QJsonObject>("running");
    QTest::addColumn<QJsonObject>("context");
    QTest::addColumn<QString>("message");
    // A task runs and its owner is known, so the dialog names that user and the task.
    QTest::newRow("a task runs") << ShellScene::reply({true}) << alicesTask
                                 << "Task conflict, user alice's task Data backup has not been completed";
    // A task runs, but GetContext fails: the generic D-Bus error.
    QTest::newRow("a task runs, but the daemon does not say whose")
        << ShellScene::reply({true}) << ShellScene::failure(QStringLiteral("no context"))
        << "DBus error, please try again";
    // Without an answer nobody's task is known: no conflict with empty names.
    QTest::newRow("IsRunning fails") << ShellScene::failure(QStringLiteral("no daemon")) << alicesTask
                                     << "DBus error, please try again";
}

void TestClassicWindow::deletionThatMayNotBeSentSaysWhy()
{
    QFETCH(QJsonObject, running);
    QFETCH(QJsonObject, context);
    QFETCH(QString, message);
    // IsRunning and GetContext are scripted per row before the window opens.
    QVERIFY(m_scene->openWindow({{QStringLiteral("IsRunning"), running}, {QStringLiteral("GetContext"), context}}));
    m_scene->window->showBackupFileManagerDialog();
    // The attempt is checked before any removal is sent.
    QVERIFY(m_scene->deleteBackupRow(1, 0));
    const QStringList shown = dialogLines.filter(QStringLiteral("BackupFileManagerDialog_ErrorDialog"));
    // Exactly one error dialog, carrying the row's message and the answer 0.
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(QStringLiteral("\"%1\" -> 0").arg(message)), qPrintable(shown.first()));
    // No removal reaches the daemon.
    QVERIFY(m_scene->calls(QStringLiteral("RemoveBackupInfo")).isEmpty());
    // The row's delete button is back.
    auto *table = m_scene->backupFileManager()->findChild<QAbstractItemView *>();
    QCOMPARE(table->model()->rowCount(), 1);
    // Push buttons from every cell of the row; the first one found must be visible.
    QList<QPushButton *> buttons;
    for (int column = 0; column < table->model()->columnCount(); ++column) {
        if (QWidget *cell = table->indexWidget(table->model()->index(0, column)))
            buttons << cell->findChildren<QPushButton *>();
    }
    QVERIFY(!buttons.isEmpty() && buttons.first()->isVisible());
}

// --- Session requests -----------------------------------------------------------

void TestClassicWindow::sessionRequests_data()
{
    // method is the session method to call; taskRuns is IsRunning's answer; checked and page are
    // the expected switch button and page.
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("taskRuns");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("page");

    // With no task running, each request shows its module's start page.
    QTest::newRow("restore while idle") << "ShowRestorePage" << false << RestoreButton << RestorePage;
    QTest::newRow("clone while idle") << "ShowSystemClonePage" << false << AdvancedButton << AdvancedPage;
    QTest::newRow("backup while idle") << "ShowBackupPage" << false << BackupButton << BackupPage;
    // While a task runs, the window stays on the advanced module where the test put it.
    QTest::newRow("restore while a task runs") << "ShowRestorePage" << true << AdvancedButton << AdvancedPage;
    QTest::newRow("backup while a task runs") << "ShowBackupPage" << true << AdvancedButton << AdvancedPage;
    // The running window's requests are not this window's.
    QTest::newRow("running window's backup page") << "ShowNewBackupPage" << false << AdvancedButton
                                                  << AdvancedPage;
}

void TestClassicWindow::sessionRequests()
{
    QFETCH(QString, method);
    QFETCH(bool, taskRuns);
    QFETCH(QString, checked);
    QFETCH(QString, page);
    // IsRunning is scripted per row before the window opens.
    QVERIFY(m_scene->openWindow({{QStringLiteral("IsRunning"), ShellScene::reply({taskRuns})}}));
    // The window starts on the advanced module, so a switch to another module can be seen.
    m_scene->click(m_scene->switchButton(AdvancedButton));
    // The service lives on the stack with the window until the end of this test function.
    RecoverySessionDbusService service(m_scene->window.get());
    // Minimized so that bringing the window forward can be observed.
    m_scene->window->showMinimized();
    QTRY_VERIFY(m_scene->window->isMinimized());

    // The call comes from a child process while this process serves it.
    QVERIFY(callSessionMethod(method));
    QCOMPARE(m_scene->checkedSwitchButton(), checked);
    QCOMPARE(m_scene->pageName(), page);
    // Methods starting with "ShowNew" are meant for the running window.
    const bool ours = !method.startsWith(QLatin1String("ShowNew"));
    // This window's requests ask IsRunning once; the running window's requests ask nothing.
    QCOMPARE(m_scene->calls(QStringLiteral("IsRunning")).size(), ours ? 1 : 0);
    // This window's requests bring it forward whatever the daemon says.
    QCOMPARE(m_scene->window->isMinimized(), !ours);
}

VEKTA_ACCOUNT_TEST_MAIN(TestClassicWindow)
#include "tst_classicwindow.moc"
