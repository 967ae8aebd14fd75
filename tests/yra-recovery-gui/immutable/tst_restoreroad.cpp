// The restore module walked as a user walks it: the real window against the
// daemon and polkit simulators, the "Restore" card, the backup table and its
// rows' buttons, the system restore to the reboot question, and deletions.

#include "accessibletree.h"
#include "authorityutils.h"
#include "immuactionwidget.h"
#include "immubackupleftframe.h"
#include "mainwindowsnipe.h"
#include "navigationlistview.h"
#include "polkitactions.h"
#include "polkitsimscript.h"
#include "rebootquestion.h"
#include "shellscene.h"
#include "testaccount.h"
#include "vektatestmain.h"
#include "vdialog.h"
#include "vspinner.h"
#include "vtitlebar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QUuid>

#include <memory>

using Vekta::Widget::VDialog;
using Vekta::Widget::VSpinner;

namespace {

// The dialog name under which init answers the confirmation with button 1.
const QString RestoreDialog = QStringLiteral("ImmuActionWidget_RestoreDialog");

// The placeholders run %1 to %5 in parameter order: id, startTime, operateType, recoveryType,
// submissionType. startTime decides the listing order.
QString backup(const QString &id, quint64 startTime, int operateType, int recoveryType, int submissionType)
{
    return QStringLiteral("{\"operateID\":\"%1\",\"username\":\"demo\",\"startTime\":\"%2\",\"remark\":\"note\","
                          "\"operateType\":%3,\"recoveryType\":%4,\"SubmissionType\":%5,\"size\":\"1\","
                          "\"SystemVersion\":\"25.1060\"}")
        .arg(id)
        .arg(startTime)
        .arg(operateType)
        .arg(recoveryType)
        .arg(submissionType);
}

QJsonObject list(const QStringList &records)
{
    // A listing reply built from the given records; list({}) gives an empty "backup" array.
    return ShellScene::reply({QStringLiteral("{\"backup\":[%1]}").arg(records.join(QLatin1Char(',')))});
}

// Three system backups (and the immutable system's own initial backup, never
// listed), two data backups, one clone image.
const QStringList SystemBackups{backup(QStringLiteral("{init}"), 1000, 23, 5, 2),
                                backup(QStringLiteral("{s-new}"), 3000, 23, 5, 1),
                                backup(QStringLiteral("{s-old}"), 2000, 23, 5, 1),
                                backup(QStringLiteral("{s-auto}"), 2500, 23, 1, 0)};
// {d-2} starts at 1600 and {d-1} at 1500, so newest first the data tab lists {d-2} before {d-1}.
// Likewise {s-new} (3000), {s-auto} (2500) and {s-old} (2000) make up the system tab.
const QStringList DataBackups{backup(QStringLiteral("{d-1}"), 1500, 2, 0, -1),
                              backup(QStringLiteral("{d-2}"), 1600, 2, 0, -1)};
// A single clone image on a removable device. The clone tab lists it with its path in column 3.
const QString CloneImages = QStringLiteral(
    "{\"logs\":[{\"time\":\"1761609600000\",\"operateType\":10,\"operateID\":\"{clone}\",\"userName\":\"demo\","
    "\"status\":1,\"deviceUUID\":\"usb\",\"path\":\"/media/usb/a.yimg\",\"isRemoveable\":true}]}");

// One scripted signal: its name, its delay in milliseconds (50 unless given) and the JSON text as
// its only argument. It goes into the list that answerThen pairs with a reply.
QJsonObject report(const QString &signal, const QString &json, int delayMs = 50)
{
    return {{QStringLiteral("signal"), signal}, {QStringLiteral("delayMs"), delayMs},
            {QStringLiteral("args"), QJsonArray{json}}};
}

QString progress(int percent, int operateType = 24)
{
    // The ${operateID} token is kept as written. The cases use it to mean the request's own
    // identifier, set against literal ones such as {other} or {not-ours}. operateType defaults to
    // 24, the type the restore reports here carry.
    return QStringLiteral("{\"operateID\":\"${operateID}\",\"operateType\":%1,\"progress\":%2,\"remainSecond\":3}")
        .arg(operateType)
        .arg(percent);
}

QJsonObject answerThen(const QJsonArray &reply, const QJsonArray &then)
{
    // The "reply" array is the call's return values, and the "then" array holds the reports that
    // follow it.
    return {{QStringLiteral("reply"), reply}, {QStringLiteral("then"), then}};
}

void setDialogAnswers(const QJsonObject &answers)
{
    // Written as compact JSON: {{RestoreDialog, 1}} becomes {"ImmuActionWidget_RestoreDialog":1}.
    // Each call replaces all earlier answers.
    qputenv("YRA_TEST_DIALOG_ANSWERS", QJsonDocument(answers).toJson(QJsonDocument::Compact));
}

// Answers every reboot question with the button at @p index, as a user
// would press it, and remembers what it was asked.
class RebootAnswerer : public QObject
{
public:
    explicit RebootAnswerer(int index)
        : m_index(index)
    {
        // The lambda's context is this, so the connection ends with the answerer. The timer is a
        // member and was built before this body starts it, so it polls every 10 ms for as long as
        // the answerer lives.
        connect(&m_timer, &QTimer::timeout, this, [this] { answer(); });
        m_timer.start(10);
    }

    int asked = 0;
    QString title;
    QString message;
    QStringList buttons;

private:
    void answer()
    {
        auto *dialog = qobject_cast<VDialog *>(QApplication::activeModalWidget());
        // Any other modal widget, a dialog of another name or a hidden one is left alone. The next
        // tick looks again.
        if (!dialog || dialog->accessibleName() != RebootQuestion::dialogName() || !dialog->isVisible())
            return;
        ++asked;
        title = dialog->title();
        message = dialog->message();
        buttons.clear();
        // All button texts are recorded before the chosen one is clicked, so the cases can check
        // the offered labels.
        for (int i = 0; i < dialog->buttonCount(); ++i)
            buttons << dialog->getButton(i)->text();
        // In the order recorded in systemRestore, index 0 is "Reboot Later" and index 1 is "Reboot
        // and Restore".
        dialog->getButton(m_index)->click();
    }

    int m_index;
    QTimer m_timer;
};

} // namespace

// The polkit simulator runs for the whole test case. The daemon scene is kept from case to case
// unless a case fails. Each case opens its own window through openRestorePage, after init has
// reset polkit, the dialog answers, the shared deletion flag, the release file and the daemon's
// answers.
class TestRestoreRoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void listsAreLoadedForTheAccount();
    void emptyPageWhenNothingIsListed_data();
    void emptyPageWhenNothingIsListed();

    void systemRestore_data();
    void systemRestore();
    void progressAndSuccessAskTheRebootQuestionOnce();
    void failedRebootIsLoggedInTheModulesName();
    void restoreErrorReportEndsOnTheResultPage();
    void reportsOfNoRestoreAskNothing();
    void refusedRestoreIsAFailureWithoutQuestion_data();
    void refusedRestoreIsAFailureWithoutQuestion();
    void refusedAuthorisationSendsNothing();

    void deletion_data();
    void deletion();
    void deletionDuringAnotherTaskSendsNothing_data();
    void deletionDuringAnotherTaskSendsNothing();
    void deletionOfAnotherRequestRemovesNothing();
    void deletionEndedWithoutARemovalBringsTheRowBack_data();
    void deletionEndedWithoutARemovalBringsTheRowBack();
    void deletionFinishedAfterATabSwitch();

    void rowButtonsWorkWithoutAPointer_data();
    void rowButtonsWorkWithoutAPointer();
    void twoQuickPressesOfARowAskOnceAndGoOnce_data();
    void twoQuickPressesOfARowAskOnceAndGoOnce();

private:
    void openRestorePage();
    QWidget *pageOnShow() const;
    QString pageName() const;
    QTreeView *table() const;
    QStringList rowIds() const;
    ImmuActionWidget *row(const QString &id) const;
    void pressTab(const QString &name);
    void press(const QString &id, const QString &button);
    int authorityTypeAsked(const QString &id, bool admin);
    bool windowUnlocked() const;
    bool adminOnly();
    void setImmutable(bool immutable);

    std::unique_ptr<SimProcess> m_polkit;
    std::unique_ptr<ShellScene> m_scene;
    // Snapshots of the scene's answers and release file, taken when the scene is made and written
    // back in every init.
    QJsonObject m_startAnswers;
    QByteArray m_startRelease;
    std::unique_ptr<MainWindowSnipe> m_window;
};

void TestRestoreRoad::initTestCase()
{
    qputenv("YRA_TEST_DIALOG_ANSWERS", "{}");
    // YRA_POLKIT_SIM names the simulator program, which takes the org.freedesktop.PolicyKit1 name.
    m_polkit = std::make_unique<SimProcess>(QStringLiteral(YRA_POLKIT_SIM),
                                            QStringLiteral("org.freedesktop.PolicyKit1"));
    QVERIFY(m_polkit->start());
}

void TestRestoreRoad::init()
{
    QVERIFY(m_polkit->control().reset());
    // By default both authorisation actions are granted at once; a case may rescript them after
    // init.
    QVERIFY(m_polkit->control().updateScript(PolkitSimScript::checks(
        {PolkitSimScript::forAction(ADMIN_AUTH_ACTION_ID, PolkitSimScript::granted()),
         PolkitSimScript::forAction(COMMON_USER_AUTH_ACTION_ID, PolkitSimScript::granted())})));
    setDialogAnswers({{RestoreDialog, 1}});
    // The flag is static and so shared by every row and every case. A deletion left unfinished by
    // an earlier case would otherwise still count as running.
    ImmuActionWidget::s_deleteRunning = false;
    // The daemon's simulator and the fixture tree are kept from case to
    // case; each case gets its own window, the release and the answers
    // afresh.
    if (!m_scene) {
        m_scene = std::make_unique<ShellScene>();
        m_startAnswers = m_scene->answers();
        m_startRelease = m_scene->devices.tree.read(QStringLiteral("/etc/os-version"));
    }
    m_scene->setAnswers(m_startAnswers);
    m_scene->devices.tree.write(QStringLiteral("/etc/os-version"), m_startRelease);
    // The immutable-mode tool is hidden by default. Only setImmutable brings it back.
    m_scene->devices.tools.hide(QStringLiteral("corvel-immutable-ctl"));
    m_scene->answer(QStringLiteral("ListSystemBackup"), list(SystemBackups));
    m_scene->answer(QStringLiteral("ListUserDataBackup"), list(DataBackups));
    m_scene->answer(QStringLiteral("QueryYImgBackup"), ShellScene::reply({CloneImages}));
    m_scene->answer(QStringLiteral("Reboot"), ShellScene::reply({}));
}

void TestRestoreRoad::setImmutable(bool immutable)
{
    // The tool is removed before it is added, so a second call replaces the answer rather than
    // adding another. It answers "-s" with one status line.
    m_scene->devices.tools.remove(QStringLiteral("corvel-immutable-ctl"));
    m_scene->devices.tools.add(QStringLiteral("corvel-immutable-ctl"), QStringLiteral("-s"),
                               immutable ? "Immutable mode:true\n" : "Immutable mode:false\n");
}

void TestRestoreRoad::cleanup()
{
    // The window goes first, before the scene it talks to may be dropped.
    m_window.reset();
    // After a failure nothing of the scene is trusted for the next case.
    if (QTest::currentTestFailed())
        m_scene.reset();
}

void TestRestoreRoad::cleanupTestCase()
{
    m_scene.reset();
    m_polkit.reset();
}

bool TestRestoreRoad::adminOnly()
{
    return TestAccount::isAdministrator();
}

void TestRestoreRoad::openRestorePage()
{
    QVERIFY(m_scene->startDaemon());
    m_window = std::make_unique<MainWindowSnipe>();
    m_window->setFixedSize(984, 650);
    m_window->show();
    bool setUp = false;
    // The single shot runs once the event loop turns after show, and the wait allows up to 20
    // seconds. The lambda captures a local by reference, which stays valid because the wait does
    // not return before it runs or times out.
    QTimer::singleShot(0, m_window.get(), [&setUp] { setUp = true; });
    QTRY_VERIFY_WITH_TIMEOUT(setUp, 20000);

    auto *view = m_window->findChild<NavigationListView *>();
    // Row 1 of the navigation list is the Restore card, clicked at a point inside its widget.
    QWidget *card = view->indexWidget(view->model()->index(1, 0));
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(58, 58));
}

// Returns the first visible direct child of the content area named contentWidget_rightWidget, or
// nullptr. The pages are told apart by that child's accessible name.
QWidget *TestRestoreRoad::pageOnShow() const
{
    const auto widgets = m_window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget->parentWidget()
            && widget->parentWidget()->accessibleName() == QLatin1String("contentWidget_rightWidget")
            && widget->isVisible())
            return widget;
    }
    return nullptr;
}

QString TestRestoreRoad::pageName() const
{
    QWidget *page = pageOnShow();
    return page ? page->accessibleName() : QString();
}

// The backup table is found by accessible name, or nullptr when no page with it is on show.
QTreeView *TestRestoreRoad::table() const
{
    const auto views = m_window->findChildren<QTreeView *>();
    for (QTreeView *view : views) {
        if (view->accessibleName() == QLatin1String("BackupFileMgrDlg_tableView"))
            return view;
    }
    return nullptr;
}

QStringList TestRestoreRoad::rowIds() const
{
    QStringList ids;
    QAbstractItemModel *model = table()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        ids << model->index(row, 8).data().toString();
    return ids;
}

ImmuActionWidget *TestRestoreRoad::row(const QString &id) const
{
    const int index = rowIds().indexOf(id);
    if (index < 0)
        return nullptr;
    // Column 7 holds the row's ImmuActionWidget. An identifier that is not listed gives nullptr.
    return qobject_cast<ImmuActionWidget *>(table()->indexWidget(table()->model()->index(index, 7)));
}

void TestRestoreRoad::pressTab(const QString &name)
{
    const auto buttons = m_window->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (button->accessibleName() == name) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    // No button with that accessible name fails the case and names the tab.
    QFAIL(qPrintable(QStringLiteral("no tab ") + name));
}

void TestRestoreRoad::press(const QString &id, const QString &button)
{
    ImmuActionWidget *action = row(id);
    QVERIFY2(action, qPrintable(QStringLiteral("no row ") + id));
    const auto buttons = action->findChildren<QPushButton *>();
    for (QPushButton *candidate : buttons) {
        // A row's buttons are told apart by tooltip, "Restore" or "Delete", and the matching one
        // must be visible when it is clicked.
        if (candidate->toolTip() == button) {
            QVERIFY(candidate->isVisible());
            QTest::mouseClick(candidate, Qt::LeftButton);
            return;
        }
    }
    QFAIL("no such button");
}

// The authorisation type the row of @p id asked for and got back.
int TestRestoreRoad::authorityTypeAsked(const QString &id, bool admin)
{
    ImmuActionWidget *action = row(id);
    auto *authority = action ? action->findChild<AuthorityUtils *>() : nullptr;
    if (!authority)
        return -1;
    // Waits up to 10 seconds for the admin or common-user answer from the row's AuthorityUtils
    // child and returns the second argument of its first emission. A missing row, a missing helper
    // or no answer gives -1.
    QSignalSpy answers(authority, admin ? &AuthorityUtils::notifyAdminAuthority
                                        : &AuthorityUtils::notifyCommonUserAuthority);
    if (!answers.wait(10000))
        return -1;
    return answers.first().at(1).toInt();
}

bool TestRestoreRoad::windowUnlocked() const
{
    // The window counts as unlocked when the title bar's quit action is enabled.
    return m_window->titlebar()->quitAction()->isEnabled();
}

void TestRestoreRoad::listsAreLoadedForTheAccount()
{
    openRestorePage();
    QCOMPARE(pageName(), QStringLiteral("ImmuRestoreWidget"));
    SimControl &daemon = m_scene->daemon.control();
    // Set-up and the card each load the lists once.
    QCOMPARE(daemon.calls(QStringLiteral("ListSystemBackup")).size(), adminOnly() ? 2 : 0);
    const QJsonArray dataCalls = daemon.calls(QStringLiteral("ListUserDataBackup"));
    QCOMPARE(dataCalls.size(), 2);
    // The data listing is asked for the logged-in account's user name.
    QCOMPARE(dataCalls.first().toObject().value(QStringLiteral("args")).toArray(),
             (QJsonArray{TestAccount::userName()}));

    // The system tab is on show: the administrator sees the system backups,
    // newest first, without the initial backup; anybody else nothing.
    if (adminOnly()) {
        // Newest first, 3000, 2500 and 2000, and the {init} record with recoveryType 5 and
        // SubmissionType 2 is left out.
        QCOMPARE(rowIds(), (QStringList{"{s-new}", "{s-auto}", "{s-old}"}));
        QAbstractItemModel *model = table()->model();
        // Column 0 numbers the rows from 1, column 4 shows the user and column 6 the remark.
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("1"));
        QCOMPARE(model->index(2, 0).data().toString(), QStringLiteral("3"));
        QCOMPARE(model->index(1, 4).data().toString(), QStringLiteral("Administrator"));
        QCOMPARE(model->index(1, 6).data().toString(), QStringLiteral("Automatical backup before system updates"));
    } else {
        QVERIFY(rowIds().isEmpty());
    }

    pressTab(QStringLiteral("yra-recovery-gui-DataBackup"));
    QCOMPARE(rowIds(), (QStringList{"{d-2}", "{d-1}"}));
    pressTab(QStringLiteral("yra-recovery-gui-SystemClone"));
    QCOMPARE(rowIds(), (QStringList{"{clone}"}));
    QCOMPARE(table()->model()->index(0, 2).data().toString(), QStringLiteral("2025-10-28 00:00:00"));
    QCOMPARE(table()->model()->index(0, 3).data().toString(), QStringLiteral("/media/usb/a.yimg"));
}

void TestRestoreRoad::emptyPageWhenNothingIsListed_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::newRow("all lists empty") << list({});
    QTest::newRow("all calls fail") << ShellScene::failure(QStringLiteral("no list"));
}

void TestRestoreRoad::emptyPageWhenNothingIsListed()
{
    QFETCH(QJsonObject, answer);
    m_scene->answer(QStringLiteral("ListSystemBackup"), answer);
    m_scene->answer(QStringLiteral("ListUserDataBackup"), answer);
    // A failure answer is used for the clone query as well. Otherwise the query gets an empty
    // "logs" object, since the clone reply has a different shape from the "backup" lists.
    m_scene->answer(QStringLiteral("QueryYImgBackup"),
                    answer.contains(QStringLiteral("error")) ? answer
                                                            : ShellScene::reply({QStringLiteral("{\"logs\":[]}")}));
    openRestorePage();
    QCOMPARE(pageName(), QStringLiteral("DefaultEmptyRestoreWidget"));

    const auto buttons = pageOnShow()->findChildren<QPushButton *>();
    // The empty page carries exactly one push button, and pressing it leads to the backup start
    // page.
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.first()->accessibleName(), QStringLiteral("yra_DefaultEmptyRestoreWidget_newBackupButton"));
    QTest::mouseClick(buttons.first(), Qt::LeftButton);
    QCOMPARE(pageName(), QStringLiteral("immuBackupWidget"));
}

void TestRestoreRoad::systemRestore_data()
{
    QTest::addColumn<QByteArray>("osVersion");
    QTest::addColumn<bool>("immutable");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("progressPage");

    // Only the first two rows, release 25 on an immutable system, expect the progress page.
    // Release 24, or a system that is not immutable, does not.
    const QByteArray v25 = "[Version]\nMajorVersion=25\nMinorVersion=1060\n";
    const QByteArray v24 = "[Version]\nMajorVersion=24\nMinorVersion=1070\n";
    QTest::newRow("25, immutable, reboot now") << v25 << true << 1 << true;
    QTest::newRow("25, immutable, reboot later") << v25 << true << 0 << true;
    QTest::newRow("24, immutable, reboot now") << v24 << true << 1 << false;
    QTest::newRow("25, not immutable, reboot later") << v25 << false << 0 << false;
}

void TestRestoreRoad::systemRestore()
{
    if (!adminOnly())
        QSKIP("only administrators see system backups");
    QFETCH(QByteArray, osVersion);
    QFETCH(bool, immutable);
    QFETCH(int, answer);
    QFETCH(bool, progressPage);

    m_scene->devices.tree.write(QStringLiteral("/etc/os-version"), osVersion);
    setImmutable(immutable);
    // Without a progress page nothing more is reported.
    const QJsonArray reports{report(QStringLiteral("ReportProgress"), progress(40), 300),
                             report(QStringLiteral("Success"),
                                    QStringLiteral("{\"operateID\":\"${operateID}\",\"operateType\":24}"), 300)};
    // With a progress page the zero reply is followed by a progress report and a success report
    // 300 ms apart. Without one the call only returns zero.
    m_scene->answer(QStringLiteral("SystemRestore"),
                    progressPage ? answerThen({0}, reports) : ShellScene::reply({0}));
    openRestorePage();
    // Answers every reboot question with this row's button: 1 reboots, 0 defers.
    RebootAnswerer reboot(answer);

    press(QStringLiteral("{s-old}"), QStringLiteral("Restore"));
    // The system restore asks for administrator authorisation, and the row's helper reports type
    // 14.
    QCOMPARE(authorityTypeAsked(QStringLiteral("{s-old}"), true), 14);
    SimControl &daemon = m_scene->daemon.control();
    QVERIFY(daemon.waitForCall(QStringLiteral("SystemRestore")));

    const QJsonArray request =
        daemon.calls(QStringLiteral("SystemRestore")).first().toObject().value(QStringLiteral("args")).toArray().first().toArray();
    QCOMPARE(request.at(0).toString(), TestAccount::userName());
    // The second element must parse as a non-null UUID.
    QVERIFY(QUuid::fromString(request.at(1).toString()).isNull() == false);
    const QJsonArray record = request.at(2).toArray();
    QCOMPARE(record.at(0).toString(), QStringLiteral("{s-old}"));
    QCOMPARE(record.at(1).toString(), QStringLiteral("Administrator"));

    if (progressPage) {
        QTRY_COMPARE(pageName(), QStringLiteral("ProgressWidgetV2"));
        // No question is asked while the progress page is on show; it comes only after the result
        // page.
        QCOMPARE(reboot.asked, 0);
        QTRY_COMPARE_WITH_TIMEOUT(pageName(), QStringLiteral("ResultWidgetV2"), 10000);
        QVERIFY(pageOnShow()->findChildren<QLabel *>().size() > 0);
        QTRY_COMPARE(reboot.asked, 1);
    } else {
        // The question comes at once, over the restore page.
        QTRY_COMPARE(reboot.asked, 1);
        QCOMPARE(pageName(), QStringLiteral("ImmuRestoreWidget"));
    }
    QCOMPARE(reboot.title, QStringLiteral("Restore"));
    QCOMPARE(reboot.message,
             QStringLiteral("System restore is ready. Do you want to reboot and restore your system now?"));
    QCOMPARE(reboot.buttons, (QStringList{"Reboot Later", "Reboot and Restore"}));
    // The 100 ms give a Reboot call from the pressed button time to reach the simulator. Only
    // button 1 makes that call.
    QTest::qWait(100);
    QCOMPARE(daemon.calls(QStringLiteral("Reboot")).size(), answer == 1 ? 1 : 0);
    QVERIFY(windowUnlocked());
}

void TestRestoreRoad::progressAndSuccessAskTheRebootQuestionOnce()
{
    if (!adminOnly())
        QSKIP("only administrators see system backups");
    // The progress reports reach 100 percent and a success report follows. Both could end the
    // restore, yet only one question may come.
    setImmutable(true);
    const QString success = QStringLiteral("{\"operateID\":\"${operateID}\",\"operateType\":24}");
    m_scene->answer(QStringLiteral("SystemRestore"),
                    answerThen({0}, {report(QStringLiteral("ReportProgress"), progress(50), 200),
                                     report(QStringLiteral("ReportProgress"), progress(100)),
                                     report(QStringLiteral("Success"), success)}));
    openRestorePage();
    RebootAnswerer reboot(1);
    press(QStringLiteral("{s-new}"), QStringLiteral("Restore"));
    QTRY_COMPARE_WITH_TIMEOUT(reboot.asked, 1, 10000);
    // Half a second more shows whether a second question follows the first.
    QTest::qWait(500);
    QCOMPARE(reboot.asked, 1);
    QCOMPARE(m_scene->daemon.control().calls(QStringLiteral("Reboot")).size(), 1);
    QCOMPARE(pageName(), QStringLiteral("ResultWidgetV2"));
}

void TestRestoreRoad::failedRebootIsLoggedInTheModulesName()
{
    if (!adminOnly())
        QSKIP("only administrators see system backups");
    setImmutable(false);
    m_scene->answer(QStringLiteral("SystemRestore"), ShellScene::reply({0}));
    m_scene->answer(QStringLiteral("Reboot"), ShellScene::failure(QStringLiteral("no reboot")));
    openRestorePage();
    RebootAnswerer reboot(1);
    // ignoreMessage fails the case if the critical line is not logged. The expression wants the
    // function's signature, the failed call and the daemon's error text in one line.
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression(QStringLiteral("^int ImmuRestoreModule::reboot\\(\\) +call Reboot failed! +no reboot$")));
    press(QStringLiteral("{s-new}"), QStringLiteral("Restore"));
    QTRY_COMPARE(reboot.asked, 1);
    QVERIFY(m_scene->daemon.control().waitForCall(QStringLiteral("Reboot")));
    // A failed reboot still unlocks the window, though it may take a moment.
    QTRY_VERIFY(windowUnlocked());
}

void TestRestoreRoad::restoreErrorReportEndsOnTheResultPage()
{
    if (!adminOnly())
        QSKIP("only administrators see system backups");
    setImmutable(true);
    // A report for another operation comes first and must change nothing. Then the restore's own
    // error, with code E42 and message disk, arrives 200 ms later.
    const QString foreign = QStringLiteral("{\"operateID\":\"{other}\",\"operateType\":24,\"errCodeStr\":\"9\"}");
    const QString error =
        QStringLiteral("{\"operateID\":\"${operateID}\",\"operateType\":24,\"errCodeStr\":\"E42\",\"errMsg\":\"disk\"}");
    m_scene->answer(QStringLiteral("SystemRestore"),
                    answerThen({0}, {report(QStringLiteral("Error"), foreign, 200),
                                     report(QStringLiteral("Error"), error, 200)}));
    openRestorePage();
    RebootAnswerer reboot(1);
    press(QStringLiteral("{s-new}"), QStringLiteral("Restore"));
    QTRY_COMPARE(pageName(), QStringLiteral("ProgressWidgetV2"));
    QTRY_COMPARE_WITH_TIMEOUT(pageName(), QStringLiteral("ResultWidgetV2"), 10000);
    QStringList texts;
    for (QLabel *label : pageOnShow()->findChildren<QLabel *>())
        texts << label->text();
    // The result page shows both the error code and the daemon's message.
    QVERIFY2(texts.contains(QStringLiteral("Operation failed,error code: E42")), qPrintable(texts.join('|')));
    QVERIFY(texts.contains(QStringLiteral("disk")));
    QVERIFY(windowUnlocked());
    QTest::qWait(100);
    // An error report asks no reboot question.
    QCOMPARE(reboot.asked, 0);
}

void TestRestoreRoad::reportsOfNoRestoreAskNothing()
{
    // Nothing was started: a report that names no operation, or names it as
    // empty text, is nobody's, and above all asks no reboot question.
    setImmutable(true);
    openRestorePage();
    RebootAnswerer reboot(1);
    const QString page = pageName();
    // Each of the three texts has an empty identifier and is sent on all three signals, nine
    // reports in all.
    for (const QString &json : {QStringLiteral("{\"operateID\":\"\",\"operateType\":24}"),
                                QStringLiteral("{\"operateID\":\"\",\"operateType\":24,\"progress\":100}"),
                                QStringLiteral("{\"operateID\":\"\",\"operateType\":3,\"errMsg\":\"x\"}")}) {
        QVERIFY(m_scene->daemon.control().emitSignal(QStringLiteral("Success"), {json}));
        QVERIFY(m_scene->daemon.control().emitSignal(QStringLiteral("ReportProgress"), {json}));
        QVERIFY(m_scene->daemon.control().emitSignal(QStringLiteral("Error"), {json}));
    }
    QTest::qWait(500);
    QCOMPARE(reboot.asked, 0);
    QCOMPARE(pageName(), page);
    QVERIFY(m_scene->daemon.control().calls(QStringLiteral("Reboot")).isEmpty());
}

void TestRestoreRoad::refusedRestoreIsAFailureWithoutQuestion_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("error");
    // A nonzero reply, 3, is a refusal even though a success report follows it, and the result
    // page shows that code. A D-Bus failure shows its own text.
    QTest::newRow("refused") << answerThen({3}, {report(QStringLiteral("Success"),
                                                        QStringLiteral("{\"operateID\":\"${operateID}\",\"operateType\":24}"))})
                             << "Operation failed,error code: 3";
    QTest::newRow("D-Bus error") << ShellScene::failure(QStringLiteral("daemon gone"))
                                 << "DBus error, please try again";
}

void TestRestoreRoad::refusedRestoreIsAFailureWithoutQuestion()
{
    if (!adminOnly())
        QSKIP("only administrators see system backups");
    QFETCH(QJsonObject, answer);
    QFETCH(QString, error);
    m_scene->answer(QStringLiteral("SystemRestore"), answer);
    openRestorePage();
    RebootAnswerer reboot(1);
    press(QStringLiteral("{s-new}"), QStringLiteral("Restore"));
    QTRY_COMPARE_WITH_TIMEOUT(pageName(), QStringLiteral("ResultWidgetV2"), 10000);
    QStringList texts;
    for (QLabel *label : pageOnShow()->findChildren<QLabel *>())
        texts << label->text();
    QVERIFY2(texts.contains(QStringLiteral("Sorry, restore failed!")), qPrintable(texts.join('|')));
    QVERIFY2(texts.contains(error), qPrintable(texts.join('|')));
    QVERIFY(windowUnlocked());
    // A later report of that restore is nobody's.
    QTest::qWait(300);
    QCOMPARE(reboot.asked, 0);
    QCOMPARE(m_scene->daemon.control().calls(QStringLiteral("Reboot")).size(), 0);

    // OK leads back to the restore page, the page beneath.
    const auto buttons = pageOnShow()->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->text() == QLatin1String("OK") && button->isVisible())
            QTest::mouseClick(button, Qt::LeftButton);
    }
    QCOMPARE(pageName(), QStringLiteral("ImmuRestoreWidget"));
}

void TestRestoreRoad::refusedAuthorisationSendsNothing()
{
    // An empty script grants nothing, yet the row's helper still reports its type, 7.
    QVERIFY(m_polkit->control().updateScript(PolkitSimScript::checks({})));
    openRestorePage();
    pressTab(QStringLiteral("yra-recovery-gui-DataBackup"));
    press(QStringLiteral("{d-1}"), QStringLiteral("Delete"));
    QCOMPARE(authorityTypeAsked(QStringLiteral("{d-1}"), false), 7);
    QTest::qWait(100);
    QVERIFY(m_scene->daemon.control().calls(QStringLiteral("RemoveBackupInfo")).isEmpty());
    // A refused authorisation leaves the shared deletion flag down.
    QVERIFY(!ImmuActionWidget::s_deleteRunning);
}

void TestRestoreRoad::deletion_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("id");
    // admin picks which authorisation signal is watched. System backups and clone images ask as
    // administrator with type 10, data backups as a common user with type 7.
    QTest::addColumn<bool>("admin");
    QTest::addColumn<int>("authorityType");

    QTest::newRow("system backup") << "yra-recovery-gui-SystemBackup" << "{s-old}" << true << 10;
    QTest::newRow("data backup") << "yra-recovery-gui-DataBackup" << "{d-1}" << false << 7;
    QTest::newRow("clone image") << "yra-recovery-gui-SystemClone" << "{clone}" << true << 10;
}

void TestRestoreRoad::deletion()
{
    QFETCH(QString, tab);
    QFETCH(QString, id);
    QFETCH(bool, admin);
    QFETCH(int, authorityType);
    if (tab == QLatin1String("yra-recovery-gui-SystemBackup") && !adminOnly())
        QSKIP("only administrators see system backups");

    // The ${arg:0.2.0} token's path names the same place in the request as request.at(2).at(0),
    // the deleted backup's identifier, so the success report names the row being deleted.
    m_scene->answer(QStringLiteral("RemoveBackupInfo"),
                    answerThen({0}, {report(QStringLiteral("Success"),
                                            QStringLiteral("{\"operateID\":\"${operateID}\",\"operateId\":\"${arg:0.2.0}\","
                                                           "\"operateType\":4}"),
                                            300)}));
    openRestorePage();
    pressTab(tab);
    const int rows = rowIds().size();
    press(id, QStringLiteral("Delete"));
    QCOMPARE(authorityTypeAsked(id, admin), authorityType);
    SimControl &daemon = m_scene->daemon.control();
    QVERIFY(daemon.waitForCall(QStringLiteral("RemoveBackupInfo")));
    // The flag is up from the call until the success report, which comes 300 ms later.
    QVERIFY(ImmuActionWidget::s_deleteRunning);
    const QJsonArray request = daemon.calls(QStringLiteral("RemoveBackupInfo"))
                                   .first().toObject().value(QStringLiteral("args")).toArray().first().toArray();
    QCOMPARE(request.at(0).toString(), TestAccount::userName());
    QCOMPARE(request.at(2).toArray().at(0).toString(), id);
    // The daemon is asked IsRunning before the removal is sent.
    QVERIFY(daemon.calls(QStringLiteral("IsRunning")).size() >= 1);

    // Removing the row lowers the count by one and clears the flag.
    QTRY_COMPARE_WITH_TIMEOUT(rowIds().size(), rows - 1, 10000);
    QVERIFY(!rowIds().contains(id));
    QVERIFY(!ImmuActionWidget::s_deleteRunning);
    QVERIFY(windowUnlocked());
}

void TestRestoreRoad::deletionDuringAnotherTaskSendsNothing_data()
{
    QTest::addColumn<QJsonObject>("context");
    QTest::addColumn<QString>("message");
    // The GetContext reply names user bob's operation {op}. From that reply the message is worded
    // as a System Backup task of bob's.
    QTest::newRow("a task runs") << ShellScene::reply({0, QStringLiteral("{op}"), QStringLiteral("bob"), 0, 40})
                                 << "Task conflict, user bob's task System Backup has not been completed";
    // Whose task it is stays unknown: no conflict with empty names.
    QTest::newRow("the daemon does not say whose") << ShellScene::failure(QStringLiteral("no context"))
                                                   << "DBus error, please try again";
}

void TestRestoreRoad::deletionDuringAnotherTaskSendsNothing()
{
    QFETCH(QJsonObject, context);
    QFETCH(QString, message);
    // The daemon says a task runs, so the deletion depends on what GetContext tells about it.
    m_scene->answer(QStringLiteral("IsRunning"), ShellScene::reply({true}));
    m_scene->answer(QStringLiteral("GetContext"), context);
    openRestorePage();
    pressTab(QStringLiteral("yra-recovery-gui-DataBackup"));
    setDialogAnswers({{RestoreDialog, 1}, {QStringLiteral("ImmuRestoreWidget_ErrorDialog"), -1}});
    // The message is escaped into the expression so that it matches literally. The error dialog is
    // answered -1 at once by the answers set just before.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QRegularExpression::escape(
        QStringLiteral("VDialog::exec ImmuRestoreWidget_ErrorDialog \"\" \"%1\" -> -1").arg(message))));
    press(QStringLiteral("{d-2}"), QStringLiteral("Delete"));
    QCOMPARE(authorityTypeAsked(QStringLiteral("{d-2}"), false), 7);
    QTRY_VERIFY(!ImmuActionWidget::s_deleteRunning);
    QVERIFY(m_scene->daemon.control().calls(QStringLiteral("RemoveBackupInfo")).isEmpty());
    ImmuActionWidget *action = row(QStringLiteral("{d-2}"));
    const auto buttons = action->findChildren<QPushButton *>();
    for (QPushButton *button : buttons)
        QVERIFY(!button->isHidden());
}

void TestRestoreRoad::deletionOfAnotherRequestRemovesNothing()
{
    // The first report names another operation. The second names the backup but no operation, so
    // neither report belongs to this deletion.
    m_scene->answer(QStringLiteral("RemoveBackupInfo"),
                    answerThen({0}, {report(QStringLiteral("Success"),
                                            QStringLiteral("{\"operateID\":\"{not-ours}\",\"operateId\":\"{d-1}\","
                                                           "\"operateType\":4}")),
                                     report(QStringLiteral("Success"),
                                            QStringLiteral("{\"operateId\":\"{d-1}\",\"operateType\":4}"))}));
    openRestorePage();
    pressTab(QStringLiteral("yra-recovery-gui-DataBackup"));
    press(QStringLiteral("{d-1}"), QStringLiteral("Delete"));
    QVERIFY(m_scene->daemon.control().waitForCall(QStringLiteral("RemoveBackupInfo")));
    QTest::qWait(400);
    // 400 ms outlast both 50 ms reports. The row is still listed and the flag is still up.
    QCOMPARE(rowIds(), (QStringList{"{d-2}", "{d-1}"}));
    QVERIFY(ImmuActionWidget::s_deleteRunning);
}

void TestRestoreRoad::deletionEndedWithoutARemovalBringsTheRowBack_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("json");

    QTest::newRow("error") << "Error"
                           << "{\"operateID\":\"${operateID}\",\"operateType\":4,\"errMsg\":\"busy\",\"errCodeStr\":\"7\"}";
    // The deleted backup's identifier ("operateId") is missing: no row can
    // be removed, and the one being deleted must not keep its spinner.
    QTest::newRow("success that names no backup") << "Success"
                                                   << "{\"operateID\":\"${operateID}\",\"operateType\":4}";
    // Another backup's removal does not remove the one being deleted either.
    QTest::newRow("success that names another backup")
        << "Success" << "{\"operateID\":\"${operateID}\",\"operateId\":\"{clone}\",\"operateType\":4}";
}

void TestRestoreRoad::deletionEndedWithoutARemovalBringsTheRowBack()
{
    QFETCH(QString, signal);
    QFETCH(QString, json);
    m_scene->answer(QStringLiteral("RemoveBackupInfo"), answerThen({0}, {report(signal, json, 200)}));
    openRestorePage();
    pressTab(QStringLiteral("yra-recovery-gui-DataBackup"));
    press(QStringLiteral("{d-1}"), QStringLiteral("Delete"));
    QVERIFY(m_scene->daemon.control().waitForCall(QStringLiteral("RemoveBackupInfo")));
    QVERIFY(ImmuActionWidget::s_deleteRunning);
    // The report comes 200 ms after the call, and the flag drops once it has been handled.
    QTRY_VERIFY_WITH_TIMEOUT(!ImmuActionWidget::s_deleteRunning, 10000);
    QCOMPARE(rowIds(), (QStringList{"{d-2}", "{d-1}"}));
    ImmuActionWidget *action = row(QStringLiteral("{d-1}"));
    const auto buttons = action->findChildren<QPushButton *>();
    for (QPushButton *button : buttons)
        QVERIFY(!button->isHidden());
    // The row is listed again with all its buttons and its spinner hidden.
    QVERIFY(action->findChild<VSpinner *>()->isHidden());
}

void TestRestoreRoad::deletionFinishedAfterATabSwitch()
{
    // The success report waits 600 ms, time enough to switch to the clone tab first.
    m_scene->answer(QStringLiteral("RemoveBackupInfo"),
                    answerThen({0}, {report(QStringLiteral("Success"),
                                            QStringLiteral("{\"operateID\":\"${operateID}\",\"operateId\":\"${arg:0.2.0}\","
                                                           "\"operateType\":4}"),
                                            600)}));
    openRestorePage();
    pressTab(QStringLiteral("yra-recovery-gui-DataBackup"));
    press(QStringLiteral("{d-2}"), QStringLiteral("Delete"));
    QVERIFY(m_scene->daemon.control().waitForCall(QStringLiteral("RemoveBackupInfo")));
    pressTab(QStringLiteral("yra-recovery-gui-SystemClone"));
    QTRY_VERIFY_WITH_TIMEOUT(!ImmuActionWidget::s_deleteRunning, 10000);
    // The removal of a data backup leaves the clone tab on show as it was.
    QCOMPARE(rowIds(), (QStringList{"{clone}"}));
    pressTab(QStringLiteral("yra-recovery-gui-DataBackup"));
    // Back on the data tab, {d-2} is gone.
    QCOMPARE(rowIds(), (QStringList{"{d-1}"}));
}

void TestRestoreRoad::rowButtonsWorkWithoutAPointer_data()
{
    QTest::addColumn<bool>("keyboard");
    QTest::addColumn<QString>("button");
    for (const bool keyboard : {false, true}) {
        const char *how = keyboard ? "the keyboard" : "assistive technology";
        // Four rows: each button pressed through the keyboard and through assistive technology.
        QTest::addRow("Restore by %s", how) << keyboard << QStringLiteral("Restore");
        QTest::addRow("Delete by %s", how) << keyboard << QStringLiteral("Delete");
    }
}

// The first row's Restore (of a system backup) and Delete (of a data
// backup), found by name under the row's cell and pressed as assistive
// technology does, or reached with Tab and pressed with Space: the road
// goes on as after a click.
void TestRestoreRoad::rowButtonsWorkWithoutAPointer()
{
    QFETCH(bool, keyboard);
    QFETCH(QString, button);
    const bool restore = button == QLatin1String("Restore");
    if (restore && !adminOnly())
        QSKIP("only administrators see system backups");
    // Release 25 on a system that is not immutable: as in systemRestore, the question comes at
    // once with no progress page.
    m_scene->devices.tree.write(QStringLiteral("/etc/os-version"), "[Version]\nMajorVersion=25\nMinorVersion=1060\n");
    setImmutable(false);
    m_scene->answer(QStringLiteral("SystemRestore"), ShellScene::reply({0}));
    m_scene->answer(QStringLiteral("RemoveBackupInfo"),
                    answerThen({0}, {report(QStringLiteral("Success"),
                                            QStringLiteral("{\"operateID\":\"${operateID}\",\"operateId\":\"${arg:0.2.0}\","
                                                           "\"operateType\":4}"))}));
    openRestorePage();
    // Answers with "Reboot Later", so no Reboot is called.
    RebootAnswerer reboot(0);
    if (!restore)
        pressTab(QStringLiteral("yra-recovery-gui-DataBackup"));
    const QStringList rows = rowIds();
    QVERIFY(!rows.isEmpty());
    const QString id = rows.first();

    if (keyboard) {
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        table()->setFocus(Qt::TabFocusReason);
        // From the table, Tab once reaches the first row's Restore and twice its Delete. Focus
        // must then sit on the button with that tooltip inside the first row's action widget.
        for (int i = 0; i < (restore ? 1 : 2); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->toolTip(), button);
        QCOMPARE(QApplication::focusWidget()->parentWidget(), row(id));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    } else {
        // The row's cell is found under the name made of the identifier and "_deleteWidget". The
        // button inside it is found by name and must have the button role.
        QAccessibleInterface *cell = findAccessible(table(), id + QStringLiteral("_deleteWidget"));
        QVERIFY(cell);
        QAccessibleInterface *pressed = findAccessible(cell, button);
        QVERIFY(pressed);
        QCOMPARE(pressed->role(), QAccessible::Button);
        QVERIFY(pressAccessible(pressed));
    }

    const QString member = restore ? QStringLiteral("SystemRestore") : QStringLiteral("RemoveBackupInfo");
    SimControl &daemon = m_scene->daemon.control();
    QVERIFY(daemon.waitForCall(member));
    const QJsonArray request =
        daemon.calls(member).first().toObject().value(QStringLiteral("args")).toArray().first().toArray();
    // Either request carries the first row's identifier at the same place, request.at(2).at(0).
    QCOMPARE(request.at(2).toArray().at(0).toString(), id);
    if (restore)
        QTRY_COMPARE(reboot.asked, 1);
    else
        QTRY_COMPARE_WITH_TIMEOUT(rowIds(), rows.mid(1), 10000);
}

void TestRestoreRoad::twoQuickPressesOfARowAskOnceAndGoOnce_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("button");
    // What the module asks the daemon once the row's way is taken.
    QTest::addColumn<QString>("member");

    // A data restore asks for UserDataRestore and a deletion for RemoveBackupInfo, each once.
    QTest::newRow("system restore") << "yra-recovery-gui-SystemBackup" << "{s-old}" << "Restore" << "SystemRestore";
    QTest::newRow("data restore") << "yra-recovery-gui-DataBackup" << "{d-1}" << "Restore" << "UserDataRestore";
    QTest::newRow("deletion") << "yra-recovery-gui-DataBackup" << "{d-2}" << "Delete" << "RemoveBackupInfo";
}

// A row pressed twice before polkit answers asks once and goes its way once.
void TestRestoreRoad::twoQuickPressesOfARowAskOnceAndGoOnce()
{
    using namespace PolkitSimScript;
    QFETCH(QString, tab);
    QFETCH(QString, id);
    QFETCH(QString, button);
    QFETCH(QString, member);
    if (tab == QLatin1String("yra-recovery-gui-SystemBackup") && !adminOnly())
        QSKIP("only administrators see system backups");

    // Long enough for the second press to come while the first waits.
    const int polkitDelayMs = 400;
    // Both actions are granted only after 400 ms.
    QVERIFY(m_polkit->control().updateScript(checks({forAction(ADMIN_AUTH_ACTION_ID, granted(polkitDelayMs)),
                                                     forAction(COMMON_USER_AUTH_ACTION_ID, granted(polkitDelayMs))})));
    // Here the reboot question is answered through the dialog answers, with button 0, and not by a
    // RebootAnswerer.
    setDialogAnswers({{RestoreDialog, 1}, {RebootQuestion::dialogName(), 0}});
    // A /home whose volume the data restore measures.
    m_scene->devices.tree.write(QStringLiteral("/home/.keep"), "");
    openRestorePage();
    pressTab(tab);
    press(id, button);
    // The second press comes at once, while the first still waits for polkit.
    press(id, button);

    SimControl &daemon = m_scene->daemon.control();
    QVERIFY(daemon.waitForCall(member, 10000));
    // A second request would reach polkit as soon as the first is answered,
    // and would be answered in its turn: give it that long to show.
    QVERIFY2(!m_polkit->control().waitForCall(QStringLiteral("CheckAuthorization"), 3 * polkitDelayMs, 2),
             "the second press asked polkit again");
    // The daemon has the call exactly once.
    QCOMPARE(daemon.calls(member).size(), 1);
}

VEKTA_ACCOUNT_TEST_MAIN(TestRestoreRoad)
#include "tst_restoreroad.moc"
