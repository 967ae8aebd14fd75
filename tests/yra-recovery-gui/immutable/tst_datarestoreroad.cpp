// The road of a data restore as a user walks it in the running window,
// against the daemon and polkit simulators: the data backups of the restore
// page, a row's Restore with the ordinary user's grant and the space check
// of /home, the request with the running system's root UUID, progress,
// result, and the ways it fails.

#include "datascene.h"
#include "polkitactions.h"
#include "immuactionwidget.h"
#include "navigationlistview.h"
#include "testaccount.h"
#include "vektatestmain.h"
#include "vguiapplicationhelper.h"

#include <QAbstractButton>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>
#include <QUuid>
#include <QElapsedTimer>

using DataScene::lastArgs;
using Vekta::Gui::VGuiApplicationHelper;

namespace {

// Daemon method that the row's Restore button calls; tests count its calls to tell whether a press
// sent a request.
const QString Restore = QStringLiteral("UserDataRestore");
// Listing method for data backups; its call count shows whether the page reloaded the list.
const QString List = QStringLiteral("ListUserDataBackup");
// The operateID of the one backup in the list; pressRestore checks that column 8 of the table
// holds it before pressing anything.
const QString RecordID = QStringLiteral("{d-1}");
// The places of members in the record as the daemon receives it.
constexpr int RecordOperateID = 0;
// The record's own rootUUID names another system, so a matching value at this place proves the GUI
// put in the running system's UUID.
constexpr int RecordRootUUID = 8;

// Builds one backup as JSON for the test account; size is passed as a string so each test can pick
// a size that fits /home or does not.
QString record(const QString &size)
{
    return QStringLiteral("{\"operateID\":\"%1\",\"username\":\"%2\",\"startTime\":\"1600\",\"remark\":\"photos\","
                          "\"operateType\":2,\"recoveryType\":0,\"size\":\"%3\",\"rootUUID\":\"uuid-other-system\","
                          "\"backupPath\":\"/media/usb/backup\"}")
        .arg(RecordID, TestAccount::userName(), size);
}

// Wraps a list holding just that one backup as the daemon's reply to the listing call.
QJsonObject dataList(const QString &size)
{
    return ShellScene::reply({QStringLiteral("{\"backup\":[%1]}").arg(record(size))});
}

} // namespace

// Each test starts a fresh simulated window, opens the data backups of the restore page, and
// presses Restore on the single row.
class TestDataRestoreRoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void dataRestoreRunsToTheResultWithTheRunningSystemsRootUuid();
    void tooLittleSpaceInHomeSendsNothing();
    void refusedRestoreEndsOnTheFailure_data();
    void refusedRestoreEndsOnTheFailure();
    void missingPathErrorReloadsTheListBeforeTheFailure();
    void runningTaskIsAConflictAndNothingIsSent();

private:
    bool openDataTab();
    /// Presses the row's Restore; returns the request the daemon got, or an
    /// empty array.
    QJsonArray pressRestore();
    qsizetype listCalls() const;

    // Simulated window together with its daemon, shell and polkit simulators; rebuilt in every
    // init.
    std::unique_ptr<SystemBackupScene> m_scene;
    // Collects the dialogs shown, each as "objectName: text", so tests can assert on them.
    std::unique_ptr<DialogHand> m_hand;
};

void TestDataRestoreRoad::init()
{
    VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::LightType);
    // The flag is static, so it is reset here to keep one test's state from reaching the next.
    ImmuActionWidget::s_deleteRunning = false;
    m_scene = std::make_unique<SystemBackupScene>();
    // A size of 5000 fits easily in /home, so the space check passes unless a test replaces this
    // answer.
    m_scene->shell.answer(List, dataList(QStringLiteral("5000")));
    m_scene->shell.answer(QStringLiteral("ListSystemBackup"), ShellScene::reply({QStringLiteral("{\"backup\":[]}")}));
    m_scene->shell.answer(QStringLiteral("QueryYImgBackup"), ShellScene::reply({QStringLiteral("{\"logs\":[]}")}));
    // By default Restore is accepted with code 0; refusal tests override this with other codes or
    // a failed call.
    m_scene->shell.answer(Restore, ShellScene::reply({0}));
    // /home of the test machine: a real folder, whose volume the row measures.
    m_scene->shell.devices.tree.write(QStringLiteral("/home/.keep"), "");
    m_hand = std::make_unique<DialogHand>();
}

void TestDataRestoreRoad::cleanup()
{
    m_scene.reset();
    m_hand.reset();
}

bool TestDataRestoreRoad::openDataTab()
{
    // Either failure returns false, so the caller's QVERIFY stops the test before any click.
    if (!m_scene->start() || !DataScene::grantDataActions(*m_scene))
        return false;
    auto *navigation = m_scene->window->findChild<NavigationListView *>();
    // Clicks the second navigation entry, which must lead to the restore page checked below.
    QTest::mouseClick(navigation->indexWidget(navigation->model()->index(1, 0)), Qt::LeftButton, {}, QPoint(58, 58));
    if (m_scene->pageName() != QLatin1String("ImmuRestoreWidget"))
        return false;
    // Switches to the data backups; if no button matches, the page stays as it is and the function
    // still returns true.
    for (QAbstractButton *button : m_scene->window->findChildren<QAbstractButton *>()) {
        if (button->accessibleName() == QLatin1String("yra-recovery-gui-DataBackup"))
            QTest::mouseClick(button, Qt::LeftButton);
    }
    return true;
}

QJsonArray TestDataRestoreRoad::pressRestore()
{
    QTreeView *table = nullptr;
    for (QTreeView *view : m_scene->window->findChildren<QTreeView *>()) {
        if (view->accessibleName() == QLatin1String("BackupFileMgrDlg_tableView"))
            table = view;
    }
    // Anything other than exactly one row carrying RecordID returns an empty array, the same
    // result as "nothing sent".
    if (!table || table->model()->rowCount() != 1 || table->model()->index(0, 8).data().toString() != RecordID)
        return QJsonArray();
    // Column 7's index widget holds the row's action buttons.
    QWidget *row = table->indexWidget(table->model()->index(0, 7));
    // Taken before the click, so a later difference shows whether this press produced a request.
    const qsizetype before = m_scene->shell.daemon.control().calls(Restore).size();
    for (QPushButton *button : row->findChildren<QPushButton *>()) {
        if (button->toolTip() == QLatin1String("Restore"))
            QTest::mouseClick(button, Qt::LeftButton);
    }
    // The grant comes back from the polkit simulator.
    QElapsedTimer clock;
    clock.start();
    // Polls every 20 ms, for at most 5000 ms, until polkit is asked; if it never is, the count
    // check below gives the result.
    while (m_scene->polkit.control().calls(QStringLiteral("CheckAuthorization")).isEmpty() && clock.elapsed() < 5000)
        QTest::qWait(20);
    // Extra time for the grant's reply and the request that follows it.
    QTest::qWait(300);
    if (m_scene->shell.daemon.control().calls(Restore).size() == before)
        return QJsonArray();
    // The request is [user name, new operateID, record array].
    return lastArgs(*m_scene, Restore).first().toArray();
}

qsizetype TestDataRestoreRoad::listCalls() const
{
    return m_scene->shell.daemon.control().calls(List).size();
}

void TestDataRestoreRoad::dataRestoreRunsToTheResultWithTheRunningSystemsRootUuid()
{
    QVERIFY(openDataTab());
    const QJsonArray request = pressRestore();
    QCOMPARE(request.size(), 3);
    // The grant that was asked for is the ordinary user's action, found as the second argument of
    // the first CheckAuthorization call.
    QCOMPARE(m_scene->polkit.control().calls(QStringLiteral("CheckAuthorization"))
                 .first().toObject().value(QStringLiteral("args")).toArray().at(1).toString(),
             COMMON_USER_AUTH_ACTION_ID);
    QCOMPARE(request.at(0).toString(), TestAccount::userName());
    const QString operateID = request.at(1).toString();
    // The GUI makes a fresh UUID for each run; this is the id that progress and error reports must
    // carry.
    QVERIFY(!QUuid::fromString(operateID).isNull());
    const QJsonArray backup = request.at(2).toArray();
    QCOMPARE(backup.at(RecordOperateID).toString(), RecordID);
    QCOMPARE(backup.at(RecordRootUUID).toString(), ShellScene::RootUuid);

    QCOMPARE(m_scene->pageName(), QStringLiteral("ProgressWidgetV2"));
    QVERIFY(m_scene->windowLocked());
    // While the restore runs, the window is locked and navigation is disabled.
    QVERIFY(!m_scene->navigationEnabled());
    auto *bar = qobject_cast<QProgressBar *>(m_scene->named(QStringLiteral("ProgressWidgetV2_progressBar")));
    // Builds a progress report for a given id; operateType 3 is the value these tests send for a
    // restore.
    const auto progress = [&operateID](const QString &id, int percent) {
        return QJsonObject{{QStringLiteral("operateID"), id},
                           {QStringLiteral("operateType"), 3},
                           {QStringLiteral("progress"), percent},
                           {QStringLiteral("remainSecond"), 4}};
    };
    // A report for another operation has to leave the bar at 0.
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportProgress"), progress(QStringLiteral("{other}"), 50)));
    QCOMPARE(bar->value(), 0);
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportProgress"), progress(operateID, 50)));
    QCOMPARE(bar->value(), 50);
    // Reaching 100 percent moves to the result page and unlocks the window.
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportProgress"), progress(operateID, 100)));
    QCOMPARE(m_scene->pageName(), QStringLiteral("ResultWidgetV2"));
    QCOMPARE(m_scene->labelText(QStringLiteral("ResultWidgetV2_resultText")), QStringLiteral("Restore successful!"));
    QVERIFY(!m_scene->windowLocked());
    QVERIFY(m_scene->navigationEnabled());
}

void TestDataRestoreRoad::tooLittleSpaceInHomeSendsNothing()
{
    // Far more than the volume of the test machine's /home holds.
    m_scene->shell.answer(List, dataList(QStringLiteral("4611686018427387904")));
    QVERIFY(openDataTab());
    QVERIFY(pressRestore().isEmpty());
    // Exactly one dialog: the space warning, which names the device after the colon.
    QCOMPARE(m_hand->messages.size(), 1);
    QVERIFY(m_hand->messages.first().startsWith(
        QStringLiteral("ImmuActionWidget_DataRestoreSpaceDialog: Insufficient disk space on the device : ")));
    QCOMPARE(m_scene->pageName(), QStringLiteral("ImmuRestoreWidget"));
    QVERIFY(!m_scene->windowLocked());
}

void TestDataRestoreRoad::refusedRestoreEndsOnTheFailure_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<bool>("reloaded");
    QTest::addColumn<QString>("error");
    // Only code 7 makes the page reload the list; refusals leave the error label empty, while a
    // failed call shows a generic message.
    QTest::newRow("refused, the list is stale") << ShellScene::reply({7}) << true << "";
    QTest::newRow("refused otherwise") << ShellScene::reply({4}) << false << "";
    QTest::newRow("failed call") << ShellScene::failure(QStringLiteral("gone")) << false
                                 << "DBus error, please try again";
}

void TestDataRestoreRoad::refusedRestoreEndsOnTheFailure()
{
    QFETCH(QJsonObject, answer);
    QFETCH(bool, reloaded);
    m_scene->shell.answer(Restore, answer);
    QVERIFY(openDataTab());
    // Taken after the page's first load, so only reloads caused by the answer are counted.
    const qsizetype lists = listCalls();
    QVERIFY(!pressRestore().isEmpty());
    QCOMPARE(listCalls(), lists + (reloaded ? 1 : 0));
    QCOMPARE(m_scene->pageName(), QStringLiteral("ResultWidgetV2"));
    QCOMPARE(m_scene->labelText(QStringLiteral("ResultWidgetV2_resultText")), QStringLiteral("Sorry, restore failed!"));
    // Compares the error label with the row's "error" column.
    QTEST(m_scene->labelText(QStringLiteral("ResultWidgetV2_errorMsg")), "error");
    QVERIFY(!m_scene->windowLocked());
    QVERIFY(m_scene->navigationEnabled());
}

void TestDataRestoreRoad::missingPathErrorReloadsTheListBeforeTheFailure()
{
    QVERIFY(openDataTab());
    // If nothing was sent, at(1) of the empty array yields an empty string, and the next check
    // fails.
    const QString operateID = pressRestore().at(1).toString();
    QVERIFY(!operateID.isEmpty());
    const qsizetype lists = listCalls();
    const QString message = QStringLiteral("path not exit, /media/usb/backup");
    // An error for another operation must not end this one: the page stays on progress and the
    // list is not reloaded.
    QVERIFY(m_scene->emitReport(QStringLiteral("Error"), {{QStringLiteral("operateType"), 3},
                                                          {QStringLiteral("operateID"), QStringLiteral("{other}")},
                                                          {QStringLiteral("errMsg"), message}}));
    QCOMPARE(m_scene->pageName(), QStringLiteral("ProgressWidgetV2"));
    QCOMPARE(listCalls(), lists);
    // An error for this operation reloads the list once, then shows the failure with errMsg as its
    // text.
    QVERIFY(m_scene->emitReport(QStringLiteral("Error"), {{QStringLiteral("operateType"), 3},
                                                          {QStringLiteral("operateID"), operateID},
                                                          {QStringLiteral("errMsg"), message}}));
    QCOMPARE(listCalls(), lists + 1);
    QCOMPARE(m_scene->pageName(), QStringLiteral("ResultWidgetV2"));
    QCOMPARE(m_scene->labelText(QStringLiteral("ResultWidgetV2_resultText")), QStringLiteral("Sorry, restore failed!"));
    QCOMPARE(m_scene->labelText(QStringLiteral("ResultWidgetV2_errorMsg")), message);
    QVERIFY(!m_scene->windowLocked());
}

void TestDataRestoreRoad::runningTaskIsAConflictAndNothingIsSent()
{
    // The daemon reports a running task; GetContext gives the owner and the kind of task that the
    // conflict message names.
    m_scene->shell.answer(QStringLiteral("IsRunning"), ShellScene::reply({true}));
    m_scene->shell.answer(QStringLiteral("GetContext"),
                          ShellScene::reply({0, QStringLiteral("{other}"), QStringLiteral("root"), 2, 40}));
    QVERIFY(openDataTab());
    // The conflict is found before authorization, so no Restore request goes out.
    QVERIFY(pressRestore().isEmpty());
    QCOMPARE(m_hand->messages, QStringList{QStringLiteral("ImmuRestoreWidget_ErrorDialog: Task conflict, user root's "
                                                          "task Data backup has not been completed")});
    QCOMPARE(m_scene->pageName(), QStringLiteral("ImmuRestoreWidget"));
    QVERIFY(!m_scene->windowLocked());
}

VEKTA_ACCOUNT_TEST_MAIN(TestDataRestoreRoad)
#include "tst_datarestoreroad.moc"
