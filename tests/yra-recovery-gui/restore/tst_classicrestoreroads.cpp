// The system and data restore roads of the classic restore module as a user
// walks them: the module on a recording frame with its real pages, against
// the daemon and polkit simulators. Cards, Next and the pages' buttons are
// pressed; the requests are read from what the daemon simulator recorded.

#include "comcorveldaemonyrarecoveryinterface.h"
#include "dbustypes.h"
#include "polkitactions.h"
#include "polkitsimscript.h"
#include "recordingframe.h"
#include "restoremodule.h"
#include "shellscene.h"
#include "systemrestorewidget.h"
#include "userdatarestorewidget.h"
#include "utils.h"
#include "vdialog.h"
#include "vektatestmain.h"
#include "vwaterprogress.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QUuid>

#include <functional>
#include <utility>
#include <memory>

using Vekta::Widget::VDialog;

namespace {

const QString SystemRestoreDialog = QStringLiteral("RestoreModule_SystemRestoreDialog");
const QString RebootDialog = QStringLiteral("RebootQuestion_Dialog");
// Button indexes that DialogHand passes to getButton().
constexpr int Cancel = 0;
constexpr int Confirm = 1;
// The places of members in a backup record as the daemon receives it.
constexpr int RecordOperateID = 0;
constexpr int RecordUserName = 1;
constexpr int RecordRootUUID = 8;

// Processes events in steps of 10 ms. It returns done() once more at the end, so a condition that
// becomes true just as time runs out still counts.
bool waitUntil(const std::function<bool()> &done, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QTest::qWait(10);
    return done();
}

// Every record has "remark of <id>" and "version of <id>". The start time is sent as a decimal
// string, so 2000 is 33 min 20 s after the epoch, the time the system list test expects.
QString recordJson(const QString &id, quint64 startTime, int operateType, int recoveryType, int submissionType,
                   int status = 1, const QString &rootUUID = ShellScene::RootUuid)
{
    const QJsonObject record{{QStringLiteral("operateID"), id},
                             {QStringLiteral("username"), QStringLiteral("demo")},
                             {QStringLiteral("startTime"), QString::number(startTime)},
                             {QStringLiteral("remark"), QStringLiteral("remark of %1").arg(id)},
                             {QStringLiteral("operateType"), operateType},
                             {QStringLiteral("recoveryType"), recoveryType},
                             {QStringLiteral("SubmissionType"), submissionType},
                             {QStringLiteral("SystemVersion"), QStringLiteral("version of %1").arg(id)},
                             {QStringLiteral("rootUUID"), rootUUID},
                             {QStringLiteral("status"), status}};
    return QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
}

QJsonObject backupList(const QStringList &records)
{
    // The list text becomes the single value of the daemon's reply.
    return ShellScene::reply({QStringLiteral("{\"backup\":[%1]}").arg(records.join(QLatin1Char(',')))});
}

/**
 * Answers the module's modal dialogs as a user does: each dialog that comes
 * up is noted by its accessible name and answered with the button that
 * choose() picks (the first one unless told otherwise). A dialog that comes
 * up while another is being answered is a nested one, and is noted too.
 */
class DialogHand : public QObject
{
public:
    // Polls every 10 ms for an active modal VDialog. Dialogs are answered from the timer because
    // they block in their own event loop.
    DialogHand()
    {
        connect(&m_timer, &QTimer::timeout, this, &DialogHand::tick);
        m_timer.start(10);
    }

    QStringList shown;
    // Given each dialog; returns the index of the button to press.
    std::function<int(VDialog *)> choose = [](VDialog *) { return 0; };

private:
    void tick()
    {
        auto *dialog = qobject_cast<VDialog *>(QApplication::activeModalWidget());
        // The click below can run a nested event loop in which this timer fires again. m_answering
        // keeps a dialog still being answered from being counted and pressed twice.
        if (!dialog || m_answering.contains(dialog))
            return;
        m_answering.append(dialog);
        shown << dialog->accessibleName();
        const int button = choose(dialog);
        // When the chosen index has no button, the dialog is only recorded and stays open.
        if (QAbstractButton *pressed = dialog->getButton(button))
            pressed->click();
        m_answering.removeAll(dialog);
    }

    QTimer m_timer;
    // QPointer entries read null if a dialog is deleted during its own click.
    QList<QPointer<VDialog>> m_answering;
};

/**
 * Keeps the messages logged while it lives, each as its type's name, ": "
 * and the text, instead of passing them on.
 */
class LogLines
{
public:
    // The handler and the list are static, so the lines of every thread land in one list until the
    // destructor restores the previous handler.
    LogLines() { s_previous = qInstallMessageHandler(&LogLines::keep); }
    ~LogLines() { qInstallMessageHandler(s_previous); }
    QStringList take() { return std::exchange(s_lines, {}); }

private:
    static void keep(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        // A type missing from this table would give an empty name.
        static const QHash<QtMsgType, QString> names{{QtDebugMsg, QStringLiteral("debug")},
                                                     {QtInfoMsg, QStringLiteral("info")},
                                                     {QtWarningMsg, QStringLiteral("warning")},
                                                     {QtCriticalMsg, QStringLiteral("critical")},
                                                     {QtFatalMsg, QStringLiteral("fatal")}};
        s_lines << names.value(type) + QStringLiteral(": ") + message;
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_lines;
};

} // namespace

class TestClassicRestoreRoads : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void startPageOffersThreeWays();
    void systemListFollowsTheListingRules_data();
    void systemListFollowsTheListingRules();
    void dataListShowsOnlyFinishedBackups_data();
    void dataListShowsOnlyFinishedBackups();
    void versionChoosesTheRestorePage_data();
    void versionChoosesTheRestorePage();
    void refusedAuthorisationOpensNothing();
    void nextWhileTheGrantIsAwaitedAsksOnce();
    void nextStartsTheCheckedWayWhereverTheArrowKeysMovedTheList();
    void systemRestoreAsksToRebootAndReboots();
    void cancelledConfirmationSendsNothing();
    void chosenRecordSurvivesARefillDuringTheQuestion();
    void refusedSystemRestoreEndsOnTheFailure();
    void failedSystemRestoreCallFreesThePage();
    void immutableRestoreAsksToRebootOnceWhenProgressAndSuccessBothEnd();
    void failedImmutableRestoreAsksNoQuestion();
    void dataRestoreRunsWithTheRunningSystemsRootUuid();
    void dataRestoreConflictSendsNothing_data();
    void dataRestoreConflictSendsNothing();
    void dataRestoreFailures_data();
    void dataRestoreFailures();
    void dataRowChoiceLogsOnlyWhatItChose();
    void reportTypesTakenFromAnyClient_data();
    void reportTypesTakenFromAnyClient();

private:
    void setImmutable(bool immutable);
    void answer(const QString &member, const QJsonObject &reply);
    /// Presses the start page's card @p row and Next; true once the polkit
    /// simulator was asked and its answer came back.
    bool chooseWay(int row);
    bool openSystemRestorePage(const QStringList &records);
    bool openDataRestorePage(const QStringList &records);
    /// Presses the row of the table @p tableName that holds @p operateID, then
    /// the page's start button @p startName.
    bool startRow(const QString &tableName, const QString &operateID, const QString &startName);
    QJsonArray lastArgs(const QString &member) const;
    qsizetype callCount(const QString &member) const;
    bool emitReport(const QString &signal, const QJsonObject &report);
    QWidget *pageWidget(const QString &accessibleName) const;
    QString labelText(const QString &accessibleName) const;
    QStringList tableColumn(const QString &tableName, int column) const;
    int progressValue() const;

    std::unique_ptr<ShellScene> m_shell;
    std::unique_ptr<SimProcess> m_polkit;
    std::unique_ptr<ComCorvelDaemonYrarecoveryInterface> m_proxy;
    // One frame and one module serve the whole test case; init() activates the module again before
    // each test.
    RecordingFrame m_frame;
    std::unique_ptr<RestoreModule> m_module;
    std::unique_ptr<DialogHand> m_hand;
    // Counts the daemon's ReportProgress, Success and Error signals; emitReport() waits for it to
    // grow.
    int m_reports = 0;
};

void TestClassicRestoreRoads::initTestCase()
{
    // The D-Bus types are registered before the proxy is created and used.
    registerDBusMetaTypes();
    m_shell = std::make_unique<ShellScene>();
    setImmutable(false);
    // Reboot is answered with an empty object. GetContext gets a default reply that the conflict
    // rows later replace.
    m_shell->answer(QStringLiteral("Reboot"), QJsonObject());
    m_shell->answer(QStringLiteral("GetContext"), ShellScene::reply({0, QString(), QString(), -1, 0}));
    QVERIFY(m_shell->startDaemon());

    using namespace PolkitSimScript;
    // The polkit simulator grants both the admin action and the common-user action unless a test
    // changes its script.
    m_polkit = std::make_unique<SimProcess>(QStringLiteral(YRA_POLKIT_SIM),
                                            QStringLiteral("org.freedesktop.PolicyKit1"));
    m_polkit->setScript({{QStringLiteral("methods"), checks({forAction(ADMIN_AUTH_ACTION_ID, granted()),
                                                             forAction(COMMON_USER_AUTH_ACTION_ID, granted())})}});
    QVERIFY(m_polkit->start());

    m_proxy = std::make_unique<ComCorvelDaemonYrarecoveryInterface>(
        QStringLiteral("com.corvel.yrarecovery"), QStringLiteral("/com/corvel/yrarecovery"),
        QDBusConnection::systemBus());
    // Gives the frame the scene's root and backup-device UUIDs before the module is built on that
    // frame.
    m_frame.setUUIDs(ShellScene::RootUuid, ShellScene::BackupDeviceUuid);
    m_module = std::make_unique<RestoreModule>(&m_frame, m_proxy.get());
    m_module->initialize();
    m_module->setSupportV20BackupAndRestore(true);
    m_module->setMajorVersion(25);
    // Connected after the module: when these count, the module has the report.
    for (auto signal : {&ComCorvelDaemonYrarecoveryInterface::ReportProgress,
                        &ComCorvelDaemonYrarecoveryInterface::Success, &ComCorvelDaemonYrarecoveryInterface::Error})
        connect(m_proxy.get(), signal, this, [this] { ++m_reports; });
}

void TestClassicRestoreRoads::init()
{
    // A new DialogHand per test, so its dialog record and its choose() start fresh.
    m_hand = std::make_unique<DialogHand>();
    // Puts back the version, the mode and the replies that single tests change, then shows the
    // start page and drops the calls this makes.
    m_module->setMajorVersion(25);
    setImmutable(false);
    answer(QStringLiteral("IsRunning"), ShellScene::reply({false}));
    answer(QStringLiteral("SystemRestore"), ShellScene::reply({0}));
    answer(QStringLiteral("UserDataRestore"), ShellScene::reply({0}));
    m_module->active();
    m_frame.takeCalls();
}

void TestClassicRestoreRoads::cleanupTestCase()
{
    // The dialog hand and the module go first, then the pages the frame still holds.
    m_hand.reset();
    m_module.reset();
    // The module's pages that the frame showed are the test's to free.
    for (const QPointer<QWidget> &page : std::as_const(m_frame.stack))
        delete page.data();
}

void TestClassicRestoreRoads::setImmutable(bool immutable)
{
    const QString tool = QStringLiteral("corvel-immutable-ctl");
    // The fake tool is removed and added again, so that "-s" prints only the mode asked for.
    m_shell->devices.tools.remove(tool);
    m_shell->devices.tools.add(tool, QStringLiteral("-s"),
                               immutable ? "Immutable mode:true\n" : "Immutable mode:false\n");
}

void TestClassicRestoreRoads::answer(const QString &member, const QJsonObject &reply)
{
    // QVERIFY inside this void helper returns only from the helper; the calling test goes on.
    QVERIFY(m_shell->daemon.control().updateScript({{member, reply}}));
}

bool TestClassicRestoreRoads::chooseWay(int row)
{
    // Returns false when the top page is not the start page.
    auto *view = qobject_cast<QAbstractItemView *>(pageWidget(QStringLiteral("yraRestore_RestoreListView")));
    if (!view)
        return false;
    QWidget *card = view->indexWidget(view->model()->index(row, 0));
    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
    // Counted before Next is pressed, so the wait is for this press's own check.
    const qsizetype checks = m_polkit->control().calls(QStringLiteral("CheckAuthorization")).size();
    QTest::mouseClick(pageWidget(QStringLiteral("yraRestore_Next")), Qt::LeftButton);
    if (!waitUntil([&] { return m_polkit->control().calls(QStringLiteral("CheckAuthorization")).size() > checks; }))
        return false;
    // The answer crosses back from the worker thread.
    QTest::qWait(200);
    return true;
}

bool TestClassicRestoreRoads::openSystemRestorePage(const QStringList &records)
{
    answer(QStringLiteral("ListSystemBackup"), backupList(records));
    // Succeeds only when the grant led to the system restore page.
    return chooseWay(0) && m_frame.topPageName() == QLatin1String("SystemRestoreWidget");
}

bool TestClassicRestoreRoads::openDataRestorePage(const QStringList &records)
{
    answer(QStringLiteral("ListUserDataBackup"), backupList(records));
    // The data road may end on either of two pages, so only the grant is checked here.
    return chooseWay(1);
}

// Looks for the ID in any column, then clicks the radio button in column 0 of that row and the
// start button. Returns false when there is no table or no match.
bool TestClassicRestoreRoads::startRow(const QString &tableName, const QString &operateID, const QString &startName)
{
    auto *table = qobject_cast<QAbstractItemView *>(pageWidget(tableName));
    if (!table)
        return false;
    const QAbstractItemModel *model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            if (model->index(row, column).data().toString() != operateID)
                continue;
            auto *radio = qobject_cast<QRadioButton *>(table->indexWidget(model->index(row, 0)));
            QTest::mouseClick(radio, Qt::LeftButton);
            QTest::mouseClick(pageWidget(startName), Qt::LeftButton);
            return true;
        }
    }
    return false;
}

QJsonArray TestClassicRestoreRoads::lastArgs(const QString &member) const
{
    const QJsonArray calls = m_shell->daemon.control().calls(member);
    // Returns the "args" of the last recorded call, or an empty array when the member was never
    // called.
    return calls.isEmpty() ? QJsonArray() : calls.last().toObject().value(QStringLiteral("args")).toArray();
}

qsizetype TestClassicRestoreRoads::callCount(const QString &member) const
{
    return m_shell->daemon.control().calls(member).size();
}

// The report is sent as compact JSON text, the signal's only argument. Returns false when emitting
// fails or no report arrives within 5 s.
bool TestClassicRestoreRoads::emitReport(const QString &signal, const QJsonObject &report)
{
    const int before = m_reports;
    const QString text = QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Compact));
    if (!m_shell->daemon.control().emitSignal(signal, {text}))
        return false;
    return waitUntil([&] { return m_reports > before; });
}

// Searches only the top page and its descendants, so hidden pages lower in the stack never match.
QWidget *TestClassicRestoreRoads::pageWidget(const QString &accessibleName) const
{
    QWidget *page = m_frame.topPage();
    if (!page)
        return nullptr;
    if (page->accessibleName() == accessibleName)
        return page;
    const auto widgets = page->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget->accessibleName() == accessibleName)
            return widget;
    }
    return nullptr;
}

QString TestClassicRestoreRoads::labelText(const QString &accessibleName) const
{
    auto *label = qobject_cast<QLabel *>(pageWidget(accessibleName));
    // When the label is missing, the placeholder names it, so a failed QCOMPARE shows which label
    // it was.
    return label ? label->text() : QStringLiteral("<no label %1>").arg(accessibleName);
}

QStringList TestClassicRestoreRoads::tableColumn(const QString &tableName, int column) const
{
    QStringList texts;
    if (auto *table = qobject_cast<QAbstractItemView *>(pageWidget(tableName))) {
        for (int row = 0; row < table->model()->rowCount(); ++row)
            texts << table->model()->index(row, column).data().toString();
    }
    return texts;
}

int TestClassicRestoreRoads::progressValue() const
{
    auto *water = qobject_cast<Vekta::Widget::VWaterProgress *>(pageWidget(QStringLiteral("ProgressWidget_VWaterProgress")));
    // Returns -1 when the top page has no progress widget.
    return water ? water->value() : -1;
}

void TestClassicRestoreRoads::startPageOffersThreeWays()
{
    auto *view = qobject_cast<QAbstractItemView *>(pageWidget(QStringLiteral("yraRestore_RestoreListView")));
    QVERIFY(view);
    QStringList ways;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        ways << view->model()->index(row, 0).data(Qt::AccessibleTextRole).toString();
    // The cards are told apart by their accessible text, in list order.
    QCOMPARE(ways, (QStringList{"yra_SystemRestore", "yra_DataRestore", "yra_ResetToFactorySettings"}));
    // Next stays disabled until a card is chosen.
    QVERIFY(!pageWidget(QStringLiteral("yraRestore_Next"))->isEnabled());
}

void TestClassicRestoreRoads::systemListFollowsTheListingRules_data()
{
    QTest::addColumn<int>("operateType");
    QTest::addColumn<int>("recoveryType");
    QTest::addColumn<int>("submissionType");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("type");
    // The columns are operateType, recoveryType and SubmissionType of record {b}, followed by what
    // the table is expected to show for it.
    QTest::newRow("atomic update before an update") << 0 << 1 << 0 << true
                                                    << "Automatical backup before system updates" << "System backup";
    QTest::newRow("atomic update by hand keeps its note") << 0 << 1 << 1 << true << "remark of {b}" << "System backup";
    QTest::newRow("atomic update initial backup") << 0 << 1 << 2 << false << "" << "";
    QTest::newRow("immutable initial backup") << 23 << 5 << 2 << false << "" << "";
    QTest::newRow("immutable backup") << 23 << 5 << 1 << true << "remark of {b}" << "System backup";
    QTest::newRow("initial backup of another kind") << 0 << 0 << 2 << true << "remark of {b}" << "System backup";
    QTest::newRow("automatic backup") << 12 << 5 << 1 << true << "remark of {b}" << "Auto backup";
    QTest::newRow("clone image") << 10 << 5 << 1 << true << "remark of {b}" << "Unknown operation";
}

void TestClassicRestoreRoads::systemListFollowsTheListingRules()
{
    QFETCH(int, operateType);
    QFETCH(int, recoveryType);
    QFETCH(int, submissionType);
    QFETCH(bool, listed);
    QFETCH(QString, note);
    QFETCH(QString, type);
    // The newest first in the reply; the table lists the oldest first.
    QVERIFY(openSystemRestorePage({recordJson(QStringLiteral("{c}"), 3000, 23, 5, 1),
                                   recordJson(QStringLiteral("{b}"), 2000, operateType, recoveryType, submissionType),
                                   recordJson(QStringLiteral("{a}"), 1000, 23, 5, 1)}));
    const QString table = QStringLiteral("yraRestore_SystemRestoreTableView");
    // Column 6 holds the operate IDs and column 1 the row numbers. The numbers count only the rows
    // shown, so hiding {b} numbers {a} and {c} as 1 and 2.
    QCOMPARE(tableColumn(table, 6), listed ? QStringList({"{a}", "{b}", "{c}"}) : QStringList({"{a}", "{c}"}));
    QCOMPARE(tableColumn(table, 1), listed ? QStringList({"1", "2", "3"}) : QStringList({"1", "2"}));
    if (listed) {
        // For {b}, column 5 holds the note, column 4 the type, and column 3 the start time of 2000
        // seconds.
        QCOMPARE(tableColumn(table, 5).at(1), note);
        QCOMPARE(tableColumn(table, 4).at(1), type);
        QCOMPARE(tableColumn(table, 3).at(1), QStringLiteral("1970-01-01 00:33:20"));
    }
    // Restore stays disabled until a row is chosen.
    QVERIFY(!pageWidget(QStringLiteral("yraRestore_SystemRestoreRestore"))->isEnabled());
}

void TestClassicRestoreRoads::dataListShowsOnlyFinishedBackups_data()
{
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("no backup at all") << QList<int>{} << "DefaultDataRestoreWidget" << QStringList{};
    // Only status 1 is shown: the statuses 1, 2, 1, 0 keep {d0} and {d2}.
    QTest::newRow("finished and unfinished") << QList<int>{1, 2, 1, 0} << "UserDataRestoreWidget"
                                             << QStringList{"{d0}", "{d2}"};
    // With records present but none finished, the table page opens empty, not the page shown when
    // there are no records.
    QTest::newRow("none finished") << QList<int>{2, 0} << "UserDataRestoreWidget" << QStringList{};
}

void TestClassicRestoreRoads::dataListShowsOnlyFinishedBackups()
{
    QFETCH(QList<int>, statuses);
    QStringList records;
    for (int i = 0; i < statuses.size(); ++i)
        records << recordJson(QStringLiteral("{d%1}").arg(i), 1000 + i, 2, 0, -1, statuses.at(i));
    QVERIFY(openDataRestorePage(records));
    // The data list is asked for the current user's name.
    QCOMPARE(lastArgs(QStringLiteral("ListUserDataBackup")).first().toString(), Utils::getCurrentUserName());
    QTEST(m_frame.topPageName(), "page");
    if (m_frame.topPageName() == QLatin1String("UserDataRestoreWidget"))
        QTEST(tableColumn(QStringLiteral("yraDataRestore_TableView"), 5), "rows");
    // Both pages lead back to the start page.
    const QString back = m_frame.topPageName() == QLatin1String("UserDataRestoreWidget")
                             ? QStringLiteral("yraDataRestore_Cancel")
                             : QStringLiteral("yraDataRestore_Return");
    QTest::mouseClick(pageWidget(back), Qt::LeftButton);
    QCOMPARE(m_frame.topPageName(), QStringLiteral("yraRestore_RestoreWidget"));
}

void TestClassicRestoreRoads::versionChoosesTheRestorePage_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<bool>("supportV20");
    QTest::addColumn<bool>("encryptedOrLvm");
    QTest::addColumn<bool>("encryptedPartition");
    QTest::addColumn<QString>("notice");
    const QString classic;
    const QString unsupported = QStringLiteral("System restore is not supported in the current environment.");
    const QString decrypt = QStringLiteral("The system contains encrypted partition, please decrypt it before using "
                                           "the backup and restore function.");
    // Major 23 and 25 reach the classic page whatever the V20 support and partition flags say.
    QTest::newRow("23 classic") << 23 << false << true << true << classic;
    QTest::newRow("25 classic") << 25 << false << true << true << classic;
    QTest::newRow("24 V20 unsupported") << 24 << false << false << false << unsupported;
    QTest::newRow("22 V20 unsupported") << 22 << false << false << false << unsupported;
    QTest::newRow("unknown V20 unsupported") << -1 << false << false << false << unsupported;
    QTest::newRow("V20 on lvm") << 24 << true << true << false
                                << "System contains encrypted partition or lvm format partition, system restore is "
                                   "not supported.";
    QTest::newRow("V20 encrypted lvm") << 24 << true << true << true << decrypt;
    QTest::newRow("V20 encrypted") << 20 << true << false << true << decrypt;
}

void TestClassicRestoreRoads::versionChoosesTheRestorePage()
{
    QFETCH(int, major);
    QFETCH(bool, supportV20);
    QFETCH(bool, encryptedOrLvm);
    QFETCH(bool, encryptedPartition);
    QFETCH(QString, notice);
    m_module->setMajorVersion(major);
    m_module->setSupportV20BackupAndRestore(supportV20);
    m_module->setEncryptedOrLvm(encryptedOrLvm);
    m_module->setEncryptedPartition(encryptedPartition);
    answer(QStringLiteral("ListSystemBackup"), backupList({}));
    const qsizetype lists = callCount(QStringLiteral("ListSystemBackup"));
    const bool chosen = chooseWay(0);
    // The flags are put back before QVERIFY, so a failing row does not leave its settings for the
    // tests that follow.
    m_module->setSupportV20BackupAndRestore(true);
    m_module->setEncryptedOrLvm(false);
    m_module->setEncryptedPartition(false);
    QVERIFY(chosen);

    if (notice.isEmpty()) {
        QCOMPARE(m_frame.topPageName(), QStringLiteral("SystemRestoreWidget"));
        QCOMPARE(callCount(QStringLiteral("ListSystemBackup")), lists + 1);
        return;
    }
    // When a notice is shown, the backup list is never asked for.
    QCOMPARE(callCount(QStringLiteral("ListSystemBackup")), lists);
    QCOMPARE(m_frame.topPageName(), QStringLiteral("ResultWidget"));
    QCOMPARE(labelText(QStringLiteral("ResultWidget_resultText")), notice);
    QVERIFY(pageWidget(QStringLiteral("ResultWidget_resultIcon"))->isHidden());
    // The first recorded call is skipped; the calls after it must free Back, the module switch and
    // closing.
    QCOMPARE(m_frame.takeCalls().mid(1), (QStringList{"back 1", "switch 1", "close 1"}));
    QTest::mouseClick(pageWidget(QStringLiteral("ResultWidget_Button")), Qt::LeftButton);
    QCOMPARE(m_frame.topPageName(), QStringLiteral("yraRestore_RestoreWidget"));
}

void TestClassicRestoreRoads::refusedAuthorisationOpensNothing()
{
    using namespace PolkitSimScript;
    // Both actions are refused, and the full grant is put back before QVERIFY so that a failure
    // does not carry over.
    QVERIFY(m_polkit->control().updateScript(checks({forAction(ADMIN_AUTH_ACTION_ID, refused(true)),
                                                      forAction(COMMON_USER_AUTH_ACTION_ID, refused())})));
    const qsizetype lists = callCount(QStringLiteral("ListSystemBackup")) + callCount(QStringLiteral("ListUserDataBackup"));
    const bool system = chooseWay(0);
    const bool data = chooseWay(1);
    QVERIFY(m_polkit->control().updateScript(checks({forAction(ADMIN_AUTH_ACTION_ID, granted()),
                                                      forAction(COMMON_USER_AUTH_ACTION_ID, granted())})));
    QVERIFY(system && data);
    QCOMPARE(callCount(QStringLiteral("ListSystemBackup")) + callCount(QStringLiteral("ListUserDataBackup")), lists);
    QCOMPARE(m_frame.topPageName(), QStringLiteral("yraRestore_RestoreWidget"));
    // An empty record means no page was pushed and nothing was locked.
    QVERIFY(m_frame.takeCalls().isEmpty());
}

void TestClassicRestoreRoads::nextWhileTheGrantIsAwaitedAsksOnce()
{
    using namespace PolkitSimScript;
    // While the admin check waits for its answer, Next is pressed again and the data card is
    // chosen.
    QVERIFY(m_polkit->control().updateScript(checks({forAction(ADMIN_AUTH_ACTION_ID, granted(400)),
                                                      forAction(COMMON_USER_AUTH_ACTION_ID, granted())})));
    answer(QStringLiteral("ListSystemBackup"), backupList({recordJson(QStringLiteral("{s1}"), 1000, 0, 1, 1)}));
    auto *view = qobject_cast<QAbstractItemView *>(pageWidget(QStringLiteral("yraRestore_RestoreListView")));
    QWidget *next = pageWidget(QStringLiteral("yraRestore_Next"));
    const qsizetype asked = m_polkit->control().calls(QStringLiteral("CheckAuthorization")).size();
    QWidget *systemCard = view->indexWidget(view->model()->index(0, 0));
    QTest::mouseClick(systemCard, Qt::LeftButton, {}, systemCard->rect().center());
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    // Another way, while the first still waits for its grant.
    QWidget *dataCard = view->indexWidget(view->model()->index(1, 0));
    QTest::mouseClick(dataCard, Qt::LeftButton, {}, dataCard->rect().center());
    QTest::mouseClick(next, Qt::LeftButton);

    QVERIFY(waitUntil([&] { return m_frame.topPageName() == QLatin1String("SystemRestoreWidget"); }));
    // Leaves time for any extra press to show up as a second check or a second push.
    QTest::qWait(800);
    QVERIFY(m_polkit->control().updateScript(checks({forAction(ADMIN_AUTH_ACTION_ID, granted()),
                                                      forAction(COMMON_USER_AUTH_ACTION_ID, granted())})));
    // Exactly one authorisation check and one pushed page come from the three presses.
    QCOMPARE(m_polkit->control().calls(QStringLiteral("CheckAuthorization")).size(), asked + 1);
    QCOMPARE(m_frame.takeCalls().filter(QStringLiteral("push")), QStringList{"push SystemRestoreWidget"});
    // The first Back leads home.
    m_frame.goBack();
    QCOMPARE(m_frame.topPageName(), QStringLiteral("yraRestore_RestoreWidget"));
}

void TestClassicRestoreRoads::nextStartsTheCheckedWayWhereverTheArrowKeysMovedTheList()
{
    answer(QStringLiteral("ListSystemBackup"), backupList({recordJson(QStringLiteral("{s1}"), 1000, 0, 1, 1)}));
    auto *view = qobject_cast<QAbstractItemView *>(pageWidget(QStringLiteral("yraRestore_RestoreListView")));
    QVERIFY(view);
    QWidget *systemCard = view->indexWidget(view->model()->index(0, 0));
    QTest::mouseClick(systemCard, Qt::LeftButton, {}, systemCard->rect().center());
    // End moves the list's current index to the last card, but the system card stays checked.
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(view->currentIndex().row(), 2);

    QTest::mouseClick(pageWidget(QStringLiteral("yraRestore_Next")), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return m_frame.topPageName() == QLatin1String("SystemRestoreWidget"); }));
    QCOMPARE(m_frame.takeCalls().filter(QStringLiteral("push")), QStringList{"push SystemRestoreWidget"});
    // No dialog came up on this road.
    QVERIFY(m_hand->shown.isEmpty());
}

void TestClassicRestoreRoads::systemRestoreAsksToRebootAndReboots()
{
    m_hand->choose = [](VDialog *) { return Confirm; };
    QVERIFY(openSystemRestorePage({recordJson(QStringLiteral("{s1}"), 1000, 0, 1, 1),
                                   recordJson(QStringLiteral("{s2}"), 2000, 23, 5, 1)}));
    m_frame.takeCalls();
    const qsizetype reboots = callCount(QStringLiteral("Reboot"));
    QVERIFY(startRow(QStringLiteral("yraRestore_SystemRestoreTableView"), QStringLiteral("{s2}"),
                     QStringLiteral("yraRestore_SystemRestoreRestore")));

    QCOMPARE(m_hand->shown, (QStringList{SystemRestoreDialog, RebootDialog}));
    QCOMPARE(callCount(QStringLiteral("Reboot")), reboots + 1);
    // Argument 0 is an array: the user name, a newly made UUID as operate ID, and the chosen
    // record.
    const QJsonArray request = lastArgs(QStringLiteral("SystemRestore")).first().toArray();
    QCOMPARE(request.at(0).toString(), Utils::getCurrentUserName());
    QVERIFY(!QUuid::fromString(request.at(1).toString()).isNull());
    QCOMPARE(request.at(2).toArray().at(RecordOperateID).toString(), QStringLiteral("{s2}"));
    // Locked while the daemon is asked, free before the question.
    QCOMPARE(m_frame.takeCalls(), FrameLock + FrameUnlock);
    QCOMPARE(m_frame.topPageName(), QStringLiteral("SystemRestoreWidget"));
    QVERIFY(pageWidget(QStringLiteral("yraRestore_SystemRestoreCancel"))->isEnabled());
}

void TestClassicRestoreRoads::cancelledConfirmationSendsNothing()
{
    // Cancel on the confirmation: no request is sent and the frame gets no call.
    m_hand->choose = [](VDialog *) { return Cancel; };
    QVERIFY(openSystemRestorePage({recordJson(QStringLiteral("{s1}"), 1000, 23, 5, 1)}));
    m_frame.takeCalls();
    const qsizetype restores = callCount(QStringLiteral("SystemRestore"));
    QVERIFY(startRow(QStringLiteral("yraRestore_SystemRestoreTableView"), QStringLiteral("{s1}"),
                     QStringLiteral("yraRestore_SystemRestoreRestore")));
    QCOMPARE(m_hand->shown, QStringList{SystemRestoreDialog});
    QCOMPARE(callCount(QStringLiteral("SystemRestore")), restores);
    QVERIFY(m_frame.takeCalls().isEmpty());
    QTest::mouseClick(pageWidget(QStringLiteral("yraRestore_SystemRestoreCancel")), Qt::LeftButton);
    QCOMPARE(m_frame.topPageName(), QStringLiteral("yraRestore_RestoreWidget"));
}

void TestClassicRestoreRoads::chosenRecordSurvivesARefillDuringTheQuestion()
{
    QVERIFY(openSystemRestorePage({recordJson(QStringLiteral("{s1}"), 1000, 23, 5, 1)}));
    auto *page = qobject_cast<SystemRestoreWidget *>(m_frame.topPage());
    // While the confirmation is open, the table is refilled with another record; the request must
    // still carry {s1}.
    m_hand->choose = [page](VDialog *dialog) {
        if (dialog->accessibleName() == SystemRestoreDialog) {
            QList<BackupInfo> other{BackupInfo{}};
            other.first().operateID = QStringLiteral("{other}");
            page->setData(other);
        }
        return Confirm;
    };
    QVERIFY(startRow(QStringLiteral("yraRestore_SystemRestoreTableView"), QStringLiteral("{s1}"),
                     QStringLiteral("yraRestore_SystemRestoreRestore")));
    const QJsonArray record = lastArgs(QStringLiteral("SystemRestore")).first().toArray().at(2).toArray();
    QCOMPARE(record.at(RecordOperateID).toString(), QStringLiteral("{s1}"));
    // The sent record carries the running system's root UUID.
    QCOMPARE(record.at(RecordRootUUID).toString(), ShellScene::RootUuid);
}

void TestClassicRestoreRoads::refusedSystemRestoreEndsOnTheFailure()
{
    // Reply 7 refuses the restore: the result page follows and no reboot is asked.
    answer(QStringLiteral("SystemRestore"), ShellScene::reply({7}));
    m_hand->choose = [](VDialog *) { return Confirm; };
    QVERIFY(openSystemRestorePage({recordJson(QStringLiteral("{s1}"), 1000, 23, 5, 1)}));
    m_frame.takeCalls();
    const qsizetype reboots = callCount(QStringLiteral("Reboot"));
    QVERIFY(startRow(QStringLiteral("yraRestore_SystemRestoreTableView"), QStringLiteral("{s1}"),
                     QStringLiteral("yraRestore_SystemRestoreRestore")));
    QCOMPARE(m_hand->shown, QStringList{SystemRestoreDialog});
    QCOMPARE(callCount(QStringLiteral("Reboot")), reboots);
    QCOMPARE(m_frame.topPageName(), QStringLiteral("ResultWidget"));
    QCOMPARE(labelText(QStringLiteral("ResultWidget_resultText")), QStringLiteral("Sorry, restore failed!"));
    // No progress page waits for a restore that never started.
    const QStringList failureShown = FrameLock + FrameUnlock + QStringList{"push ResultWidget", "back 1", "switch 1"};
    QCOMPARE(m_frame.takeCalls(), failureShown);
}

void TestClassicRestoreRoads::failedSystemRestoreCallFreesThePage()
{
    // A failed call shows its message in the page's tip line, hides the spinner and enables
    // Restore again.
    answer(QStringLiteral("SystemRestore"), ShellScene::failure(QStringLiteral("gone")));
    m_hand->choose = [](VDialog *) { return Confirm; };
    QVERIFY(openSystemRestorePage({recordJson(QStringLiteral("{s1}"), 1000, 23, 5, 1)}));
    m_frame.takeCalls();
    QVERIFY(startRow(QStringLiteral("yraRestore_SystemRestoreTableView"), QStringLiteral("{s1}"),
                     QStringLiteral("yraRestore_SystemRestoreRestore")));
    QCOMPARE(m_hand->shown, QStringList{SystemRestoreDialog});
    QCOMPARE(m_frame.takeCalls(), FrameLock + FrameUnlock);
    QCOMPARE(labelText(QStringLiteral("yra_SystemRestoreWidget_Tips")), QStringLiteral("DBus error, please try again"));
    QVERIFY(pageWidget(QStringLiteral("yraRestore_SystemRestoreRestore"))->isEnabled());
    QVERIFY(pageWidget(QStringLiteral("yra_SystemRestoreWidget_VSpinner"))->isHidden());
}

void TestClassicRestoreRoads::immutableRestoreAsksToRebootOnceWhenProgressAndSuccessBothEnd()
{
    setImmutable(true);
    QString operateID;
    const qsizetype reboots = callCount(QStringLiteral("Reboot"));
    // The daemon's success comes while the question of the last progress is
    // still open.
    m_hand->choose = [&](VDialog *dialog) {
        if (dialog->accessibleName() == RebootDialog) {
            emitReport(QStringLiteral("Success"), {{"operateType", 24}, {"operateID", operateID}});
            return Confirm;
        }
        return Confirm;
    };
    QVERIFY(openSystemRestorePage({recordJson(QStringLiteral("{s1}"), 1000, 23, 5, 1)}));
    QVERIFY(startRow(QStringLiteral("yraRestore_SystemRestoreTableView"), QStringLiteral("{s1}"),
                     QStringLiteral("yraRestore_SystemRestoreRestore")));
    // operateID is read after the request is sent; the lambda reads it only later, when the reboot
    // question comes up.
    operateID = lastArgs(QStringLiteral("SystemRestore")).first().toArray().at(1).toString();
    QCOMPARE(m_frame.topPageName(), QStringLiteral("ProgressWidget"));
    QCOMPARE(m_hand->shown, QStringList{SystemRestoreDialog});

    QVERIFY(emitReport(QStringLiteral("ReportProgress"),
                       {{"operateType", 24}, {"operateID", operateID}, {"progress", 40}, {"remainSecond", 9}}));
    QCOMPARE(progressValue(), 40);
    QVERIFY(emitReport(QStringLiteral("ReportProgress"),
                       {{"operateType", 24}, {"operateID", operateID}, {"progress", 100}}));
    QCOMPARE(m_frame.topPageName(), QStringLiteral("ResultWidget"));
    QCOMPARE(labelText(QStringLiteral("ResultWidget_resultText")), QStringLiteral("Restore successful!"));
    // Progress 100 led to one reboot question, and the Success inside it did not add a second one.
    QCOMPARE(m_hand->shown, (QStringList{SystemRestoreDialog, RebootDialog}));
    QCOMPARE(callCount(QStringLiteral("Reboot")), reboots + 1);
    // A late success of the same restore asks nothing more.
    QVERIFY(emitReport(QStringLiteral("Success"), {{"operateType", 24}, {"operateID", operateID}}));
    QCOMPARE(m_hand->shown.size(), 2);
}

void TestClassicRestoreRoads::failedImmutableRestoreAsksNoQuestion()
{
    setImmutable(true);
    m_hand->choose = [](VDialog *) { return Confirm; };
    QVERIFY(openSystemRestorePage({recordJson(QStringLiteral("{s1}"), 1000, 23, 5, 1)}));
    QVERIFY(startRow(QStringLiteral("yraRestore_SystemRestoreTableView"), QStringLiteral("{s1}"),
                     QStringLiteral("yraRestore_SystemRestoreRestore")));
    const QString operateID = lastArgs(QStringLiteral("SystemRestore")).first().toArray().at(1).toString();
    // An error for another operate ID keeps the progress page in place.
    QVERIFY(emitReport(QStringLiteral("Error"), {{"operateType", 24}, {"operateID", "{someone else's}"}}));
    QCOMPARE(m_frame.topPageName(), QStringLiteral("ProgressWidget"));
    QVERIFY(emitReport(QStringLiteral("Error"), {{"operateType", 24}, {"operateID", operateID}}));
    QCOMPARE(m_frame.topPageName(), QStringLiteral("ResultWidget"));
    QCOMPARE(labelText(QStringLiteral("ResultWidget_resultText")), QStringLiteral("Sorry, restore failed!"));
    // A failed immutable restore asks no reboot question.
    QCOMPARE(m_hand->shown, QStringList{SystemRestoreDialog});
}

void TestClassicRestoreRoads::dataRestoreRunsWithTheRunningSystemsRootUuid()
{
    // The record's root UUID differs from the running system's, but the request carries the
    // running one.
    QVERIFY(openDataRestorePage({recordJson(QStringLiteral("{d1}"), 1000, 2, 0, -1, 1, QStringLiteral("uuid-other"))}));
    QCOMPARE(tableColumn(QStringLiteral("yraDataRestore_TableView"), 2), QStringList{"Data backup"});
    m_frame.takeCalls();
    QVERIFY(startRow(QStringLiteral("yraDataRestore_TableView"), QStringLiteral("{d1}"),
                     QStringLiteral("yraDataRestore_Restore")));
    const QJsonArray request = lastArgs(QStringLiteral("UserDataRestore")).first().toArray();
    QCOMPARE(request.at(0).toString(), Utils::getCurrentUserName());
    const QString operateID = request.at(1).toString();
    QVERIFY(!QUuid::fromString(operateID).isNull());
    const QJsonArray record = request.at(2).toArray();
    QCOMPARE(record.at(RecordOperateID).toString(), QStringLiteral("{d1}"));
    QCOMPARE(record.at(RecordUserName).toString(), QStringLiteral("demo"));
    QCOMPARE(record.at(RecordRootUUID).toString(), ShellScene::RootUuid);

    QCOMPARE(m_frame.topPageName(), QStringLiteral("ProgressWidget"));
    // The window is locked, the progress page is pushed, then it is locked again with Back and the
    // module switch off.
    const QStringList progressShown = FrameLock + QStringList{"push ProgressWidget"} + FrameLock
                                      + QStringList{"back 0", "switch 0"};
    QCOMPARE(m_frame.takeCalls(), progressShown);
    QVERIFY(emitReport(QStringLiteral("ReportProgress"),
                       {{"operateType", 3}, {"operateID", operateID}, {"progress", 60}, {"remainSecond", 5}}));
    QCOMPARE(progressValue(), 60);
    QVERIFY(emitReport(QStringLiteral("ReportProgress"),
                       {{"operateType", 3}, {"operateID", operateID}, {"progress", 100}}));
    QCOMPARE(m_frame.topPageName(), QStringLiteral("ResultWidget"));
    QCOMPARE(labelText(QStringLiteral("ResultWidget_resultText")), QStringLiteral("Restore successful!"));
    // On success the locks are released, the progress page is popped and the result page is
    // pushed.
    const QStringList resultShown = FrameUnlock + QStringList{"pop", "push ResultWidget", "back 1", "switch 1"};
    QCOMPARE(m_frame.takeCalls(), resultShown);
    QTest::mouseClick(pageWidget(QStringLiteral("ResultWidget_Button")), Qt::LeftButton);
    QCOMPARE(m_frame.topPageName(), QStringLiteral("yraRestore_RestoreWidget"));
    QCOMPARE(m_hand->shown, QStringList{});
}

void TestClassicRestoreRoads::dataRestoreConflictSendsNothing_data()
{
    QTest::addColumn<QJsonObject>("context");
    QTest::addColumn<QString>("tip");
    QTest::newRow("a task runs") << ShellScene::reply({0, QStringLiteral("{run}"), QStringLiteral("root"), 2, 40})
                                 << "Task conflict, user root's task Data backup has not been completed";
    // Whose task it is stays unknown: no conflict with empty names.
    QTest::newRow("the daemon does not say whose") << ShellScene::failure(QStringLiteral("no context"))
                                                   << "DBus error, please try again";
}

void TestClassicRestoreRoads::dataRestoreConflictSendsNothing()
{
    QFETCH(QJsonObject, context);
    QFETCH(QString, tip);
    // With a task already running, the start button sends no UserDataRestore and only shows the
    // tip.
    answer(QStringLiteral("IsRunning"), ShellScene::reply({true}));
    answer(QStringLiteral("GetContext"), context);
    QVERIFY(openDataRestorePage({recordJson(QStringLiteral("{d1}"), 1000, 2, 0, -1)}));
    m_frame.takeCalls();
    const qsizetype restores = callCount(QStringLiteral("UserDataRestore"));
    QVERIFY(startRow(QStringLiteral("yraDataRestore_TableView"), QStringLiteral("{d1}"),
                     QStringLiteral("yraDataRestore_Restore")));
    QCOMPARE(callCount(QStringLiteral("UserDataRestore")), restores);
    QCOMPARE(labelText(QStringLiteral("yraDataRestore_tipsLabel")), tip);
    QVERIFY(!pageWidget(QStringLiteral("yraDataRestore_tipsLabel"))->isHidden());
    QVERIFY(m_frame.takeCalls().isEmpty());
    // The next visit starts with a clean tips line.
    answer(QStringLiteral("IsRunning"), ShellScene::reply({false}));
    // Activating the module again hides the tip line before the next visit.
    m_module->active();
    QVERIFY(openDataRestorePage({recordJson(QStringLiteral("{d1}"), 1000, 2, 0, -1)}));
    QVERIFY(pageWidget(QStringLiteral("yraDataRestore_tipsLabel"))->isHidden());
}

void TestClassicRestoreRoads::dataRestoreFailures_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QJsonObject>("error");
    // Reply 4 refuses the restore.
    QTest::newRow("refused") << ShellScene::reply({4}) << QJsonObject();
    QTest::newRow("failed call") << ShellScene::failure(QStringLiteral("gone")) << QJsonObject();
    QTest::newRow("error report") << ShellScene::reply({0})
                                  << QJsonObject{{"operateType", 3}, {"errMsg", "path not exit"}};
    QTest::newRow("error report without a message") << ShellScene::reply({0}) << QJsonObject{{"operateType", 3}};
}

void TestClassicRestoreRoads::dataRestoreFailures()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QJsonObject, error);
    answer(QStringLiteral("UserDataRestore"), reply);
    QVERIFY(openDataRestorePage({recordJson(QStringLiteral("{d1}"), 1000, 2, 0, -1)}));
    QVERIFY(startRow(QStringLiteral("yraDataRestore_TableView"), QStringLiteral("{d1}"),
                     QStringLiteral("yraDataRestore_Restore")));
    if (!error.isEmpty()) {
        QCOMPARE(m_frame.topPageName(), QStringLiteral("ProgressWidget"));
        // An error for a foreign ID is ignored. The second insert replaces the ID with this
        // restore's own, argument 1 of the request.
        error.insert(QStringLiteral("operateID"), QStringLiteral("{someone else's}"));
        QVERIFY(emitReport(QStringLiteral("Error"), error));
        QCOMPARE(m_frame.topPageName(), QStringLiteral("ProgressWidget"));
        error.insert(QStringLiteral("operateID"), lastArgs(QStringLiteral("UserDataRestore")).first().toArray().at(1));
        QVERIFY(emitReport(QStringLiteral("Error"), error));
    }
    m_frame.takeCalls();
    QCOMPARE(m_frame.topPageName(), QStringLiteral("ResultWidget"));
    QCOMPARE(labelText(QStringLiteral("ResultWidget_resultText")), QStringLiteral("Sorry, restore failed!"));
    if (error.isEmpty()) {
        // The identifier is forgotten: a late report of it changes nothing.
        const QString operateID = lastArgs(QStringLiteral("UserDataRestore")).first().toArray().at(1).toString();
        QVERIFY(emitReport(QStringLiteral("ReportProgress"),
                           {{"operateType", 3}, {"operateID", operateID}, {"progress", 100}}));
        QVERIFY(m_frame.takeCalls().isEmpty());
    }
    QTest::mouseClick(pageWidget(QStringLiteral("ResultWidget_Button")), Qt::LeftButton);
    QCOMPARE(m_frame.topPageName(), QStringLiteral("yraRestore_RestoreWidget"));
}

void TestClassicRestoreRoads::dataRowChoiceLogsOnlyWhatItChose()
{
    QVERIFY(openDataRestorePage({recordJson(QStringLiteral("{d1}"), 1000, 2, 0, -1),
                                 recordJson(QStringLiteral("{d2}"), 2000, 2, 0, -1)}));
    auto *page = qobject_cast<UserDataRestoreWidget *>(m_frame.topPage());
    QVERIFY(page);
    auto *table = qobject_cast<QAbstractItemView *>(pageWidget(QStringLiteral("yraDataRestore_TableView")));
    QVERIFY(table);
    // Set up after the page opened, so it holds only the lines the presses below log.
    LogLines log;
    // The user presses the time of the newer backup: it is chosen and logged.
    const QModelIndex time = table->model()->index(1, 1);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(time).center());
    const QStringList chosen = log.take();
    QCOMPARE(chosen.size(), 1);
    QVERIFY2(chosen.first().startsWith(QLatin1String("debug: ")) && chosen.first().contains(QLatin1String("{d2}")),
             qPrintable(chosen.first()));

    // A press on something that is no row of the table chooses nothing and
    // logs only that.
    QStandardItemModel elsewhere(1, 1);
    page->onBackupFileChanged(elsewhere.index(0, 0));
    QCOMPARE(log.take(), QStringList{"critical: Select backup file failed, currItem is null"});
    QVERIFY(pageWidget(QStringLiteral("yraDataRestore_Restore"))->isEnabled());
    QTest::mouseClick(pageWidget(QStringLiteral("yraDataRestore_Cancel")), Qt::LeftButton);
}

void TestClassicRestoreRoads::reportTypesTakenFromAnyClient_data()
{
    QTest::addColumn<int>("operateType");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("result");
    // Types 1, 11 and 24 are taken from any client's ID. Types 3, 2, 23 and 13 from another ID are
    // ignored.
    QTest::newRow("system restore") << 1 << true << "Restore successful!";
    QTest::newRow("backup file parse") << 11 << true << "The backup file was parsed successfully";
    QTest::newRow("immutable system restore") << 24 << true << "Restore successful!";
    QTest::newRow("data restore") << 3 << false << "";
    QTest::newRow("data backup") << 2 << false << "";
    QTest::newRow("immutable system backup") << 23 << false << "";
    QTest::newRow("factory reset") << 13 << false << "";
}

void TestClassicRestoreRoads::reportTypesTakenFromAnyClient()
{
    QFETCH(int, operateType);
    QFETCH(bool, taken);
    // Every question is declined, so no dialog leads any further.
    m_hand->choose = [](VDialog *) { return Cancel; };
    // A data restore of this module puts up the progress page.
    QVERIFY(openDataRestorePage({recordJson(QStringLiteral("{d1}"), 1000, 2, 0, -1)}));
    QVERIFY(startRow(QStringLiteral("yraDataRestore_TableView"), QStringLiteral("{d1}"),
                     QStringLiteral("yraDataRestore_Restore")));
    QCOMPARE(m_frame.topPageName(), QStringLiteral("ProgressWidget"));
    const QString foreign = QUuid::createUuid().toString();

    QVERIFY(emitReport(QStringLiteral("ReportProgress"),
                       {{"operateType", operateType}, {"operateID", foreign}, {"progress", 30}}));
    // A report that is not taken leaves the progress at 0.
    QCOMPARE(progressValue(), taken ? 30 : 0);
    QVERIFY(emitReport(QStringLiteral("ReportProgress"),
                       {{"operateType", operateType}, {"operateID", foreign}, {"progress", 100}}));
    if (!taken) {
        QCOMPARE(m_frame.topPageName(), QStringLiteral("ProgressWidget"));
        QCOMPARE(m_hand->shown, QStringList{});
        // Errors and successes of others end nothing either.
        QVERIFY(emitReport(QStringLiteral("Error"), {{"operateType", operateType}, {"operateID", foreign}}));
        QVERIFY(emitReport(QStringLiteral("Success"), {{"operateType", operateType}, {"operateID", foreign}}));
        QCOMPARE(m_frame.topPageName(), QStringLiteral("ProgressWidget"));
        // The own restore's progress 100 still ends the wait after the ignored reports.
        const QString own = lastArgs(QStringLiteral("UserDataRestore")).first().toArray().at(1).toString();
        QVERIFY(emitReport(QStringLiteral("ReportProgress"), {{"operateType", 3}, {"operateID", own}, {"progress", 100}}));
        QCOMPARE(m_frame.topPageName(), QStringLiteral("ResultWidget"));
        return;
    }
    QCOMPARE(m_frame.topPageName(), QStringLiteral("ResultWidget"));
    QTEST(labelText(QStringLiteral("ResultWidget_resultText")), "result");
    // A finished restore of the machine waits for the reboot, whoever asked.
    const QStringList asked = operateType == 24 ? QStringList{RebootDialog} : QStringList{};
    QCOMPARE(m_hand->shown, asked);
    QTest::mouseClick(pageWidget(QStringLiteral("ResultWidget_Button")), Qt::LeftButton);
    // A parsed backup file is restored at the next boot: leaving asks once.
    QCOMPARE(m_hand->shown.count(RebootDialog), operateType == 1 ? 0 : 1);
    QCOMPARE(m_frame.topPageName(), QStringLiteral("yraRestore_RestoreWidget"));
}

VEKTA_TEST_MAIN(TestClassicRestoreRoads)

#include "tst_classicrestoreroads.moc"
