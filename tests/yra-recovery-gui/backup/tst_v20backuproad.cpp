// The V20 system backup walked as a user walks it, on the backup module with
// its real pages: "System Backup", the grant, the V20 page, "Back Up", the
// daemon's answer, the reboot question and the reboot or the cancellation,
// against the daemon, polkit and disk-service simulators and fake
// systemctl. Every request the daemon refuses or does not answer ends with
// a message on the page and no reboot.

#include "backupmodule.h"
#include "classicmodulescene.h"
#include "sysbackupwidgetv20.h"
#include "vektatestmain.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {

// Accessible name of the page that the grant leads to. init requires this page on top at the start
// of every case, so each case must end with the page handed back.
const QString V20Page = QStringLiteral("yraBackupV20_SysBackupWidgetV20");
// Key in the dialog answers for the reboot question. Answer 1 leads to the systemctl reboot and
// answer 0 to a CancelBackupOrRestore20 request (see backupThenRebootOrCancel).
const QString RebootQuestion = QStringLiteral("SysBackupWidget_doSuccessVDialog");
// Frame calls in the order the page makes them when it holds the window (back, switch and close
// set to 0) and when it frees the window again (set to 1). The tests compare these lists in this
// order.
const QStringList HeldNavigation{"back 0", "switch 0", "close 0"};
const QStringList FreedNavigation{"back 1", "switch 1", "close 1"};

// The members of a V20BackupReq as the daemon received them.
enum Member { OperateID, UserName, OperateType, BackupPath, Language, ActionType };

} // namespace

// All cases share one scene and one module, built once in initTestCase, so the page keeps its
// state between cases. Each case ends with a report that makes "Back Up" visible again, usually an
// Error report or the Success report of a cancellation.
class TestV20BackupRoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void backupThenRebootOrCancel_data();
    void backupThenRebootOrCancel();
    void successOfAnotherOperationAsksNothing();
    void daemonErrorShowsItsTextAndFreesTheWindow();
    void refusedOrFailedBackupEndsWithAMessage_data();
    void refusedOrFailedBackupEndsWithAMessage();
    void failedRemovalDoesNotReboot_data();
    void failedRemovalDoesNotReboot();
    void switchingToFullBackupDropsTheIncrementalChoice();
    void cancellationHoldsTheWindowUntilItsAnswer();
    void incrementalBackupNamesTheCheckedRowWhereverTheArrowKeysMoved();
    void failedCancellationIsToldAndHandsThePageBack_data();
    void failedCancellationIsToldAndHandsThePageBack();

private:
    void openPage();
    QRadioButton *radio(const QString &name) const { return m_scene->named<QRadioButton>(name); }
    /// Chooses "System Incremental Backup" and presses the row of the
    /// earlier backup; the path the page should send for it.
    QString chooseIncrementalRow();
    /// Chooses the saving method and presses "Back Up"; the path the page
    /// should send.
    QString startBackup(bool full, bool incremental);
    QPushButton *backUp() const { return m_scene->named<QPushButton>(QStringLiteral("SystemBackup_BackUp")); }
    QString tips() const;
    QJsonObject v20Report(int operateType, const QString &operateID, int retCode = 0) const;

    std::unique_ptr<ClassicModuleScene> m_scene;
    std::unique_ptr<BackupModule> m_module;
};

// Registers a 0 reply for the three daemon members the road calls, then starts the simulators,
// builds the module on the scene's frame and proxy, and walks to the V20 page once for the whole
// run.
void TestV20BackupRoad::initTestCase()
{
    m_scene = std::make_unique<ClassicModuleScene>();
    m_scene->answer(QStringLiteral("BackupV20"), ClassicModuleScene::reply({0}));
    m_scene->answer(QStringLiteral("CancelBackupOrRestore20"), ClassicModuleScene::reply({0}));
    m_scene->answer(QStringLiteral("Remove"), ClassicModuleScene::reply({0}));
    QVERIFY(m_scene->start());
    m_module = std::make_unique<BackupModule>(&m_scene->frame, m_scene->proxy.get());
    m_module->initialize();
    m_module->setSupportV20BackupAndRestore(true);
    m_module->setMajorVersion(20);
    openPage();
}

void TestV20BackupRoad::init()
{
    // Answer 1 to the reboot question is the default for every case. Cases that want the
    // cancellation path set 0 themselves.
    ClassicModuleScene::setDialogAnswers({{RebootQuestion, 1}});
    // Restores the three 0 replies, because the data-driven cases replace them with failures or
    // refusals through update.
    QVERIFY(m_scene->update({{QStringLiteral("BackupV20"), ClassicModuleScene::reply({0})},
                             {QStringLiteral("CancelBackupOrRestore20"), ClassicModuleScene::reply({0})},
                             {QStringLiteral("Remove"), ClassicModuleScene::reply({0})}}));
    // Forgets earlier tool calls, so each systemctl check sees only the current case's reboot.
    m_scene->tools.clearCalls();
    // Every case starts on the page, ready for "Back Up".
    QCOMPARE(m_scene->frame.topPageName(), V20Page);
    QVERIFY(backUp()->isVisible());
    // Drops the frame calls made so far, so a later comparison with HeldNavigation sees only what
    // "Back Up" causes.
    m_scene->frame.takeCalls();
}

void TestV20BackupRoad::cleanupTestCase()
{
    // The module goes first: it was built on the scene's frame and proxy (see initTestCase), so it
    // must not outlive them.
    m_module.reset();
    m_scene.reset();
    // Drops the dialog answers that the cases left in this process's environment.
    qunsetenv("YRA_TEST_DIALOG_ANSWERS");
}

// Clicks the first card of the module list and then "Next". Waits for the polkit
// CheckAuthorization call, then polls until the V20 page is on top, because the page appears only
// after the grant comes back.
void TestV20BackupRoad::openPage()
{
    m_module->active();
    auto *list = m_scene->named<QAbstractItemView>(QStringLiteral("yraBackup_BackupListView"));
    QVERIFY(list);
    QWidget *card = list->indexWidget(list->model()->index(0, 0));
    QVERIFY(card);
    // The card is an index widget of row 0, so the click goes to the widget itself, at its centre.
    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
    QTest::mouseClick(m_scene->named<QPushButton>(QStringLiteral("yraBackup_Next")), Qt::LeftButton);
    QVERIFY(m_scene->polkit.control().waitForCall(QStringLiteral("CheckAuthorization")));
    QTRY_COMPARE(m_scene->frame.topPageName(), V20Page);
}

// The BackupV20 requests are counted before the click so that waitForCall waits for one more than
// before. For example, after 3 earlier requests it waits for the 4th, so an earlier case's request
// cannot satisfy it. A timeout only logs a warning, and the caller's own checks then fail. The 50
// ms wait lets the page handle the daemon's reply.
QString TestV20BackupRoad::startBackup(bool full, bool incremental)
{
    QWidget *page = m_scene->frame.topPage();
    radio(full ? QStringLiteral("SystemBackup_FullBackupRadioButton")
               : QStringLiteral("SystemBackup_SystemBackupRadioButton"))
        ->click();
    QString path;
    if (incremental) {
        path = chooseIncrementalRow();
    } else {
        radio(QStringLiteral("SystemBackup_NewBackupRadioButton"))->click();
        // The returned path is what callers compare with the BackupPath member of the request.
        path = QStringLiteral("/media/disk/v20-backups");
        m_scene->named<QLineEdit>(QStringLiteral("SystemBackup_directoryChooseWidgetlineEdit"))->setText(path);
    }
    const int sent = int(m_scene->requests(QStringLiteral("BackupV20")).size());
    QTest::mouseClick(backUp(), Qt::LeftButton);
    if (!m_scene->daemon.control().waitForCall(QStringLiteral("BackupV20"), 5000, sent + 1))
        qWarning() << "no BackupV20 from" << page->accessibleName();
    QTest::qWait(50);
    return path;
}

// Clicks the cell at row 1, column 1 of the tree of earlier backups. The returned path, v20/old on
// the scene's partition followed by '#', is the one the page is expected to send for that row.
QString TestV20BackupRoad::chooseIncrementalRow()
{
    radio(QStringLiteral("SystemBackup_SystemIncrementalBackupRadioButton"))->click();
    auto *view = m_scene->named<QAbstractItemView>(QStringLiteral("SystemBackup_SystemIncrementalBackupTreeView"));
    const QModelIndex time = view->model()->index(1, 1);
    // Scrolls first, so that the row's visual rectangle lies inside the viewport and the click
    // lands on it.
    view->scrollTo(time);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(time).center());
    return m_scene->partition.filePath(QStringLiteral("v20/old")) + QLatin1Char('#');
}

// Takes the first word-wrapped direct child label of the top page as the tip line. A hidden label
// gives an empty string. A missing label gives a marker text, so "no label" never compares equal
// to "no tip".
QString TestV20BackupRoad::tips() const
{
    const QList<QLabel *> labels = m_scene->frame.topPage()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    for (QLabel *label : labels) {
        if (label->wordWrap())
            return label->isVisible() ? label->text() : QString();
    }
    return QStringLiteral("<no tip line>");
}

// Builds the JSON report for the daemon's Success and Error signals. retCode defaults to 0 and
// errMsg is empty unless the caller inserts one.
QJsonObject TestV20BackupRoad::v20Report(int operateType, const QString &operateID, int retCode) const
{
    return {{QStringLiteral("operateID"), operateID}, {QStringLiteral("operateType"), operateType},
            {QStringLiteral("retCode"), retCode}, {QStringLiteral("errMsg"), QString()}};
}

// In the rows, a full backup is expected to send operateType 14 with actionType 1, and a system
// backup 15 with 2. removed names the earlier backup that must be removed; only the incremental
// row answered with a reboot expects a removal.
void TestV20BackupRoad::backupThenRebootOrCancel_data()
{
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("incremental");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("operateType");
    QTest::addColumn<int>("actionType");
    QTest::addColumn<QString>("removed");

    QTest::newRow("system backup, new, reboot") << false << false << 1 << 15 << 2 << QString();
    QTest::newRow("system backup, incremental, reboot") << false << true << 1 << 15 << 2 << QStringLiteral("v20/old");
    QTest::newRow("full backup, new, reboot") << true << false << 1 << 14 << 1 << QString();
    QTest::newRow("system backup, incremental, cancel") << false << true << 0 << 15 << 2 << QString();
}

void TestV20BackupRoad::backupThenRebootOrCancel()
{
    QFETCH(bool, full);
    QFETCH(bool, incremental);
    QFETCH(int, answer);
    QFETCH(int, operateType);
    QFETCH(int, actionType);
    QFETCH(QString, removed);
    // Must be set before the Success report, because the reboot question is asked while that
    // report is handled.
    ClassicModuleScene::setDialogAnswers({{RebootQuestion, answer}});
    // Counts taken before the backup, so that only the increments of this case are checked.
    const int removals = int(m_scene->requests(QStringLiteral("Remove")).size());
    const int cancels = int(m_scene->requests(QStringLiteral("CancelBackupOrRestore20")).size());

    const QString path = startBackup(full, incremental);
    const QJsonArray request = m_scene->lastRequest(QStringLiteral("BackupV20"));
    QCOMPARE(request.at(OperateType).toInt(), operateType);
    QCOMPARE(request.at(BackupPath).toString(), path);
    QCOMPARE(request.at(ActionType).toInt(), actionType);
    // Only the presence of a language is checked; its value depends on the locale of the run.
    QVERIFY(!request.at(Language).toString().isEmpty());
    QCOMPARE(m_scene->frame.takeCalls(), HeldNavigation);
    QVERIFY(!backUp()->isVisible());

    // The reboot question logs an info line when it opens. It is declared as expected before the
    // report that opens the question.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^VDialog::exec ") + RebootQuestion));
    QVERIFY(m_scene->report(QStringLiteral("Success"), v20Report(operateType, request.at(OperateID).toString())));

    const QJsonArray removeRequests = m_scene->requests(QStringLiteral("Remove"));
    // Remove is called exactly once more when removed is set, and not at all otherwise. For
    // example, with 2 earlier removals the count becomes 3 in the incremental reboot row.
    QCOMPARE(int(removeRequests.size()), removals + (removed.isEmpty() ? 0 : 1));
    if (!removed.isEmpty()) {
        // Takes the request struct of the last Remove call; the expected member values 22 and 2
        // are checked next.
        const QJsonArray removal = removeRequests.last().toArray().first().toArray();
        QCOMPARE(removal.at(BackupPath).toString(), m_scene->partition.filePath(removed));
        QCOMPARE(removal.at(OperateType).toInt(), 22);
        QCOMPARE(removal.at(ActionType).toInt(), 2);
    }
    const bool reboot = answer == 1;
    // A reboot is a single systemctl "reboot -i" call. After a cancel, no systemctl call is made
    // at all.
    const QList<QStringList> reboots = reboot ? QList<QStringList>{{"reboot", "-i"}} : QList<QStringList>();
    QCOMPARE(m_scene->tools.calls(QStringLiteral("systemctl")), reboots);
    QCOMPARE(int(m_scene->requests(QStringLiteral("CancelBackupOrRestore20")).size()), cancels + (reboot ? 0 : 1));

    // No real restart follows the reboot, so the module's cancellation is called directly. Both
    // branches then reach the same CancelBackupOrRestore20 request checked below.
    if (reboot) {
        // The machine would restart now; the page is made ready for the next case.
        m_scene->frame.takeCalls();
        m_module->onCancelBackupV20();
    }
    // The cancellation request carries operateType 19, actionType 6 and an empty path. The Success
    // report for its operateID hands the page back with no tip.
    const QJsonArray cancel = m_scene->lastRequest(QStringLiteral("CancelBackupOrRestore20"));
    QCOMPARE(cancel.at(OperateType).toInt(), 19);
    QCOMPARE(cancel.at(ActionType).toInt(), 6);
    QCOMPARE(cancel.at(BackupPath).toString(), QString());
    QVERIFY(m_scene->report(QStringLiteral("Success"), v20Report(19, cancel.at(OperateID).toString())));
    QVERIFY(backUp()->isVisible());
    QCOMPARE(tips(), QString());
}

// A Success report with a foreign operateID must not ask the reboot question or reboot, and the
// page stays busy. Only the page's own Error report (retCode 1) frees it, which also readies the
// next case.
void TestV20BackupRoad::successOfAnotherOperationAsksNothing()
{
    startBackup(false, false);
    const QString own = m_scene->lastRequest(QStringLiteral("BackupV20")).at(OperateID).toString();
    QVERIFY(m_scene->report(QStringLiteral("Success"), v20Report(15, QStringLiteral("{someone-else}"))));
    QVERIFY(m_scene->tools.calls(QStringLiteral("systemctl")).isEmpty());
    QVERIFY(!backUp()->isVisible());

    // The page's own answer still counts: an error hands the page back.
    QVERIFY(m_scene->report(QStringLiteral("Error"), v20Report(15, own, 1)));
    QVERIFY(backUp()->isVisible());
}

// retCode 4 on a full backup is expected to show the storage-location tip. Joining the frame calls
// checks that the three freeing calls appear in order as one run, after any other calls.
void TestV20BackupRoad::daemonErrorShowsItsTextAndFreesTheWindow()
{
    startBackup(true, false);
    m_scene->frame.takeCalls();
    const QString own = m_scene->lastRequest(QStringLiteral("BackupV20")).at(OperateID).toString();
    QVERIFY(m_scene->report(QStringLiteral("Error"), v20Report(14, own, 4)));
    QCOMPARE(tips(), QStringLiteral("The storage location cannot be in source disk, please reselect"));
    QVERIFY(backUp()->isVisible());
    QVERIFY(m_scene->frame.takeCalls().join(QLatin1Char(',')).contains(FreedNavigation.join(QLatin1Char(','))));
}

// A failed call and refusal codes 1 and 42 each map to a tip: 1 has its own text, and 42 gets the
// general failure text.
void TestV20BackupRoad::refusedOrFailedBackupEndsWithAMessage_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("text");
    QTest::newRow("failed call") << ClassicModuleScene::failure() << QStringLiteral("DBus error, please try again");
    QTest::newRow("refused, no space") << ClassicModuleScene::reply({1}) << QStringLiteral("Insufficient disk space");
    QTest::newRow("refused, the daemon's own code") << ClassicModuleScene::reply({42})
                                                    << QStringLiteral("Sorry, backup failed!");
}

void TestV20BackupRoad::refusedOrFailedBackupEndsWithAMessage()
{
    QFETCH(QJsonObject, answer);
    QVERIFY(m_scene->update({{QStringLiteral("BackupV20"), answer}}));
    // Only the failure() row carries an "error" key. Its failed call is expected to log at
    // critical level, while refusals log a warning.
    if (answer.contains(QStringLiteral("error")))
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^BackupModule::onSystemBackupV20 dbus err: ")));
    else
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^BackupModule::onSystemBackupV20")));
    startBackup(false, false);
    QTEST(tips(), "text");
    QVERIFY(backUp()->isVisible());
    // A refused backup never held the window, so no "close 0" was recorded.
    QVERIFY(!m_scene->frame.takeCalls().contains(QStringLiteral("close 0")));

    // A report naming the refused request would be no one's.
    const QString refused = m_scene->lastRequest(QStringLiteral("BackupV20")).at(OperateID).toString();
    // The refused request's operateID must not count as the page's own: its Success report leads
    // to no reboot.
    QVERIFY(m_scene->report(QStringLiteral("Success"), v20Report(15, refused)));
    QVERIFY(m_scene->tools.calls(QStringLiteral("systemctl")).isEmpty());
}

// Makes Remove fail or refuse with code 3 while the incremental backup itself succeeds.
void TestV20BackupRoad::failedRemovalDoesNotReboot_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("text");
    QTest::newRow("failed call") << ClassicModuleScene::failure() << QStringLiteral("DBus error, please try again");
    QTest::newRow("refused") << ClassicModuleScene::reply({3}) << QStringLiteral("Sorry, backup failed!");
}

void TestV20BackupRoad::failedRemovalDoesNotReboot()
{
    QFETCH(QJsonObject, answer);
    QVERIFY(m_scene->update({{QStringLiteral("Remove"), answer}}));
    startBackup(false, true);
    const QString own = m_scene->lastRequest(QStringLiteral("BackupV20")).at(OperateID).toString();
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^VDialog::exec ") + RebootQuestion));
    if (answer.contains(QStringLiteral("error")))
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^BackupModule::onRequestRebootV20 dbus err: ")));
    else
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^BackupModule::onRequestRebootV20 Remove refused")));
    // Success of the incremental backup with answer 1 leads to the Remove of v20/old. Its failure
    // stops the reboot, shows the tip and hands the page back.
    QVERIFY(m_scene->report(QStringLiteral("Success"), v20Report(15, own)));
    QCOMPARE(m_scene->lastRequest(QStringLiteral("Remove")).at(BackupPath).toString(),
             m_scene->partition.filePath(QStringLiteral("v20/old")));
    QVERIFY(m_scene->tools.calls(QStringLiteral("systemctl")).isEmpty());
    QTEST(tips(), "text");
    QVERIFY(backUp()->isVisible());
}

// The directory is cleared first, so that whether "Back Up" is enabled depends only on the choices
// made here.
void TestV20BackupRoad::switchingToFullBackupDropsTheIncrementalChoice()
{
    auto *directory = m_scene->named<QLineEdit>(QStringLiteral("SystemBackup_directoryChooseWidgetlineEdit"));
    directory->clear();
    radio(QStringLiteral("SystemBackup_SystemBackupRadioButton"))->click();
    chooseIncrementalRow();
    QVERIFY(backUp()->isEnabled());

    // The earlier backup was a choice of the system backup: a full backup
    // goes to a new directory, which is still to be chosen.
    radio(QStringLiteral("SystemBackup_FullBackupRadioButton"))->click();
    QVERIFY(radio(QStringLiteral("SystemBackup_NewBackupRadioButton"))->isChecked());
    QVERIFY(!backUp()->isEnabled());
    const QString path = QStringLiteral("/media/disk/v20-full");
    directory->setText(path);
    QVERIFY(backUp()->isEnabled());

    const int sent = int(m_scene->requests(QStringLiteral("BackupV20")).size());
    QTest::mouseClick(backUp(), Qt::LeftButton);
    QVERIFY(m_scene->daemon.control().waitForCall(QStringLiteral("BackupV20"), 5000, sent + 1));
    QTest::qWait(50);
    const QJsonArray request = m_scene->lastRequest(QStringLiteral("BackupV20"));
    // operateType 14 shows the request went out as a full backup, to the directory just typed.
    QCOMPARE(request.at(OperateType).toInt(), 14);
    QCOMPARE(request.at(BackupPath).toString(), path);
    // The daemon's refusal makes the page ready for the next case.
    QVERIFY(m_scene->report(QStringLiteral("Error"), v20Report(14, request.at(OperateID).toString(), 1)));
    QVERIFY(backUp()->isVisible());
}

// With the reboot question answered 0, the page sends a cancellation and keeps the window held
// until the cancellation's own Success report arrives. Only then does it free the window.
void TestV20BackupRoad::cancellationHoldsTheWindowUntilItsAnswer()
{
    ClassicModuleScene::setDialogAnswers({{RebootQuestion, 0}});
    startBackup(false, false);
    const QString own = m_scene->lastRequest(QStringLiteral("BackupV20")).at(OperateID).toString();
    QCOMPARE(m_scene->frame.takeCalls(), HeldNavigation);

    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^VDialog::exec ") + RebootQuestion));
    QVERIFY(m_scene->report(QStringLiteral("Success"), v20Report(15, own)));
    const QJsonArray cancel = m_scene->lastRequest(QStringLiteral("CancelBackupOrRestore20"));
    QCOMPARE(cancel.at(OperateType).toInt(), 19);
    // The daemon is still cancelling: the window stays held, the page busy.
    const QStringList calls = m_scene->frame.takeCalls();
    // Only the last three calls are compared, because other frame calls may come before them.
    QVERIFY2(calls.size() >= 3 && calls.mid(calls.size() - 3) == HeldNavigation,
             qPrintable(calls.join(QLatin1Char(','))));
    QVERIFY(!backUp()->isVisible());

    QVERIFY(m_scene->report(QStringLiteral("Success"), v20Report(19, cancel.at(OperateID).toString())));
    QCOMPARE(m_scene->frame.takeCalls(), FreedNavigation);
    QVERIFY(backUp()->isVisible());
}

void TestV20BackupRoad::incrementalBackupNamesTheCheckedRowWhereverTheArrowKeysMoved()
{
    radio(QStringLiteral("SystemBackup_SystemBackupRadioButton"))->click();
    const QString checked = chooseIncrementalRow();
    auto *view = m_scene->named<QAbstractItemView>(QStringLiteral("SystemBackup_SystemIncrementalBackupTreeView"));
    // Key_Up moves the current index to row 0, while the check mark stays on row 1.
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(view->currentIndex().row(), 0);
    QCOMPARE(view->model()->index(1, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    const int sent = int(m_scene->requests(QStringLiteral("BackupV20")).size());
    QTest::mouseClick(backUp(), Qt::LeftButton);
    QVERIFY(m_scene->daemon.control().waitForCall(QStringLiteral("BackupV20"), 5000, sent + 1));
    QTest::qWait(50);
    const QJsonArray request = m_scene->lastRequest(QStringLiteral("BackupV20"));
    // The backup the daemon replaces, and removes at the reboot, is the one
    // the page shows checked.
    QCOMPARE(request.at(BackupPath).toString(), checked);

    // The daemon's refusal makes the page ready for the next case.
    QVERIFY(m_scene->report(QStringLiteral("Error"), v20Report(15, request.at(OperateID).toString(), 1)));
    QVERIFY(backUp()->isVisible());
}

// The errMsg of the cancellation's Error report becomes the tip as it stands. An empty errMsg
// leaves the tip empty. A failing call shows the D-Bus text, and no Error report is sent for it.
void TestV20BackupRoad::failedCancellationIsToldAndHandsThePageBack_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("errMsg");
    QTest::addColumn<QString>("text");
    const QString words = QStringLiteral("The backup is already being applied");
    QTest::newRow("the daemon's words") << ClassicModuleScene::reply({0}) << words << words;
    QTest::newRow("no words, no text for the code") << ClassicModuleScene::reply({0}) << QString() << QString();
    QTest::newRow("the call fails") << ClassicModuleScene::failure() << QString()
                                    << QStringLiteral("DBus error, please try again");
}

void TestV20BackupRoad::failedCancellationIsToldAndHandsThePageBack()
{
    QFETCH(QJsonObject, answer);
    QFETCH(QString, errMsg);
    QVERIFY(m_scene->update({{QStringLiteral("CancelBackupOrRestore20"), answer}}));
    ClassicModuleScene::setDialogAnswers({{RebootQuestion, 0}});
    startBackup(false, false);
    const QString own = m_scene->lastRequest(QStringLiteral("BackupV20")).at(OperateID).toString();
    m_scene->frame.takeCalls();

    // Matches a braced 36-character run of hex digits and dashes: the form the logged opID is
    // expected to take.
    const QString uuid = QStringLiteral("\\{[-0-9a-f]{36}\\}");
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^VDialog::exec ") + RebootQuestion));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^BackupModule::onCancelBackupV20, opID = ")
                                                          + uuid + QStringLiteral(", opType = 19$")));
    const bool failedCall = answer.contains(QStringLiteral("error"));
    if (failedCall)
        QTest::ignoreMessage(QtCriticalMsg, "BackupModule::onCancelBackupV20 dbus err: the daemon failed");
    // "Cancel" on the reboot question cancels the prepared backup.
    QVERIFY(m_scene->report(QStringLiteral("Success"), v20Report(15, own)));
    const QJsonArray cancel = m_scene->lastRequest(QStringLiteral("CancelBackupOrRestore20"));
    QCOMPARE(cancel.at(OperateType).toInt(), 19);
    // For a failed call there is no daemon answer to wait for, so the Error report is sent only
    // when the call itself succeeded.
    if (!failedCall) {
        QJsonObject error = v20Report(19, cancel.at(OperateID).toString());
        error.insert(QStringLiteral("errMsg"), errMsg);
        QVERIFY(m_scene->report(QStringLiteral("Error"), error));
    }

    // The prepared backup may still run at the next reboot: the user is
    // told, and may go on.
    QTEST(tips(), "text");
    QVERIFY(backUp()->isVisible());
    QVERIFY(backUp()->isEnabled());
    QVERIFY(m_scene->tools.calls(QStringLiteral("systemctl")).isEmpty());
    const QStringList calls = m_scene->frame.takeCalls();
    QVERIFY2(calls.size() >= 3 && calls.mid(calls.size() - 3) == FreedNavigation,
             qPrintable(calls.join(QLatin1Char(','))));
}

VEKTA_TEST_MAIN(TestV20BackupRoad)
#include "tst_v20backuproad.moc"
