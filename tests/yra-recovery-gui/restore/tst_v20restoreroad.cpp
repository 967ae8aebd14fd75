// The V20 restore and the V20 reset walked as a user walks them, on the
// restore module with its real pages: the start page's card, the grant, the
// V20 page, the daemon's answer, the reboot question and the reboot or the
// cancellation, against the daemon, polkit and disk-service simulators and
// fake systemctl. Every request the daemon refuses or does not answer ends
// with a message on the page.

#include "classicmodulescene.h"
#include "restoremodule.h"
#include "vektatestmain.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {

// Runs one restore module for the whole class inside a scene that hosts the daemon, polkit and
// disk-service simulators, a fake root and fake systemctl, and records the calls the frame
// receives. Because the module and its pages live across cases, init returns the shared state to a
// known start, and openPage reuses a page already on top. A case opens a page through the start
// page's card and the polkit check, sends a request, reads it back from the daemon simulator as a
// JSON array indexed by Member, then plays the daemon's reports with the operateID that request
// carried. Each case ends with its start button visible again, so the next case can use the same
// page.
const QString StartPage = QStringLiteral("yraRestore_RestoreWidget");
const QString V20Page = QStringLiteral("yraRestoreV20_SysRestoreWidgetV20");
const QString ResetPage = QStringLiteral("InitializeRestoreWidget");
const QString RestoreQuestion = QStringLiteral("SysRestoreWidget_doSuccessDialog");
const QString ResetConfirmation = QStringLiteral("InitializeRestoreZem_WarningDialog");
const QString ResetQuestion = QStringLiteral("InitializeRestoreZem_doSuccessDialog");
// The frame calls the press of a start button must produce while the request is pending; the
// failed-cancellation case expects the same three with 1 once the page is handed back.
const QStringList HeldNavigation{"back 0", "switch 0", "close 0"};

// The members of a V20RestoreReq and a V20BackupReq as the daemon got them.
enum Member { OperateID, UserName, OperateType, Directory, Language, FormatData, RestoreAction };
// Index of the action in a CancelBackupOrRestore20 request, whose OperateID and OperateType sit
// where Member puts them; the cases expect 7 here.
constexpr int CancelAction = 5;

} // namespace

class TestV20RestoreRoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void restoreFromDirectoryThenRebootOrCancel_data();
    void restoreFromDirectoryThenRebootOrCancel();
    void restorePointSendsTheDirectoryOfTheCheckedRow();
    void cancelAfterSuccessReloadsTheRestorePoints();
    void daemonErrorShowsItsText();
    void refusedOrFailedRestoreEndsWithAMessage_data();
    void refusedOrFailedRestoreEndsWithAMessage();

    void resetThenRebootOrCancel_data();
    void resetThenRebootOrCancel();
    void failedResetEndsWithAMessage();
    void failedCancellationIsToldAndHandsThePageBack_data();
    void failedCancellationIsToldAndHandsThePageBack();

private:
    void openPage(int card, const QString &page);
    QPushButton *button(const QString &name) const { return m_scene->named<QPushButton>(name); }
    QString tips() const;
    void pressRestoreNow();
    // retCode defaults to 0, which is what every Success report in these cases sends.
    QJsonObject v20Report(int operateType, const QString &operateID, int retCode = 0) const;

    // Built once in initTestCase and shared by every case; destroyed after the module in
    // cleanupTestCase, since the module was created over its frame and proxy.
    std::unique_ptr<ClassicModuleScene> m_scene;
    std::unique_ptr<RestoreModule> m_module;
};

void TestV20RestoreRoad::initTestCase()
{
    m_scene = std::make_unique<ClassicModuleScene>();
    // Both daemon methods accept by default with a reply of 0; single cases switch one of them to
    // a refusal or a failed call with update.
    m_scene->answer(QStringLiteral("SystemRestoreV20"), ClassicModuleScene::reply({0}));
    m_scene->answer(QStringLiteral("CancelBackupOrRestore20"), ClassicModuleScene::reply({0}));
    // An initial image in the fake root, so the reset page has one to offer.
    m_scene->tree.write(QStringLiteral("/recovery/backup/initial.zem"), "image");
    QVERIFY(m_scene->start());
    m_module = std::make_unique<RestoreModule>(&m_scene->frame, m_scene->proxy.get());
    m_module->initialize();
    m_module->setSupportV20BackupAndRestore(true);
    m_module->setMajorVersion(20);
}

void TestV20RestoreRoad::init()
{
    // The stored version 20 takes the V20 reset without the confirmation of
    // the newer releases: were it asked, the reset would stop there.
    ClassicModuleScene::setDialogAnswers({{RestoreQuestion, 0},
                                    {ResetConfirmation, 1},
                                    {ResetQuestion, 0},
                                    {QStringLiteral("RestoreModule_FactoryResetDialog"), 0}});
    // A case that switched a method to a refusal or a failure leaves it so; this puts both back to
    // accepting.
    QVERIFY(m_scene->update({{QStringLiteral("SystemRestoreV20"), ClassicModuleScene::reply({0})},
                             {QStringLiteral("CancelBackupOrRestore20"), ClassicModuleScene::reply({0})}}));
    // Clears the systemctl calls so each case compares only its own.
    m_scene->tools.clearCalls();
}

void TestV20RestoreRoad::cleanupTestCase()
{
    m_module.reset();
    m_scene.reset();
    qunsetenv("YRA_TEST_DIALOG_ANSWERS");
}

void TestV20RestoreRoad::openPage(int card, const QString &page)
{
    // The module and its pages persist between cases, so a page already on top is reused without
    // going through the grant again.
    if (m_scene->frame.topPageName() == page)
        return;
    m_module->active();
    QTRY_COMPARE(m_scene->frame.topPageName(), StartPage);
    auto *list = m_scene->named<QAbstractItemView>(QStringLiteral("yraRestore_RestoreListView"));
    QVERIFY(list);
    // The cards are index widgets in the list; these cases use card 0 for the V20 restore page and
    // card 2 for the reset page.
    QWidget *cardWidget = list->indexWidget(list->model()->index(card, 0));
    QVERIFY(cardWidget);
    QTest::mouseClick(cardWidget, Qt::LeftButton, {}, cardWidget->rect().center());
    // CheckAuthorization calls are counted before Next so the wait below needs a new call, not one
    // from an earlier case.
    const int checks = int(m_scene->polkit.control().calls(QStringLiteral("CheckAuthorization")).size());
    QTest::mouseClick(button(QStringLiteral("yraRestore_Next")), Qt::LeftButton);
    QVERIFY(m_scene->polkit.control().waitForCall(QStringLiteral("CheckAuthorization"), 5000, checks + 1));
    QTRY_COMPARE(m_scene->frame.topPageName(), page);
}

QString TestV20RestoreRoad::tips() const
{
    // The tip line is taken as the first word-wrapped direct child label of the top page; a hidden
    // tip counts as empty.
    const QList<QLabel *> labels = m_scene->frame.topPage()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    for (QLabel *label : labels) {
        if (label->wordWrap())
            return label->isVisible() ? label->text() : QString();
    }
    // A marker no expected text matches, so a page without such a label fails the comparison
    // instead of passing as empty.
    return QStringLiteral("<no tip line>");
}

void TestV20RestoreRoad::pressRestoreNow()
{
    // Counting the requests first makes the wait stop at this press's request: with 2 earlier
    // requests it waits for the third.
    const int sent = int(m_scene->requests(QStringLiteral("SystemRestoreV20")).size());
    QPushButton *restore = button(QStringLiteral("SystemRestore_RestoreNow"));
    QVERIFY(restore->isEnabled());
    QTest::mouseClick(restore, Qt::LeftButton);
    QVERIFY(m_scene->daemon.control().waitForCall(QStringLiteral("SystemRestoreV20"), 5000, sent + 1));
    // Gives the page time to handle the daemon's reply after the call arrives.
    QTest::qWait(50);
}

QJsonObject TestV20RestoreRoad::v20Report(int operateType, const QString &operateID, int retCode) const
{
    // The shape of a daemon report: the operation's ID and type, its return code and an empty
    // errMsg, which a case may overwrite.
    return {{QStringLiteral("operateID"), operateID}, {QStringLiteral("operateType"), operateType},
            {QStringLiteral("retCode"), retCode}, {QStringLiteral("errMsg"), QString()}};
}

void TestV20RestoreRoad::restoreFromDirectoryThenRebootOrCancel_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Reboot and Restore") << 1;
    QTest::newRow("Cancel") << 0;
}

void TestV20RestoreRoad::restoreFromDirectoryThenRebootOrCancel()
{
    QFETCH(int, answer);
    ClassicModuleScene::setDialogAnswers({{RestoreQuestion, answer}});
    openPage(0, V20Page);
    m_scene->named<QRadioButton>(QStringLiteral("SystemRestore_RestoreFromBackupFileRadioButton"))->click();
    const QString directory = m_scene->partition.filePath(QStringLiteral("v20/new"));
    m_scene->named<QLineEdit>(QStringLiteral("SystemRestore_directoryChooseWidgetlineEdit"))->setText(directory);
    // Drains the calls made while opening the page, so the comparison below sees only those caused
    // by the press.
    m_scene->frame.takeCalls();
    pressRestoreNow();

    const QJsonArray request = m_scene->lastRequest(QStringLiteral("SystemRestoreV20"));
    // A restore from a directory is sent as type 16 with that directory, FormatData false and
    // action 3.
    QCOMPARE(request.at(OperateType).toInt(), 16);
    QCOMPARE(request.at(Directory).toString(), directory);
    QCOMPARE(request.at(FormatData).toBool(), false);
    QCOMPARE(request.at(RestoreAction).toInt(), 3);
    QCOMPARE(m_scene->frame.takeCalls(), HeldNavigation);

    const int cancels = int(m_scene->requests(QStringLiteral("CancelBackupOrRestore20")).size());
    // Success with the request's own operateID brings up the reboot question, which gets the row's
    // answer.
    QVERIFY(m_scene->report(QStringLiteral("Success"), v20Report(16, request.at(OperateID).toString())));
    // Answer 1 must give one "systemctl reboot -i"; answer 0 gives none.
    const QList<QStringList> reboots = answer == 1 ? QList<QStringList>{{"reboot", "-i"}} : QList<QStringList>();
    QCOMPARE(m_scene->tools.calls(QStringLiteral("systemctl")), reboots);
    if (answer == 1) {
        // The machine would restart now; the page is made ready again.
        m_module->onCancelRestoreV20();
    }
    // Either way exactly one cancellation follows: for answer 0 the question's Cancel sent it, for
    // answer 1 the slot call above did.
    QCOMPARE(int(m_scene->requests(QStringLiteral("CancelBackupOrRestore20")).size()), cancels + 1);
    const QJsonArray cancel = m_scene->lastRequest(QStringLiteral("CancelBackupOrRestore20"));
    // A restore is cancelled with type 20 and action 7.
    QCOMPARE(cancel.at(OperateType).toInt(), 20);
    QCOMPARE(cancel.at(CancelAction).toInt(), 7);
    // Success for the cancellation hands the page back, seen in Restore Now being visible again.
    QVERIFY(m_scene->report(QStringLiteral("Success"), v20Report(20, cancel.at(OperateID).toString())));
    QVERIFY(button(QStringLiteral("SystemRestore_RestoreNow"))->isVisible());
}

void TestV20RestoreRoad::restorePointSendsTheDirectoryOfTheCheckedRow()
{
    openPage(0, V20Page);
    m_scene->named<QRadioButton>(QStringLiteral("SystemRestore_RestoreFromARestorePointRadioButton"))->click();
    auto *view = m_scene->frame.topPage()->findChild<QAbstractItemView *>();
    QCOMPARE(view->model()->rowCount(), 2);
    // The user clicks the date of the older restore point, then moves the
    // table's current row with the arrow keys: the check mark stays, and
    // so does the choice.
    const QModelIndex time = view->model()->index(1, 1);
    view->scrollTo(time);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(time).center());
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(view->currentIndex().row(), 0);
    QCOMPARE(time.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    pressRestoreNow();
    const QJsonArray request = m_scene->lastRequest(QStringLiteral("SystemRestoreV20"));
    // The request names row 1's directory, /v20/old, not the current row's.
    QCOMPARE(request.at(Directory).toString(), m_scene->partition.filePath(QStringLiteral("v20/old")));

    // Back to idle for the next case.
    QVERIFY(m_scene->report(QStringLiteral("Error"), v20Report(16, request.at(OperateID).toString(), 1)));
}

void TestV20RestoreRoad::cancelAfterSuccessReloadsTheRestorePoints()
{
    openPage(0, V20Page);
    m_scene->named<QRadioButton>(QStringLiteral("SystemRestore_RestoreFromARestorePointRadioButton"))->click();
    auto *view = m_scene->frame.topPage()->findChild<QAbstractItemView *>();
    // Row 0 is the newer point, /v20/new, and is in view without scrolling.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
    pressRestoreNow();
    const QString own = m_scene->lastRequest(QStringLiteral("SystemRestoreV20")).at(OperateID).toString();
    // With init's answer 0 the reboot question cancels at once, so a cancellation request is
    // already out when the next line reads it.
    QVERIFY(m_scene->report(QStringLiteral("Success"), v20Report(16, own)));
    const QString cancel = m_scene->lastRequest(QStringLiteral("CancelBackupOrRestore20")).at(OperateID).toString();

    // Meanwhile the newer backup went away.
    RestorePoints::writeRecord(m_scene->tree, QStringLiteral("uuid-a"),
                               {{QStringLiteral("1600000000"), QStringLiteral("/v20/old")}});
    // Success for that cancellation reloads the points from the rewritten record: one row, the
    // full path of /v20/old.
    QVERIFY(m_scene->report(QStringLiteral("Success"), v20Report(20, cancel)));
    QCOMPARE(view->model()->rowCount(), 1);
    QCOMPARE(view->model()->index(0, 0).data().toString(), m_scene->partition.filePath(QStringLiteral("v20/old")));
    QVERIFY(button(QStringLiteral("SystemRestore_RestoreNow"))->isVisible());
    // Puts both points back so later cases find the two rows again.
    RestorePoints::writeRecord(m_scene->tree, QStringLiteral("uuid-a"),
                               {{QStringLiteral("1700000000"), QStringLiteral("/v20/new")},
                                {QStringLiteral("1600000000"), QStringLiteral("/v20/old")}});
}

void TestV20RestoreRoad::daemonErrorShowsItsText()
{
    openPage(0, V20Page);
    m_scene->named<QRadioButton>(QStringLiteral("SystemRestore_RestoreFromBackupFileRadioButton"))->click();
    m_scene->named<QLineEdit>(QStringLiteral("SystemRestore_directoryChooseWidgetlineEdit"))
        ->setText(m_scene->partition.filePath(QStringLiteral("v20/new")));
    pressRestoreNow();
    const QString own = m_scene->lastRequest(QStringLiteral("SystemRestoreV20")).at(OperateID).toString();
    // A report with another operateID is not this page's: Restore Now stays hidden.
    QVERIFY(m_scene->report(QStringLiteral("Error"), v20Report(17, QStringLiteral("{someone-else}"), 3)));
    QVERIFY(!button(QStringLiteral("SystemRestore_RestoreNow"))->isVisible());
    // The same type 17 with the request's own ID is taken, so the operateID, not the type, decides
    // which of these two reports counts.
    QVERIFY(m_scene->report(QStringLiteral("Error"), v20Report(17, own, 5)));
    QCOMPARE(tips(), QStringLiteral("Backup file is invalid"));
    QVERIFY(button(QStringLiteral("SystemRestore_RestoreNow"))->isVisible());
}

void TestV20RestoreRoad::refusedOrFailedRestoreEndsWithAMessage_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("text");
    // A failed call and a refusal with code 3 get their own texts; code 9 gets the general failure
    // text.
    QTest::newRow("failed call") << ClassicModuleScene::failure() << QStringLiteral("DBus error, please try again");
    QTest::newRow("refused, invalid path") << ClassicModuleScene::reply({3}) << QStringLiteral("Invalid path");
    QTest::newRow("refused, the daemon's own code") << ClassicModuleScene::reply({9}) << QStringLiteral("Sorry, restore failed!");
}

void TestV20RestoreRoad::refusedOrFailedRestoreEndsWithAMessage()
{
    QFETCH(QJsonObject, answer);
    // Only SystemRestoreV20 changes; init sets it back to accepting for the next case.
    QVERIFY(m_scene->update({{QStringLiteral("SystemRestoreV20"), answer}}));
    openPage(0, V20Page);
    m_scene->named<QRadioButton>(QStringLiteral("SystemRestore_RestoreFromBackupFileRadioButton"))->click();
    m_scene->named<QLineEdit>(QStringLiteral("SystemRestore_directoryChooseWidgetlineEdit"))
        ->setText(m_scene->partition.filePath(QStringLiteral("v20/new")));
    m_scene->frame.takeCalls();
    pressRestoreNow();
    QTEST(tips(), "text");
    QVERIFY(button(QStringLiteral("SystemRestore_RestoreNow"))->isVisible());
    // No "close 0" is among the calls, so a refusal does not leave the frame's close held.
    QVERIFY(!m_scene->frame.takeCalls().contains(QStringLiteral("close 0")));

    // A report naming the refused request is no one's.
    const QString refused = m_scene->lastRequest(QStringLiteral("SystemRestoreV20")).at(OperateID).toString();
    // Even a Success report with the refused request's ID must not bring the reboot question, so
    // systemctl stays uncalled.
    QVERIFY(m_scene->report(QStringLiteral("Success"), v20Report(16, refused)));
    QVERIFY(m_scene->tools.calls(QStringLiteral("systemctl")).isEmpty());
}

void TestV20RestoreRoad::resetThenRebootOrCancel_data()
{
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("answer");
    QTest::newRow("keep files, reboot") << true << 1;
    QTest::newRow("clear everything, cancel") << false << 0;
}

void TestV20RestoreRoad::resetThenRebootOrCancel()
{
    QFETCH(bool, keep);
    QFETCH(int, answer);
    // The confirmation is accepted, the reboot question gets the row's answer and the
    // factory-reset dialog is declined.
    ClassicModuleScene::setDialogAnswers({{ResetConfirmation, 1}, {ResetQuestion, answer},
                                    {QStringLiteral("RestoreModule_FactoryResetDialog"), 0}});
    openPage(2, ResetPage);
    auto *keepRadio = m_scene->named<QRadioButton>(QStringLiteral("yraV20ResetToFactorySettings_savaUserDataItemRadioButton"));
    // Clicks only when the radio's state differs from the row's choice.
    if (keepRadio->isChecked() != keep)
        keepRadio->click();
    m_scene->frame.takeCalls();
    const int sent = int(m_scene->requests(QStringLiteral("SystemRestoreV20")).size());
    QTest::mouseClick(button(QStringLiteral("ResetToFactorySettings_StartRestore")), Qt::LeftButton);
    QVERIFY(m_scene->daemon.control().waitForCall(QStringLiteral("SystemRestoreV20"), 5000, sent + 1));
    QTest::qWait(50);

    const QJsonArray request = m_scene->lastRequest(QStringLiteral("SystemRestoreV20"));
    // A reset is sent as type 18 with no directory, action 4 and FormatData the inverse of keep:
    // "keep files" sends false, "clear everything" true.
    QCOMPARE(request.at(OperateType).toInt(), 18);
    QCOMPARE(request.at(Directory).toString(), QString());
    QCOMPARE(request.at(FormatData).toBool(), !keep);
    QCOMPARE(request.at(RestoreAction).toInt(), 4);
    QCOMPARE(m_scene->frame.takeCalls(), HeldNavigation);

    QVERIFY(m_scene->report(QStringLiteral("Success"), v20Report(18, request.at(OperateID).toString())));
    const QList<QStringList> reboots = answer == 1 ? QList<QStringList>{{"reboot", "-i"}} : QList<QStringList>();
    QCOMPARE(m_scene->tools.calls(QStringLiteral("systemctl")), reboots);
    // After a reboot answer no cancellation was sent, so the slot is called to cancel and hand the
    // page back for the next case.
    if (answer == 1)
        m_module->onCancelInitRestoreV20();
    const QJsonArray cancel = m_scene->lastRequest(QStringLiteral("CancelBackupOrRestore20"));
    // A reset is cancelled with type 21 and action 7.
    QCOMPARE(cancel.at(OperateType).toInt(), 21);
    QCOMPARE(cancel.at(CancelAction).toInt(), 7);
    QVERIFY(m_scene->report(QStringLiteral("Success"), v20Report(21, cancel.at(OperateID).toString())));
    QVERIFY(button(QStringLiteral("ResetToFactorySettings_StartRestore"))->isVisible());
}

void TestV20RestoreRoad::failedResetEndsWithAMessage()
{
    // The failed call stays only for this case; init puts the accepting reply back.
    QVERIFY(m_scene->update({{QStringLiteral("SystemRestoreV20"), ClassicModuleScene::failure()}}));
    openPage(2, ResetPage);
    const int sent = int(m_scene->requests(QStringLiteral("SystemRestoreV20")).size());
    QTest::mouseClick(button(QStringLiteral("ResetToFactorySettings_StartRestore")), Qt::LeftButton);
    QVERIFY(m_scene->daemon.control().waitForCall(QStringLiteral("SystemRestoreV20"), 5000, sent + 1));
    QTest::qWait(50);
    // A failed call gets the D-Bus text and the page shows Start again.
    QCOMPARE(tips(), QStringLiteral("DBus error, please try again"));
    QVERIFY(button(QStringLiteral("ResetToFactorySettings_StartRestore"))->isVisible());
}

void TestV20RestoreRoad::failedCancellationIsToldAndHandsThePageBack_data()
{
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("text");
    const QString words = QStringLiteral("The restore is already being applied");
    // The accepted answer covers the cancel call itself; the daemon then refuses in an Error
    // report carrying these words.
    const QJsonObject accepted = ClassicModuleScene::reply({0});
    QTest::newRow("restore, the daemon's words") << false << accepted << words;
    QTest::newRow("restore, the call fails") << false << ClassicModuleScene::failure()
                                             << QStringLiteral("DBus error, please try again");
    QTest::newRow("reset, the daemon's words") << true << accepted << words;
    QTest::newRow("reset, the call fails") << true << ClassicModuleScene::failure()
                                           << QStringLiteral("DBus error, please try again");
}

void TestV20RestoreRoad::failedCancellationIsToldAndHandsThePageBack()
{
    QFETCH(bool, reset);
    QFETCH(QJsonObject, answer);
    QFETCH(QString, text);
    // Only the cancellation's answer changes; the restore or reset request itself is accepted.
    QVERIFY(m_scene->update({{QStringLiteral("CancelBackupOrRestore20"), answer}}));
    QString startName;
    if (reset) {
        openPage(2, ResetPage);
        startName = QStringLiteral("ResetToFactorySettings_StartRestore");
        const int sent = int(m_scene->requests(QStringLiteral("SystemRestoreV20")).size());
        QTest::mouseClick(button(startName), Qt::LeftButton);
        QVERIFY(m_scene->daemon.control().waitForCall(QStringLiteral("SystemRestoreV20"), 5000, sent + 1));
        QTest::qWait(50);
    } else {
        openPage(0, V20Page);
        startName = QStringLiteral("SystemRestore_RestoreNow");
        m_scene->named<QRadioButton>(QStringLiteral("SystemRestore_RestoreFromBackupFileRadioButton"))->click();
        m_scene->named<QLineEdit>(QStringLiteral("SystemRestore_directoryChooseWidgetlineEdit"))
            ->setText(m_scene->partition.filePath(QStringLiteral("v20/new")));
        pressRestoreNow();
    }
    const QString own = m_scene->lastRequest(QStringLiteral("SystemRestoreV20")).at(OperateID).toString();
    // Drains the frame calls so the final check sees only those made from the cancellation on.
    m_scene->frame.takeCalls();

    // "Cancel" on the reboot question cancels the prepared restore, logged
    // in the slot's own words.
    const int cancelType = reset ? 21 : 20;
    // Pattern for a braced 36-character ID of lower-case hex digits and hyphens, the form the
    // slot's log line must carry.
    const QString uuid = QStringLiteral("\\{[-0-9a-f]{36}\\}");
    const QString sentLog = reset ? QStringLiteral("^onCancelInitRestoreV20, opID = ")
                                  : QStringLiteral("^onCancelRestoreV20, operateID = ");
    // The slot's warning line is expected with the cancel type at its end: 21 for a reset, 20 for
    // a restore.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(sentLog + uuid + QStringLiteral(", opType = %1$").arg(cancelType)));
    // Only failure() answers carry an "error" key; then the slot's critical D-Bus line is expected
    // and no Error report follows.
    const bool failedCall = answer.contains(QStringLiteral("error"));
    if (failedCall)
        QTest::ignoreMessage(QtCriticalMsg, reset ? "RestoreModule::onCancelInitRestoreV20 dbus err: the daemon failed"
                                                  : "RestoreModule::onCancelRestoreV20 dbus err: the daemon failed");
    // Success for the own request brings the reboot question, which init's answer 0 cancels,
    // sending the CancelBackupOrRestore20 request read next.
    QVERIFY(m_scene->report(QStringLiteral("Success"), v20Report(reset ? 18 : 16, own)));
    const QJsonArray cancel = m_scene->lastRequest(QStringLiteral("CancelBackupOrRestore20"));
    QCOMPARE(cancel.at(OperateType).toInt(), cancelType);
    if (!failedCall) {
        // The daemon's refusal is played as an Error report for the cancellation's ID, with errMsg
        // set to the row's words.
        QJsonObject error = v20Report(cancelType, cancel.at(OperateID).toString());
        error.insert(QStringLiteral("errMsg"), text);
        QVERIFY(m_scene->report(QStringLiteral("Error"), error));
    }

    // The prepared restore may still run at the next reboot: the user is
    // told, and may go on.
    QCOMPARE(tips(), text);
    // Start is visible and enabled again, and nothing rebooted.
    QVERIFY(button(startName)->isVisible());
    QVERIFY(button(startName)->isEnabled());
    QVERIFY(m_scene->tools.calls(QStringLiteral("systemctl")).isEmpty());
    const QStringList calls = m_scene->frame.takeCalls();
    const QStringList freed{"back 1", "switch 1", "close 1"};
    // The page must end by freeing the frame with the three calls in their 1 form; only the last
    // three are compared, and the whole list is printed on failure.
    QVERIFY2(calls.size() >= 3 && calls.mid(calls.size() - 3) == freed, qPrintable(calls.join(QLatin1Char(','))));
}

VEKTA_TEST_MAIN(TestV20RestoreRoad)
#include "tst_v20restoreroad.moc"
