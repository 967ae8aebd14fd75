// The main window hosted in the test process against the daemon simulator:
// module set-up's outcome, the page stack, the locks, navigation, the
// session service called from another process and a second start.

#include "immubackupleftframe.h"
#include "logdialog.h"
#include "mainwindowsnipe.h"
#include "moduleinterface.h"
#include "navigationlistview.h"
#include "recoverysessiondbusservice.h"
#include "shellscene.h"
#include "testaccount.h"
#include "vapplication.h"
#include "vektatestmain.h"
#include "vguiapplicationhelper.h"
#include "vtitlebar.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>

#include <memory>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Gui::VPalette;
using Vekta::Widget::VTitlebar;

namespace {

// Hosts MainWindowSnipe in the test process against a simulated daemon held by ShellScene, and
// checks module set-up, the page stack, the locks, navigation, the log dialog, the session service
// and a second start. init restores the scene's starting answers and adds a one-entry data-backup
// listing. Each case then sets any answers of its own, starts the daemon and calls openWindow,
// which returns once set-up has run. The helpers find the visible page, the navigation cards and
// the back button by accessible names, and the cases check the daemon calls through
// scene->daemon.control().calls(method). Session methods are sent by dbus-send from a child
// process while this process keeps its event loop turning.
const QString SessionService = QStringLiteral("com.corvel.daemon.YraRecoverySession");
// The one data backup is owned by the account the tests run as, so the restore module has an entry
// of this user's to list.
const QString OwnDataBackups = QStringLiteral(
    "{\"backup\":[{\"operateID\":\"{data-1}\",\"username\":\"%1\",\"startTime\":\"1762992000\","
    "\"remark\":\"Photos\",\"operateType\":2,\"recoveryType\":0,\"SubmissionType\":-1}]}")
                                      .arg(TestAccount::userName());

// A page with the accessible description that a result page carries.
QWidget *makePage(const QString &name, const QString &description = QString())
{
    // The page has no parent; the cases hand it to pushPage and never delete it themselves.
    auto *page = new QWidget;
    page->setAccessibleName(name);
    // An empty description marks an ordinary page; backButton uses "ResultWidget" and
    // "ResultWidgetV2" here to choose where the back button leads.
    page->setAccessibleDescription(description);
    return page;
}

// Calls a method of the session service from a process of its own, while
// this process's event loop serves it.
bool callSessionMethod(const QString &method)
{
    // waitForFinished is not used because it would block this thread, and the session service
    // living in this process could then never answer dbus-send.
    QProcess caller;
    caller.start(QStringLiteral("dbus-send"),
                 {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=") + SessionService,
                  QStringLiteral("/com/corvel/daemon/YraRecoverySession"),
                  SessionService + QLatin1Char('.') + method});
    if (!caller.waitForStarted(5000))
        return false;
    QElapsedTimer clock;
    clock.start();
    // Polls every 20 ms for at most 20 s, and each wait lets queued events, such as the incoming
    // method call, be served.
    while (caller.state() != QProcess::NotRunning && clock.elapsed() < 20000)
        QTest::qWait(20);
    // Success means that dbus-send ended normally with exit code 0; a start failure within 5 s
    // also gives false.
    return caller.exitStatus() == QProcess::NormalExit && caller.exitCode() == 0;
}

// Presses the list item of that name through the accessibility interface,
// as assistive technology does; false when there is none to press.
bool pressListItem(QAbstractItemView *view, const QString &name)
{
    // The interface can be null, which the loop condition checks before childCount is read.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view);
    for (int i = 0; list && i < list->childCount(); ++i) {
        QAccessibleInterface *item = list->child(i);
        // Skips children whose name differs and children that offer no press action; the first
        // child that matches is pressed, and any later one is left alone.
        if (item->text(QAccessible::Name) != name || !item->actionInterface()
            || !item->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
            continue;
        item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        return true;
    }
    return false;
}

} // namespace

class TestMainWindowSnipe : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void cleanupTestCase();

    void successfulSetUpShowsThreeCardsAndTheBackupPage();
    void failedBackupDeviceLeavesAnEmptyWindowThatReachesTheDaemon();
    void windowHasItsFixedSizeAndNames();

    void pushShowsThePageAndTheBackButtonFromTheSecondPage();
    void hiddenBackButtonComesBackDisabled();
    void popPageHidesTheTopPageAndTheBackButton();
    void backToFirstPageKeepsOnlyTheBottomPage();
    void popAndDeletePageDeletesTheTopPageLater();
    void backButton_data();
    void backButton();

    void locksDisableMenuQuitEntryCloseButtonAndNavigation();
    void closingTheWindowClosesTheLogDialog();
    void themeSwitchRecoloursTheWindow();

    void pickingACardResetsAndShowsItsModule();
    void resetPageIsBuiltWhenFirstPicked();
    void uncheckedClickChangesNothing();
    void pressingANavigationItemShowsItsModule_data();
    void pressingANavigationItemShowsItsModule();
    void pressingABackupWayItemPicksItsCard_data();
    void pressingABackupWayItemPicksItsCard();
    void createBackupOnTheEmptyRestorePageShowsTheBackupModule();

    void sessionRequests_data();
    void sessionRequests();
    void sessionRequestWithoutModulesLeavesTheWindowAlone();
    void serviceOfAnotherParentIgnoresEveryMethod();

    void logDialogShowsTheDaemonsLogNumberedFromOne();
    void failedLogQueryShowsNothing();

    // Last: it makes this process the program's running instance.
    void secondStartReturnsMinusOneAndRaisesTheWindow();

private:
    /// Makes and shows the window; returns once module set-up has run.
    void openWindow();
    QWidget *pageOnShow() const;
    ImmuBackupLeftFrame *card(int row) const;
    int rowCount() const;
    QPushButton *backwardButton() const;

    // Made on the first case and again after a failed case; it lives until cleanupTestCase.
    std::unique_ptr<ShellScene> m_scene;
    // The scene's answers as they stood when it was built, before any case changed them.
    QJsonObject m_startAnswers;
    // Made anew by openWindow in each case and destroyed in cleanup.
    std::unique_ptr<MainWindowSnipe> m_window;
};

void TestMainWindowSnipe::init()
{
    // Every case starts in the light theme, even after a case that switched to dark and then
    // failed before switching back.
    VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::LightType);
    // The daemon's simulator is kept from case to case; each case gets its
    // own window and the answers afresh.
    if (!m_scene) {
        m_scene = std::make_unique<ShellScene>();
        m_startAnswers = m_scene->answers();
    }
    // Drops the answers a previous case set, such as a failing GetBackupDeviceUUID, so each case
    // starts from the same replies.
    m_scene->setAnswers(m_startAnswers);
    // A backup of the user's data, so that the restore page has something
    // to show to every account.
    m_scene->answer(QStringLiteral("ListUserDataBackup"), ShellScene::reply({OwnDataBackups}));
}

void TestMainWindowSnipe::cleanup()
{
    // The window goes before the scene can be reset, so it never outlives the daemon simulator it
    // talks to.
    m_window.reset();
    // After a failure nothing of the scene is trusted for the next case.
    if (QTest::currentTestFailed())
        m_scene.reset();
}

void TestMainWindowSnipe::cleanupTestCase()
{
    m_scene.reset();
}

void TestMainWindowSnipe::openWindow()
{
    m_window = std::make_unique<MainWindowSnipe>();
    // The cases depend on this size, for example the card centre at (58, 58) and the resize check
    // in windowHasItsFixedSizeAndNames.
    m_window->setFixedSize(984, 650);
    m_window->show();
    // Module set-up waits for the first turn of the event loop, like this.
    bool setUp = false;
    // The window is the lambda's context object, and QTRY allows up to 20 s for the zero timer to
    // fire.
    QTimer::singleShot(0, m_window.get(), [&setUp] { setUp = true; });
    QTRY_VERIFY_WITH_TIMEOUT(setUp, 20000);
}

QWidget *TestMainWindowSnipe::pageOnShow() const
{
    // Returns the first visible direct child of the widget whose accessible name is
    // contentWidget_rightWidget, or nullptr when the stack is empty or every page in it is hidden.
    const auto pages = m_window->findChildren<QWidget *>();
    for (QWidget *widget : pages) {
        if (widget->parentWidget() && widget->parentWidget()->accessibleName() == QLatin1String("contentWidget_rightWidget")
            && widget->isVisible())
            return widget;
    }
    return nullptr;
}

ImmuBackupLeftFrame *TestMainWindowSnipe::card(int row) const
{
    auto *view = m_window->findChild<NavigationListView *>();
    // The card is the index widget that the view holds for that row; the cast gives nullptr when
    // the row has none or holds some other widget.
    return qobject_cast<ImmuBackupLeftFrame *>(view->indexWidget(view->model()->index(row, 0)));
}

int TestMainWindowSnipe::rowCount() const
{
    return m_window->findChild<NavigationListView *>()->model()->rowCount();
}

QPushButton *TestMainWindowSnipe::backwardButton() const
{
    // Found by accessible name; nullptr when no such button exists.
    const auto buttons = m_window->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->accessibleName() == QLatin1String("backwardButton"))
            return button;
    }
    return nullptr;
}

void TestMainWindowSnipe::successfulSetUpShowsThreeCardsAndTheBackupPage()
{
    QVERIFY(m_scene->startDaemon());
    openWindow();

    QCOMPARE(rowCount(), 3);
    const QStringList accessibleTexts{QStringLiteral("yra_Backup"), QStringLiteral("yra_Restore"),
                                      QStringLiteral("yra_ResetToFactorySettings")};
    const QStringList titles{QStringLiteral("Backup"), QStringLiteral("Restore"),
                             QStringLiteral("Reset to factory settings")};
    auto *view = m_window->findChild<NavigationListView *>();
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(view->model()->index(row, 0).data(Qt::AccessibleTextRole).toString(), accessibleTexts.at(row));
        QVERIFY(card(row));
        // Each card is 116 by 116, so the clicks at (58, 58) in later cases land on its centre.
        QCOMPARE(card(row)->size(), QSize(116, 116));
        // A title cut on its card is offered whole.
        QCOMPARE(card(row)->toolTip(), titles.at(row));
        // Only the first card starts selected and none starts checked; the selection background
        // follows the selected card.
        QCOMPARE(card(row)->isSelected(), row == 0);
        QCOMPARE(card(row)->isChecked(), false);
        QCOMPARE(card(row)->backgroundColorType(), row == 0 ? VPalette::ItemBackground : VPalette::NoType);
    }
    QVERIFY(pageOnShow());
    QCOMPARE(pageOnShow()->accessibleName(), QStringLiteral("immuBackupWidget"));
    // With one page shown there is nothing to go back to, so the back button stays hidden.
    QVERIFY(!backwardButton()->isVisible());
}

void TestMainWindowSnipe::failedBackupDeviceLeavesAnEmptyWindowThatReachesTheDaemon()
{
    // Without a backup device the window builds no modules, which the page-stack cases below rely
    // on for an empty stack.
    m_scene->answer(QStringLiteral("GetBackupDeviceUUID"), ShellScene::failure(QStringLiteral("no device")));
    QVERIFY(m_scene->startDaemon());
    openWindow();

    QCOMPARE(rowCount(), 0);
    QCOMPARE(pageOnShow(), nullptr);
    // Set-up stops before the daemon is asked to initialise the system recovery type.
    QVERIFY(m_scene->daemon.control().calls(QStringLiteral("AutoInitSystemRecoveryType")).isEmpty());

    const QList<QAction *> actions = m_window->titlebar()->menu()->actions();
    // With no modules the title-bar menu holds only the log entry, and triggering it still sends
    // one log query.
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions.first()->text(), QStringLiteral("Logs"));
    actions.first()->trigger();
    QCOMPARE(m_scene->daemon.control().calls(QStringLiteral("ListOperateLogs")).size(), 1);
}

void TestMainWindowSnipe::windowHasItsFixedSizeAndNames()
{
    QVERIFY(m_scene->startDaemon());
    openWindow();
    QCOMPARE(m_window->objectName(), SNIPE_OBJECT_NAME);
    QCOMPARE(m_window->titlebar()->accessibleName(), SNIPE_TITLEBAR_NAME);
    m_window->resize(1200, 800);
    // The fixed size from openWindow makes the window ignore the larger resize.
    QCOMPARE(m_window->size(), QSize(984, 650));
}

// The page-stack tests use a window without modules, whose stack is empty.
void TestMainWindowSnipe::pushShowsThePageAndTheBackButtonFromTheSecondPage()
{
    m_scene->answer(QStringLiteral("GetBackupDeviceUUID"), ShellScene::failure(QStringLiteral("no device")));
    QVERIFY(m_scene->startDaemon());
    openWindow();

    QWidget *first = makePage(QStringLiteral("first"));
    m_window->pushPage(nullptr, first);
    QCOMPARE(pageOnShow(), first);
    // A single page shows no back button; it appears from the second page on.
    QVERIFY(!backwardButton()->isVisible());

    QWidget *second = makePage(QStringLiteral("second"));
    m_window->pushPage(nullptr, second);
    QCOMPARE(pageOnShow(), second);
    QVERIFY(first->isHidden());
    QVERIFY(backwardButton()->isVisible());
}

void TestMainWindowSnipe::hiddenBackButtonComesBackDisabled()
{
    m_scene->answer(QStringLiteral("GetBackupDeviceUUID"), ShellScene::failure(QStringLiteral("no device")));
    QVERIFY(m_scene->startDaemon());
    openWindow();

    m_window->pushPage(nullptr, makePage(QStringLiteral("first")));
    // Hiding the button while only one page is stacked leaves it shown once a second page comes,
    // but disabled until visibility is turned back on.
    m_window->setBackButtonVisible(false);
    m_window->pushPage(nullptr, makePage(QStringLiteral("second")));
    QVERIFY(backwardButton()->isVisible());
    QVERIFY(!backwardButton()->isEnabled());
    m_window->setBackButtonVisible(true);
    QVERIFY(backwardButton()->isEnabled());
}

void TestMainWindowSnipe::popPageHidesTheTopPageAndTheBackButton()
{
    m_scene->answer(QStringLiteral("GetBackupDeviceUUID"), ShellScene::failure(QStringLiteral("no device")));
    QVERIFY(m_scene->startDaemon());
    openWindow();

    QWidget *first = makePage(QStringLiteral("first"));
    QWidget *second = makePage(QStringLiteral("second"));
    m_window->pushPage(nullptr, first);
    m_window->pushPage(nullptr, second);
    // popPage hides the top page and leaves the one below hidden, so the back button is hidden
    // again with one page left.
    m_window->popPage();
    QVERIFY(second->isHidden());
    QVERIFY(first->isHidden()); // the caller shows it again
    QVERIFY(!backwardButton()->isVisible());

    m_window->popPage();
    m_window->popPage(); // an empty stack stays empty
    QVERIFY(!backwardButton()->isVisible());
}

void TestMainWindowSnipe::backToFirstPageKeepsOnlyTheBottomPage()
{
    m_scene->answer(QStringLiteral("GetBackupDeviceUUID"), ShellScene::failure(QStringLiteral("no device")));
    QVERIFY(m_scene->startDaemon());
    openWindow();

    QWidget *pages[] = {makePage(QStringLiteral("first")), makePage(QStringLiteral("second")),
                        makePage(QStringLiteral("third"))};
    for (QWidget *page : pages)
        m_window->pushPage(nullptr, page);
    // Every page above the bottom one is hidden, and the bottom page is shown.
    m_window->backToFirstPage();
    QCOMPARE(pageOnShow(), pages[0]);
    QVERIFY(pages[1]->isHidden() && pages[2]->isHidden());
    QVERIFY(!backwardButton()->isVisible());

    // Only one page is left: a further page and back lead to it again.
    m_window->pushPage(nullptr, pages[1]);
    // After backToFirstPage the stack holds two entries here, so goBack leads to the first page
    // again.
    m_window->goBack();
    QCOMPARE(pageOnShow(), pages[0]);
}

void TestMainWindowSnipe::popAndDeletePageDeletesTheTopPageLater()
{
    m_scene->answer(QStringLiteral("GetBackupDeviceUUID"), ShellScene::failure(QStringLiteral("no device")));
    QVERIFY(m_scene->startDaemon());
    openWindow();

    QWidget *first = makePage(QStringLiteral("first"));
    QPointer<QWidget> second = makePage(QStringLiteral("second"));
    m_window->pushPage(nullptr, first);
    m_window->pushPage(nullptr, second);
    // The top page is hidden at once but deleted later, so the QPointer stays set until the event
    // loop runs and only then turns null.
    m_window->popAndDeletePage();
    QVERIFY(second);
    QVERIFY(second->isHidden());
    QTRY_VERIFY(!second);
    QVERIFY(first->isHidden()); // the new top is not shown by it
}

void TestMainWindowSnipe::backButton_data()
{
    QTest::addColumn<QString>("topDescription");
    QTest::addColumn<QString>("shownAfterBack");
    // A description of "ResultWidget" makes the back button return to the bottom page; any other
    // description, including none, goes back one page.
    QTest::newRow("classic result page goes home") << "ResultWidget" << "first";
    QTest::newRow("immutable result page goes one back") << "ResultWidgetV2" << "second";
    QTest::newRow("other page goes one back") << "" << "second";
}

void TestMainWindowSnipe::backButton()
{
    QFETCH(QString, topDescription);
    QFETCH(QString, shownAfterBack);
    m_scene->answer(QStringLiteral("GetBackupDeviceUUID"), ShellScene::failure(QStringLiteral("no device")));
    QVERIFY(m_scene->startDaemon());
    openWindow();

    m_window->pushPage(nullptr, makePage(QStringLiteral("first")));
    m_window->pushPage(nullptr, makePage(QStringLiteral("second")));
    m_window->pushPage(nullptr, makePage(QStringLiteral("third"), topDescription));
    // A real mouse click, so the route passes through the button's own clicked handling.
    QTest::mouseClick(backwardButton(), Qt::LeftButton);
    QCOMPARE(pageOnShow()->accessibleName(), shownAfterBack);
}

void TestMainWindowSnipe::locksDisableMenuQuitEntryCloseButtonAndNavigation()
{
    QVERIFY(m_scene->startDaemon());
    openWindow();
    VTitlebar *bar = m_window->titlebar();

    m_window->setMenuDisabled(true);
    m_window->setQuitMenuDisabled(true);
    m_window->setCloseEnabled(false);
    m_window->setModuleSwitchEnabled(false);
    // With every lock on, the title bar disables exactly the close button.
    QCOMPARE(bar->disableFlags(), Qt::WindowFlags(Qt::WindowCloseButtonHint));
    QVERIFY(!bar->quitAction()->isEnabled());
    QVERIFY(!m_window->findChild<NavigationListView *>()->isEnabled());
    // Turning off module switching disables the navigation view and also the cards it holds.
    QVERIFY(!card(1)->isEnabled());

    m_window->setMenuDisabled(false);
    m_window->setQuitMenuDisabled(false);
    m_window->setCloseEnabled(true);
    m_window->setModuleSwitchEnabled(true);
    // Unlocking gives the window's own flags with the close and minimise hints taken out.
    QCOMPARE(bar->disableFlags(),
             m_window->windowFlags() & ~(Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint));
    QVERIFY(bar->quitAction()->isEnabled());
    QVERIFY(card(1)->isEnabled());

    QAction *logs = bar->menu()->actions().first();
    m_window->setMenuActionEnabled(QStringLiteral("Logs"), false);
    QVERIFY(!logs->isEnabled());
    // A lower-case "logs" matches no action, so the entry stays disabled.
    m_window->setMenuActionEnabled(QStringLiteral("logs"), true); // texts compare exactly
    QVERIFY(!logs->isEnabled());
    m_window->setMenuActionEnabled(QStringLiteral("Logs"), true);
    QVERIFY(logs->isEnabled());

    // The two dialogs of the classic window have no effect here.
    const int windows = QApplication::topLevelWidgets().size();
    m_window->showSettingDialog();
    m_window->showBackupFileManagerDialog();
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QCOMPARE(m_window->emptyQuery(), nullptr);
}

void TestMainWindowSnipe::closingTheWindowClosesTheLogDialog()
{
    QVERIFY(m_scene->startDaemon());
    openWindow();
    m_window->showLogDialog();
    QPointer<LogDialog> dialog;
    // showLogDialog opens a top-level LogDialog, which is found among the application's top-level
    // widgets.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *log = qobject_cast<LogDialog *>(widget))
            dialog = log;
    }
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());

    m_window->close();
    // Closing the window hides the dialog at once and deletes it afterwards, when the QPointer
    // turns null.
    QVERIFY(!dialog || !dialog->isVisible());
    QTRY_VERIFY(!dialog);
}

void TestMainWindowSnipe::themeSwitchRecoloursTheWindow()
{
    QVERIFY(m_scene->startDaemon());
    openWindow();
    auto *view = m_window->findChild<NavigationListView *>();
    QWidget *leftFrame = view->parentWidget();
    // Only the rgb part is compared for the left frame in the light theme, while the light base
    // colour checked below carries an alpha of 0.8.
    QCOMPARE(leftFrame->palette().color(QPalette::Window).rgb(), QColor(250, 255, 255).rgb());

    VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::DarkType);
    // In the dark theme the left frame and the list share one colour, and the title bar and its
    // parent share a darker one.
    QCOMPARE(leftFrame->palette().color(QPalette::Window), QColor(48, 48, 48));
    QCOMPARE(view->palette().color(QPalette::Base), QColor(48, 48, 48));
    QCOMPARE(m_window->titlebar()->palette().color(QPalette::Window), QColor(28, 28, 28));
    QCOMPARE(m_window->titlebar()->parentWidget()->palette().color(QPalette::Window), QColor(28, 28, 28));

    VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::LightType);
    QColor light(250, 255, 255);
    light.setAlphaF(0.8f);
    QCOMPARE(view->palette().color(QPalette::Base), light);
    QCOMPARE(m_window->titlebar()->palette().color(QPalette::Window), QColor(248, 248, 248));
}

void TestMainWindowSnipe::pickingACardResetsAndShowsItsModule()
{
    QVERIFY(m_scene->startDaemon());
    openWindow();
    // Module set-up lists the user's data backups once.
    QCOMPARE(m_scene->daemon.control().calls(QStringLiteral("ListUserDataBackup")).size(), 1);

    QTest::mouseClick(card(1), Qt::LeftButton, {}, QPoint(58, 58));
    QCOMPARE(pageOnShow()->accessibleName(), QStringLiteral("ImmuRestoreWidget"));
    // Showing the restore module lists the data backups again, and picking it leaves its card
    // selected but unchecked.
    QCOMPARE(m_scene->daemon.control().calls(QStringLiteral("ListUserDataBackup")).size(), 2);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(card(row)->isSelected(), row == 1);
        QVERIFY(!card(row)->isChecked());
    }

    // Picking the chosen card again brings its module back to its start.
    QTest::mouseClick(card(1), Qt::LeftButton, {}, QPoint(58, 58));
    QCOMPARE(m_scene->daemon.control().calls(QStringLiteral("ListUserDataBackup")).size(), 3);

    QTest::mouseClick(card(2), Qt::LeftButton, {}, QPoint(58, 58));
    QCOMPARE(pageOnShow()->accessibleName(), QStringLiteral("ImmuFactoryRestoreWidget"));
    // The selection background moves to the card that was picked and leaves the one picked before.
    QCOMPARE(card(2)->backgroundColorType(), VPalette::ItemBackground);
    QCOMPARE(card(1)->backgroundColorType(), VPalette::NoType);
}

void TestMainWindowSnipe::resetPageIsBuiltWhenFirstPicked()
{
    // Counts reset pages across the whole application, whether or not they are shown.
    auto resetPages = [] {
        int count = 0;
        for (QWidget *widget : QApplication::allWidgets())
            count += widget->accessibleName() == QLatin1String("ImmuFactoryRestoreWidget");
        return count;
    };
    QVERIFY(m_scene->startDaemon());
    openWindow();
    // The reset page does not exist until its card is first picked.
    QCOMPARE(resetPages(), 0);

    QTest::mouseClick(card(2), Qt::LeftButton, {}, QPoint(58, 58));
    QCOMPARE(pageOnShow()->accessibleName(), QStringLiteral("ImmuFactoryRestoreWidget"));
    QTest::mouseClick(card(0), Qt::LeftButton, {}, QPoint(58, 58));
    QTest::mouseClick(card(2), Qt::LeftButton, {}, QPoint(58, 58));
    // Leaving the reset module and picking it again reuses the page built the first time.
    QCOMPARE(resetPages(), 1);
}

void TestMainWindowSnipe::uncheckedClickChangesNothing()
{
    QVERIFY(m_scene->startDaemon());
    openWindow();
    // invokeMethod returns true only if the window has an onItemChanged slot taking a bool; with
    // false, the page and the selection stay as they were.
    QVERIFY(QMetaObject::invokeMethod(m_window.get(), "onItemChanged", Q_ARG(bool, false)));
    QCOMPARE(pageOnShow()->accessibleName(), QStringLiteral("immuBackupWidget"));
    QVERIFY(card(0)->isSelected());
}

void TestMainWindowSnipe::pressingANavigationItemShowsItsModule_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("page");

    QTest::newRow("restore") << "yra_Restore" << 1 << "ImmuRestoreWidget";
    QTest::newRow("factory reset") << "yra_ResetToFactorySettings" << 2 << "ImmuFactoryRestoreWidget";
    QTest::newRow("backup") << "yra_Backup" << 0 << "immuBackupWidget";
}

void TestMainWindowSnipe::pressingANavigationItemShowsItsModule()
{
    QFETCH(QString, item);
    QFETCH(int, row);
    QFETCH(QString, page);
    QVERIFY(m_scene->startDaemon());
    openWindow();
    // Away from the first module, so that every press changes the page.
    QTest::mouseClick(card(row == 1 ? 2 : 1), Qt::LeftButton, {}, QPoint(58, 58));
    // Counted after the preparing click, which itself lists the data backups when it shows the
    // restore module.
    const int dataListings = m_scene->daemon.control().calls(QStringLiteral("ListUserDataBackup")).size();

    auto *view = m_window->findChild<NavigationListView *>();
    QVERIFY(pressListItem(view, item));
    // As a pointer click: the module is shown and the card stands for it.
    QCOMPARE(pageOnShow()->accessibleName(), page);
    QCOMPARE(view->currentIndex().row(), row);
    for (int other = 0; other < 3; ++other) {
        QCOMPARE(card(other)->isSelected(), other == row);
        QVERIFY(!card(other)->isChecked());
    }
    // Showing the restore module loads its lists again.
    QCOMPARE(m_scene->daemon.control().calls(QStringLiteral("ListUserDataBackup")).size(),
             dataListings + (row == 1 ? 1 : 0));
}

void TestMainWindowSnipe::pressingABackupWayItemPicksItsCard_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("row");

    QTest::newRow("system backup") << "yra_SystemBackup" << 0;
    QTest::newRow("data backup") << "yra_DataBackup" << 1;
}

void TestMainWindowSnipe::pressingABackupWayItemPicksItsCard()
{
    QFETCH(QString, item);
    QFETCH(int, row);
    QVERIFY(m_scene->startDaemon());
    openWindow();
    QWidget *page = pageOnShow();
    QCOMPARE(page->accessibleName(), QStringLiteral("immuBackupWidget"));
    QPushButton *next = nullptr;
    for (QPushButton *button : page->findChildren<QPushButton *>()) {
        if (button->accessibleName() == QLatin1String("yraBackup_Next"))
            next = button;
    }
    // Next stays disabled until a backup way has been picked.
    QVERIFY(next && !next->isEnabled());

    auto *view = page->findChild<QAbstractItemView *>();
    QVERIFY(pressListItem(view, item));
    // As a pointer click: the card is picked alone and "Next" can go on.
    QCOMPARE(view->currentIndex().row(), row);
    for (int other = 0; other < view->model()->rowCount(); ++other) {
        // Each row of the ways list holds an ItemFrame, and only the pressed one ends up checked.
        auto *wayCard = qobject_cast<ItemFrame *>(view->indexWidget(view->model()->index(other, 0)));
        QVERIFY(wayCard);
        QCOMPARE(wayCard->isChecked(), other == row);
    }
    QVERIFY(next->isEnabled());
}

void TestMainWindowSnipe::createBackupOnTheEmptyRestorePageShowsTheBackupModule()
{
    // Empty system and data listings make the restore module show its empty page.
    m_scene->answer(QStringLiteral("ListSystemBackup"), ShellScene::reply({QStringLiteral("{\"backup\":[]}")}));
    m_scene->answer(QStringLiteral("ListUserDataBackup"), ShellScene::reply({QStringLiteral("{\"backup\":[]}")}));
    QVERIFY(m_scene->startDaemon());
    openWindow();
    QTest::mouseClick(card(1), Qt::LeftButton, {}, QPoint(58, 58));
    QCOMPARE(pageOnShow()->accessibleName(), QStringLiteral("DefaultEmptyRestoreWidget"));

    QPushButton *create = nullptr;
    for (QPushButton *button : pageOnShow()->findChildren<QPushButton *>()) {
        if (button->accessibleName() == QLatin1String("yra_DefaultEmptyRestoreWidget_newBackupButton"))
            create = button;
    }
    QVERIFY(create);
    QTest::mouseClick(create, Qt::LeftButton);
    QCOMPARE(pageOnShow()->accessibleName(), QStringLiteral("immuBackupWidget"));
    QVERIFY(card(0)->isSelected() && !card(1)->isSelected());
    // Creating a backup from the empty page asks the daemon once whether a task is running, then
    // shows the backup module with its card selected.
    QCOMPARE(m_scene->daemon.control().calls(QStringLiteral("IsRunning")).size(), 1);
}

void TestMainWindowSnipe::sessionRequests_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonObject>("isRunning");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("isRunningCalls");

    const QJsonObject idle = ShellScene::reply({false});
    const QJsonObject busy = ShellScene::reply({true});
    const QJsonObject failing = ShellScene::failure(QStringLiteral("no answer"));
    QTest::newRow("restore while idle") << "ShowNewRestorePage" << idle << "ImmuRestoreWidget" << 1;
    QTest::newRow("factory reset while idle") << "ShowNewFactoryRestorePage" << idle << "ImmuFactoryRestoreWidget" << 1;
    QTest::newRow("backup while idle") << "ShowNewBackupPage" << idle << "immuBackupWidget" << 1;
    QTest::newRow("restore while a task runs") << "ShowNewRestorePage" << busy << "immuBackupWidget" << 1;
    QTest::newRow("factory reset while a task runs") << "ShowNewFactoryRestorePage" << busy << "immuBackupWidget" << 1;
    // Without an answer the page of a running operation must stay.
    QTest::newRow("restore when the daemon fails") << "ShowNewRestorePage" << failing << "immuBackupWidget" << 1;
    // The classic methods call IsRunning zero times, change no page and leave the window
    // minimised.
    QTest::newRow("classic backup page") << "ShowBackupPage" << idle << "immuBackupWidget" << 0;
    QTest::newRow("classic restore page") << "ShowRestorePage" << idle << "immuBackupWidget" << 0;
    QTest::newRow("classic clone page") << "ShowSystemClonePage" << idle << "immuBackupWidget" << 0;
}

void TestMainWindowSnipe::sessionRequests()
{
    QFETCH(QString, method);
    QFETCH(QJsonObject, isRunning);
    QFETCH(QString, page);
    QFETCH(int, isRunningCalls);
    m_scene->answer(QStringLiteral("IsRunning"), isRunning);
    QVERIFY(m_scene->startDaemon());
    openWindow();
    // The service's parent is the window, so its methods act on this window.
    RecoverySessionDbusService service(m_window.get());
    // Minimised first, so that bringing the window forward can be seen in isMinimized.
    m_window->showMinimized();
    QTRY_VERIFY(m_window->isMinimized());

    QVERIFY(callSessionMethod(method));
    // The guard lets a case with no page shown compare an empty name and not crash.
    QCOMPARE(pageOnShow() ? pageOnShow()->accessibleName() : QString(), page);
    QCOMPARE(m_scene->daemon.control().calls(QStringLiteral("IsRunning")).size(), isRunningCalls);
    // The three requests of this window bring it forward whatever the daemon says.
    QCOMPARE(m_window->isMinimized(), isRunningCalls == 0);
}

void TestMainWindowSnipe::sessionRequestWithoutModulesLeavesTheWindowAlone()
{
    m_scene->answer(QStringLiteral("GetBackupDeviceUUID"), ShellScene::failure(QStringLiteral("no device")));
    QVERIFY(m_scene->startDaemon());
    openWindow();
    RecoverySessionDbusService service(m_window.get());
    m_window->showMinimized();
    QTRY_VERIFY(m_window->isMinimized());

    QVERIFY(callSessionMethod(QStringLiteral("ShowNewBackupPage")));
    // Without modules the request gets its reply but neither asks the daemon nor brings the window
    // forward.
    QVERIFY(m_window->isMinimized());
    QVERIFY(m_scene->daemon.control().calls(QStringLiteral("IsRunning")).isEmpty());
}

void TestMainWindowSnipe::serviceOfAnotherParentIgnoresEveryMethod()
{
    QVERIFY(m_scene->startDaemon());
    QObject parent;
    // A service whose parent is not the window still answers each method, so every dbus-send
    // succeeds, yet none of them reaches the daemon.
    RecoverySessionDbusService service(&parent);
    for (const QString &method : {QStringLiteral("ShowNewBackupPage"), QStringLiteral("ShowNewRestorePage"),
                                  QStringLiteral("ShowNewFactoryRestorePage"), QStringLiteral("ShowBackupPage"),
                                  QStringLiteral("ShowRestorePage"), QStringLiteral("ShowSystemClonePage")})
        QVERIFY2(callSessionMethod(method), qPrintable(method));
    QVERIFY(m_scene->daemon.control().calls(QStringLiteral("IsRunning")).isEmpty());
}

void TestMainWindowSnipe::logDialogShowsTheDaemonsLogNumberedFromOne()
{
    // Two entries: the first has time "0" and a remark, and the second has a user, an empty remark
    // and an operateType that shows no text.
    const QString logs = QStringLiteral(
        "{\"logs\":[{\"time\":\"0\",\"operateType\":15,\"username\":\"alice\",\"remark\":\"first\"},"
        "{\"time\":\"1762992000000\",\"operateType\":5,\"username\":\"bob\",\"remark\":\"\"}]}");
    m_scene->answer(QStringLiteral("ListOperateLogs"), ShellScene::reply({logs}));
    QVERIFY(m_scene->startDaemon());
    openWindow();

    // Opened twice, and each opening queries the daemon again, so two calls are recorded at the
    // end.
    for (int opening = 0; opening < 2; ++opening) {
        m_window->showLogDialog();
        LogDialog *dialog = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *log = qobject_cast<LogDialog *>(widget))
                dialog = log;
        }
        QVERIFY(dialog && dialog->isVisible());
        auto *model = dialog->findChild<QStandardItemModel *>();
        QCOMPARE(model->rowCount(), 2);
        // The first column numbers the rows from 1, not from 0.
        QCOMPARE(model->item(0, 0)->text(), QStringLiteral("1"));
        QCOMPARE(model->item(0, 1)->text(), QStringLiteral("System backup"));
        QCOMPARE(model->item(0, 2)->text(), QStringLiteral("alice"));
        QCOMPARE(model->item(0, 3)->text(), QStringLiteral("1970-01-01 00:00:00"));
        QCOMPARE(model->item(0, 4)->text(), QStringLiteral("first"));
        QCOMPARE(model->item(1, 0)->text(), QStringLiteral("2"));
        QCOMPARE(model->item(1, 1)->text(), QString());
        QCOMPARE(model->item(1, 3)->text(), QStringLiteral("2025-11-13 00:00:00"));
    }
    const QJsonArray calls = m_scene->daemon.control().calls(QStringLiteral("ListOperateLogs"));
    QCOMPARE(calls.size(), 2);
}

void TestMainWindowSnipe::failedLogQueryShowsNothing()
{
    m_scene->answer(QStringLiteral("ListOperateLogs"), ShellScene::failure(QStringLiteral("no log")));
    QVERIFY(m_scene->startDaemon());
    openWindow();
    m_window->showLogDialog();
    // When the daemon's answer fails, no visible LogDialog is left.
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<LogDialog *>(widget) || !widget->isVisible());
}

void TestMainWindowSnipe::secondStartReturnsMinusOneAndRaisesTheWindow()
{
    QVERIFY(m_scene->startDaemon());
    openWindow();
    auto *app = qobject_cast<Vekta::Widget::VApplication *>(qApp);
    // This process registers as the running instance, so the program started next finds it already
    // running.
    QVERIFY(app->setSingleInstance(QStringLiteral("yra-recovery-gui")));
    m_window->showMinimized();
    QTRY_VERIFY(m_window->isMinimized());
    const QString logDir = m_scene->devices.tree.path(QStringLiteral("/home"));

    GuiProcess second;
    QVERIFY2(second.finish(), qPrintable(second.errorOutput()));
    // Exit code 255 is the -1 that the second start returns, seen through the 8-bit exit status.
    QCOMPARE(second.exitCode(), 255);
    // The second start creates nothing under /home in the device tree.
    QVERIFY(!QDir(logDir).exists());
    // The second start brings the minimised window forward.
    QTRY_VERIFY(!m_window->isMinimized());
    // A second start changes no module.
    QCOMPARE(pageOnShow()->accessibleName(), QStringLiteral("immuBackupWidget"));
    // Raising the window asks the daemon nothing.
    QVERIFY(m_scene->daemon.control().calls(QStringLiteral("IsRunning")).isEmpty());
}

VEKTA_ACCOUNT_TEST_MAIN(TestMainWindowSnipe)
#include "tst_mainwindowsnipe.moc"
