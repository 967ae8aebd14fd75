// The classic system backup as a user walks it: the backup module on a
// recording frame with its real pages, against the daemon and polkit
// simulators. One module, frame and pair of simulators serve every case;
// each case starts on the module's start page.

#include "backupmodule.h"
#include "comcorveldaemonyrarecoveryinterface.h"
#include "common.h"
#include "dbustypes.h"
#include "polkitactions.h"
#include "polkitsimscript.h"
#include "recordingframe.h"
#include "shellscene.h"
#include "utils.h"
#include "vektatestmain.h"
#include "vwaterprogress.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Sizes are in bytes; MiB is 1024 × 1024 and GiB is 1024 MiB, so partition(…, GiB, 512 * MiB)
// describes a half-used 1 GiB partition.
constexpr quint64 MiB = 1048576;
constexpr quint64 GiB = 1024 * MiB;

// The daemon method the module calls for its space check. The default answer, the cases' script
// overrides and the call counts all use this name, so it has to match the module's call exactly.
const QString SpaceCheck = QStringLiteral("CheckIncSystemBackupSpace");
// These texts are compared verbatim with what the pages show, so any change of wording in the
// module has to be made here too.
const QString InsufficientSpace = QStringLiteral("Insufficient disk space. Please clean up first.");
const QString BackupFailed = QStringLiteral("Sorry, backup failed!");
const QString NotSupported = QStringLiteral("System backup is not supported in the current environment.");
const QString Decrypt = QStringLiteral(
    "The system contains encrypted partition, please decrypt it before using the backup and restore function.");
const QString EncryptedOrLvm =
    QStringLiteral("System contains encrypted partition or lvm format partition, system backup is not supported.");
const QString DBusErrorText = QStringLiteral("DBus error, please try again");

// Signals and scripted replies carry a JSON object as one single-line UTF-8 string, which is the
// form the module parses.
QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Sizes go out as decimal strings and free is size minus used. For example, GiB and 512 MiB give
// free 536870912. Both are unsigned, so used must not exceed size.
QJsonObject partition(const QString &name, const QString &uuid, quint64 size, quint64 used)
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("uuid"), uuid},
            {QStringLiteral("fsType"), QStringLiteral("ext4")},
            {QStringLiteral("size"), QString::number(size)},
            {QStringLiteral("used"), QString::number(used)},
            {QStringLiteral("free"), QString::number(size - used)}};
}

// The payload of ReportCheckSpace. The first case shows the module acts only on operateType 6 with
// recoveryType 0 or 1. Reports with other types, or without recoveryType, are ignored.
QJsonObject spaceReport(int recoveryType, int operateType, int errCode)
{
    return {{QStringLiteral("recoveryType"), recoveryType},
            {QStringLiteral("operateType"), operateType},
            {QStringLiteral("errCode"), errCode}};
}

// The base payload of Error and Success; progressReport builds on it.
QJsonObject report(int operateType, const QString &operateID)
{
    return {{QStringLiteral("operateType"), operateType}, {QStringLiteral("operateID"), operateID}};
}

// The operateType is fixed at 0, a system backup. A case that needs another kind overwrites the
// key after the call.
QJsonObject progressReport(const QString &operateID, int progress, int remainSecond)
{
    QJsonObject object = report(0, operateID);
    object.insert(QStringLiteral("progress"), progress);
    object.insert(QStringLiteral("remainSecond"), remainSecond);
    return object;
}

// Polls every 5 ms, letting events run through qWait meanwhile. The condition is evaluated once
// more after the loop, so a condition that turned true just as time ran out still counts.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < timeoutMs)
        QTest::qWait(5);
    return condition();
}

} // namespace

/// Counts the daemon's signals as this process receives them.
class SignalCounter : public QObject
{
    Q_OBJECT

public:
    // One counter for all five connected signals. emitReport only compares it before and after its
    // own emission.
    int received = 0;

public Q_SLOTS:
    void count(const QString &payload)
    {
        Q_UNUSED(payload)
        ++received;
    }
};

// Each case drives the module as a user would, through its real pages and the recording frame. It
// then checks the frame calls, the daemon calls and the page texts.
class TestClassicSystemBackup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void backupRunsFromTheCardToTheResultPage();
    void versionAndV20FlagsChooseBetweenRefusalAndPage_data();
    void versionAndV20FlagsChooseBetweenRefusalAndPage();
    void runningTaskIsShownInRedAndNothingIsLockedOrSent();
    void spaceReportWithoutAPendingCheckStartsNothing();
    void anotherClientsErrorDuringTheBackup();
    void failedStartEnds_data();
    void failedStartEnds();
    void unknownBackupDeviceLeavesStartDisabledUntilOneIsChosen();
    void refusedAuthorisationKeepsTheStartPage();
    void nextWhileTheGrantIsAwaitedAsksOnce();
    void nextStartsTheCheckedWayWhereverTheArrowKeysMovedTheList();
    void deletedPageIsMadeAnewWithTheCurrentSyncType();
    void demoScenarioWalksTheRoadToItsResultPage();

private:
    // The control channel of the simulated daemon: its scripted answers, call log, emitted signals
    // and reset.
    SimControl &daemon() { return m_scene->daemon.control(); }
    /// The widget of the top page named @p name.
    template<typename T = QWidget>
    T *top(const QString &name) const;
    // Returns a placeholder naming the label when the label is absent. A failing QCOMPARE then
    // shows which label was missing instead of an empty string.
    QString topText(const QString &name) const;
    void click(QWidget *widget);
    /// The start page's card of @p row and Next; waits for the grant's answer
    /// to change the frame (false when it did not within @p timeoutMs).
    bool chooseCard(int row, int timeoutMs = 10000);
    // Emits @p signal from the simulated daemon with the compact payload. Returns only once this
    // process has received it, so the module has already handled it.
    bool emitReport(const QString &signal, const QJsonObject &payload);
    /// Opens the page, starts the backup and answers its space check; returns
    /// the request SystemBackup got, or an empty array.
    QJsonArray runToProgress();
    // The argument list of the latest recorded call to @p member, or an empty array when it was
    // never called.
    QJsonArray lastArgs(const QString &member);
    // Sets the module's V20 flags in a fixed order. Only the version check and the refusal cases
    // read them.
    void setV20Facts(bool support, bool deviceRelease, bool encryptedOrLvm, bool lvmOnCrypt, bool encrypted);

    // Owns the simulated daemon; its answers are set before the daemon starts.
    std::unique_ptr<ShellScene> m_scene;
    // The polkit simulator process; its script decides whether Next is granted and how long the
    // grant takes.
    std::unique_ptr<SimProcess> m_polkit;
    // The D-Bus proxy the module talks to the daemon through.
    std::unique_ptr<ComCorvelDaemonYrarecoveryInterface> m_proxy;
    // Records each call the module makes on the frame as text. takeCalls returns the list and
    // empties it, which is why cases take the calls before the step they check.
    RecordingFrame m_frame;
    // Declared after m_proxy and m_frame, so it is destroyed before them even without the explicit
    // reset in cleanupTestCase.
    std::unique_ptr<BackupModule> m_module;
    // Connected after the module's own receivers in initTestCase; emitReport relies on that order.
    SignalCounter m_signals;
};

// Runs once: the daemon and polkit simulators, the proxy, the frame and the module are shared by
// all cases.
void TestClassicSystemBackup::initTestCase()
{
    m_scene = std::make_unique<ShellScene>();
    // sda3 is 1 GiB with 512 MiB used. The first case expects this as the "512.0 MB/1.0 GB" label
    // and a half-full bar.
    m_scene->answer(QStringLiteral("GetPartition"),
                    ShellScene::reply({compact(partition(QStringLiteral("sda3"), ShellScene::BackupDeviceUuid, GiB,
                                                         512 * MiB))}));
    // The context of no running task: an empty ID and user, with type -1.
    m_scene->answer(QStringLiteral("GetContext"), ShellScene::reply({0, QString(), QString(), -1, 0}));
    // Both the space check and SystemBackup succeed with 0 by default; failedStartEnds replaces
    // them per row.
    m_scene->answer(SpaceCheck, ShellScene::reply({0}));
    m_scene->answer(QStringLiteral("SystemBackup"), ShellScene::reply({0}));
    QVERIFY(m_scene->startDaemon());

    // Registered under the polkit well-known name on the system bus. By default it grants the
    // admin action at once.
    m_polkit = std::make_unique<SimProcess>(QStringLiteral(YRA_POLKIT_SIM),
                                            QStringLiteral("org.freedesktop.PolicyKit1"));
    m_polkit->setScript({{QStringLiteral("methods"),
                          PolkitSimScript::checks({PolkitSimScript::forAction(
                              ADMIN_AUTH_ACTION_ID, PolkitSimScript::granted())})}});
    QVERIFY(m_polkit->start());

    // Registered before the proxy is made, so replies with custom D-Bus types can be unmarshalled.
    registerDBusMetaTypes();
    m_proxy = std::make_unique<ComCorvelDaemonYrarecoveryInterface>(
        QStringLiteral("com.corvel.yrarecovery"), QStringLiteral("/com/corvel/yrarecovery"),
        QDBusConnection::systemBus());
    // Request fields 4 and 5 of SystemBackup are compared with these two UUIDs.
    m_frame.setUUIDs(ShellScene::RootUuid, ShellScene::BackupDeviceUuid);
    m_module = std::make_unique<BackupModule>(&m_frame, m_proxy.get());
    m_module->initialize();
    // After the module's: its receivers get each signal first.
    for (const char *signal : {"Error", "ReportCheckSpace", "ReportProgress", "ReportSpace", "Success"}) {
        // All five signals share the daemon's path and interface, and each one carries a single
        // string, which matches the count(QString) slot.
        QVERIFY(QDBusConnection::systemBus().connect(QString(), QStringLiteral("/com/corvel/yrarecovery"),
                                                     QStringLiteral("com.corvel.daemon.yrarecovery"),
                                                     QString::fromLatin1(signal), &m_signals,
                                                     SLOT(count(QString))));
    }
}

// Both simulators are reset before each case. The cases count calls from zero, for example exactly
// one CheckAuthorization after one chooseCard.
void TestClassicSystemBackup::init()
{
    QVERIFY(daemon().reset());
    QVERIFY(m_polkit->control().reset());
    // The version, the sync type and the V20 flags are module state that some cases change; they
    // are restored here each time.
    m_module->setMajorVersion(25);
    m_module->setSystemSyncType(0);
    setV20Facts(true, false, false, false, false);
    // Drops the calls of the previous case, so the comparison below sees only what active() does.
    m_frame.takeCalls();
    // active() pops the whole stack and pushes the start page. Every case therefore starts on
    // backupWidget with the list and Next.
    m_module->active();
    QCOMPARE(m_frame.takeCalls(), (QStringList{"pop all", "push backupWidget"}));
}

// The module goes first, before the pages it may still refer to are deleted.
void TestClassicSystemBackup::cleanupTestCase()
{
    m_module.reset();
    // The pages the frame showed are top-level widgets of their own here.
    for (const QPointer<QWidget> &page : std::as_const(m_frame.stack))
        delete page.data();
}

// The top page itself is checked first and then its descendants; the first one named @p name wins.
// This returns null when there is no page, no match, or the top page is not a T.
template<typename T>
T *TestClassicSystemBackup::top(const QString &name) const
{
    QWidget *page = m_frame.topPage();
    if (!page)
        return nullptr;
    if (page->accessibleName() == name)
        return qobject_cast<T *>(page);
    const auto widgets = page->findChildren<T *>();
    for (T *widget : widgets) {
        if (widget->accessibleName() == name)
            return widget;
    }
    return nullptr;
}

QString TestClassicSystemBackup::topText(const QString &name) const
{
    auto *label = top<QLabel>(name);
    return label ? label->text() : QStringLiteral("<no label %1>").arg(name);
}

// A QVERIFY failing here returns only from this helper. The calling case goes on, with the failure
// already recorded.
void TestClassicSystemBackup::click(QWidget *widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Counts the CheckAuthorization calls and the frame calls before clicking. It then waits for one
// more check and for the frame to change. A refused grant therefore returns false, because the
// frame never moves. The polkit wait is always 10 s; @p timeoutMs bounds only the frame wait.
bool TestClassicSystemBackup::chooseCard(int row, int timeoutMs)
{
    auto *view = top<QAbstractItemView>(QStringLiteral("yraBackup_BackupListView"));
    if (!view)
        return false;
    const int checks = int(m_polkit->control().calls(QStringLiteral("CheckAuthorization")).size());
    const qsizetype frameCalls = m_frame.calls.size();
    click(view->indexWidget(view->model()->index(row, 0)));
    click(top(QStringLiteral("yraBackup_Next")));
    if (!m_polkit->control().waitForCall(QStringLiteral("CheckAuthorization"), 10000, checks + 1))
        return false;
    return waitFor([&] { return m_frame.calls.size() > frameCalls; }, timeoutMs);
}

// The counter rises only after the module's receivers have run. The zero wait then gives the event
// loop one more pass, so work the module posted from its handler runs before the caller checks.
bool TestClassicSystemBackup::emitReport(const QString &signal, const QJsonObject &payload)
{
    const int before = m_signals.received;
    if (!daemon().emitSignal(signal, {compact(payload)}))
        return false;
    if (!waitFor([&] { return m_signals.received > before; }))
        return false;
    QTest::qWait(0);
    return true;
}

// Each recorded call is an object with an "args" array. Callers of SystemBackup take its first
// element, the request array.
QJsonArray TestClassicSystemBackup::lastArgs(const QString &member)
{
    const QJsonArray calls = daemon().calls(member);
    return calls.isEmpty() ? QJsonArray() : calls.last().toObject().value(QStringLiteral("args")).toArray();
}

// Answers the module's check with recoveryType 0 and operateType 6, errCode 0. This returns empty
// when any step fails or the progress page is not on top.
QJsonArray TestClassicSystemBackup::runToProgress()
{
    if (!chooseCard(0))
        return {};
    click(top(QStringLiteral("yraBackup_SystemBackupBackUp")));
    if (!emitReport(QStringLiteral("ReportCheckSpace"), spaceReport(0, 6, 0)))
        return {};
    if (m_frame.topPageName() != QLatin1String("ProgressWidget"))
        return {};
    return lastArgs(QStringLiteral("SystemBackup")).first().toArray();
}

void TestClassicSystemBackup::setV20Facts(bool support, bool deviceRelease, bool encryptedOrLvm, bool lvmOnCrypt,
                                          bool encrypted)
{
    m_module->setSupportV20BackupAndRestore(support);
    m_module->setDeviceRelease(deviceRelease);
    m_module->setEncryptedOrLvm(encryptedOrLvm);
    m_module->setLvmOnCrypt(lvmOnCrypt);
    m_module->setEncryptedPartition(encrypted);
}

// Next is disabled until a card is checked.
void TestClassicSystemBackup::backupRunsFromTheCardToTheResultPage()
{
    QVERIFY(!top<QPushButton>(QStringLiteral("yraBackup_Next"))->isEnabled());
    QVERIFY(chooseCard(0));
    QCOMPARE(m_frame.takeCalls(), QStringList{"push SystemBackupWidget"});
    QCOMPARE(m_polkit->control().calls(QStringLiteral("CheckAuthorization")).size(), 1);

    // The backup device and its partition, asked anew on each visit.
    QCOMPARE(daemon().calls(QStringLiteral("GetRootUUID")).size(), 1);
    QCOMPARE(lastArgs(QStringLiteral("GetBackupDeviceUUID")), QJsonArray{ShellScene::RootUuid});
    QCOMPARE(lastArgs(QStringLiteral("GetPartition")), QJsonArray{ShellScene::BackupDeviceUuid});
    QCOMPARE(topText(QStringLiteral("yraBackup_PartitionTextLabel")), QStringLiteral("sda3"));
    QCOMPARE(topText(QStringLiteral("yraBackup_SystemBackupSize")), QStringLiteral("Size: 512.0 MB/1.0 GB"));
    // 512 MiB used of 1 GiB gives 50.
    QCOMPARE(m_frame.topPage()->findChild<QProgressBar *>()->value(), 50);
    QVERIFY(top(QStringLiteral("yraBackup_SystemBackupChange")));
    QVERIFY(top(QStringLiteral("yraBackup_SystemBackupBackUp"))->isEnabled());

    // The text goes into the line edit inside the page's text field; it becomes request field 6.
    QTest::keyClicks(top(QStringLiteral("yraBackup_SystemBackuptextEdit"))->findChild<QLineEdit *>(),
                     QStringLiteral("Before the update"));
    click(top(QStringLiteral("yraBackup_SystemBackupBackUp")));
    // Backup asks IsRunning once, locks the frame, and only then sends the space check.
    QCOMPARE(daemon().calls(QStringLiteral("IsRunning")).size(), 1);
    QCOMPARE(m_frame.takeCalls(), FrameLock);
    // The space check asks with the device only.
    const QJsonArray checks = daemon().calls(SpaceCheck);
    QCOMPARE(checks.size(), 1);
    QCOMPARE(checks.first().toObject().value(QStringLiteral("signature")).toString(), QStringLiteral("s"));
    QCOMPARE(lastArgs(SpaceCheck), QJsonArray{ShellScene::BackupDeviceUuid});

    // Only the incremental check of the classic system backup counts.
    QVERIFY(emitReport(QStringLiteral("ReportCheckSpace"), spaceReport(5, 6, 0)));
    QVERIFY(emitReport(QStringLiteral("ReportCheckSpace"), {{QStringLiteral("operateType"), 6}}));
    QVERIFY(emitReport(QStringLiteral("ReportCheckSpace"), spaceReport(0, 5, 0)));
    QVERIFY(daemon().calls(QStringLiteral("SystemBackup")).isEmpty());
    QVERIFY(m_frame.calls.isEmpty());
    QVERIFY(emitReport(QStringLiteral("ReportCheckSpace"), spaceReport(1, 6, 0)));

    const QJsonArray request = lastArgs(QStringLiteral("SystemBackup")).first().toArray();
    // Seven fields in order: the braced operation ID, the user name, -1, the OS version, the root
    // UUID, the backup device UUID and the remark.
    QCOMPARE(request.size(), 7);
    const QString operateID = request.at(0).toString();
    QVERIFY(operateID.startsWith(QLatin1Char('{')) && operateID.endsWith(QLatin1Char('}')));
    QCOMPARE(request.at(1).toString(), Utils::getCurrentUserName());
    QCOMPARE(request.at(2).toInt(), -1);
    QCOMPARE(request.at(3).toString(), Utils::getOSVersion());
    QCOMPARE(request.at(4).toString(), ShellScene::RootUuid);
    QCOMPARE(request.at(5).toString(), ShellScene::BackupDeviceUuid);
    QCOMPARE(request.at(6).toString(), QStringLiteral("Before the update"));
    // The progress page is pushed, the frame is locked again, and the frame moves back and
    // switches to 0.
    QCOMPARE(m_frame.takeCalls(), (QStringList{"push ProgressWidget"} + FrameLock + QStringList{"back 0", "switch 0"}));

    auto *water = top<Vekta::Widget::VWaterProgress>(QStringLiteral("ProgressWidget_VWaterProgress"));
    QVERIFY(water);
    QCOMPARE(water->value(), 0);
    // 3725 s is 1 h 2 min 5 s, shown as 01:02:05.
    QVERIFY(emitReport(QStringLiteral("ReportProgress"), progressReport(operateID, 40, 3725)));
    QCOMPARE(water->value(), 40);
    QCOMPARE(topText(QStringLiteral("ProgressWidget_remainTime")), QStringLiteral("01:02:05"));
    // Another operation's progress, or another kind's, moves nothing.
    QVERIFY(emitReport(QStringLiteral("ReportProgress"), progressReport(QStringLiteral("{other}"), 70, 1)));
    QJsonObject dataProgress = progressReport(operateID, 80, 1);
    dataProgress.insert(QStringLiteral("operateType"), 2);
    QVERIFY(emitReport(QStringLiteral("ReportProgress"), dataProgress));
    // A system backup ends by its progress, not by a Success of type 0.
    QVERIFY(emitReport(QStringLiteral("Success"), report(0, operateID)));
    QCOMPARE(water->value(), 40);
    QVERIFY(m_frame.calls.isEmpty());

    // Only progress 100 of its own operation ends the backup. That unlocks the frame, pops the
    // progress page and pushes the result.
    QVERIFY(emitReport(QStringLiteral("ReportProgress"), progressReport(operateID, 100, 0)));
    QCOMPARE(m_frame.topPageName(), QStringLiteral("ResultWidget"));
    QCOMPARE(topText(QStringLiteral("ResultWidget_resultText")), QStringLiteral("Backup successful!"));
    QCOMPARE(m_frame.takeCalls(), (FrameUnlock + QStringList{"pop", "push ResultWidget", "back 1", "switch 1"}));

    // The result button sends the frame home, which leaves the start page on top.
    click(top(QStringLiteral("ResultWidget_Button")));
    QCOMPARE(m_frame.takeCalls(), QStringList{"home"});
    QCOMPARE(m_frame.topPageName(), QStringLiteral("backupWidget"));
}

// Versions 23 and 25 open the page whatever the flags. For 22, 24 and -1 the flags decide. Missing
// support or the device edition refuses first, even over encryption. Then lvm gives
// EncryptedOrLvm, an encrypted partition gives Decrypt, and no flag at all takes the V20 way.
void TestClassicSystemBackup::versionAndV20FlagsChooseBetweenRefusalAndPage_data()
{
    QTest::addColumn<int>("majorVersion");
    QTest::addColumn<bool>("support");
    QTest::addColumn<bool>("deviceRelease");
    QTest::addColumn<bool>("encryptedOrLvm");
    QTest::addColumn<bool>("lvmOnCrypt");
    QTest::addColumn<bool>("encrypted");
    /// The refusal text, "page" for the system backup page, "" for the V20 way.
    QTest::addColumn<QString>("expected");

    const QString page = QStringLiteral("page");
    QTest::newRow("23 whatever the flags") << 23 << false << true << true << true << true << page;
    QTest::newRow("25 whatever the flags") << 25 << false << true << true << true << true << page;
    QTest::newRow("22 without V20 support") << 22 << false << false << false << false << false << NotSupported;
    QTest::newRow("24 on the device edition") << 24 << true << true << false << false << false << NotSupported;
    QTest::newRow("-1 unsupported beats encrypted") << -1 << false << false << true << true << true << NotSupported;
    QTest::newRow("22 lvm") << 22 << true << false << true << false << false << EncryptedOrLvm;
    QTest::newRow("24 lvm on an encrypted partition") << 24 << true << false << false << true << true << Decrypt;
    QTest::newRow("-1 encrypted partition alone") << -1 << true << false << false << false << true << Decrypt;
    QTest::newRow("24 plain") << 24 << true << false << false << false << false << QString();
}

void TestClassicSystemBackup::versionAndV20FlagsChooseBetweenRefusalAndPage()
{
    QFETCH(int, majorVersion);
    QFETCH(bool, support);
    QFETCH(bool, deviceRelease);
    QFETCH(bool, encryptedOrLvm);
    QFETCH(bool, lvmOnCrypt);
    QFETCH(bool, encrypted);
    QFETCH(QString, expected);

    m_module->setMajorVersion(majorVersion);
    setV20Facts(support, deviceRelease, encryptedOrLvm, lvmOnCrypt, encrypted);
    // The V20 way's own page may make no frame call at all.
    chooseCard(0, expected.isEmpty() ? 2000 : 10000);

    if (expected == QLatin1String("page")) {
        QCOMPARE(m_frame.takeCalls(), QStringList{"push SystemBackupWidget"});
        QCOMPARE(daemon().calls(QStringLiteral("GetBackupDeviceUUID")).size(), 1);
        return;
    }
    // Neither a refusal nor the V20 way asks for the backup device.
    QVERIFY(daemon().calls(QStringLiteral("GetBackupDeviceUUID")).isEmpty());
    if (expected.isEmpty()) {
        QVERIFY(m_frame.topPageName() != QLatin1String("SystemBackupWidget"));
        QVERIFY(m_frame.topPageName() != QLatin1String("ResultWidget"));
        return;
    }
    // A refusal pushes a result page with no icon, which closes 1 as well.
    QCOMPARE(m_frame.takeCalls(), (QStringList{"push ResultWidget", "back 1", "switch 1", "close 1"}));
    QCOMPARE(topText(QStringLiteral("ResultWidget_resultText")), expected);
    QVERIFY(top(QStringLiteral("ResultWidget_resultIcon"))->isHidden());
    click(top(QStringLiteral("ResultWidget_Button")));
    QCOMPARE(m_frame.topPageName(), QStringLiteral("backupWidget"));
}

// The daemon reports a running task of type 2 started by bob, under ID {theirs}.
void TestClassicSystemBackup::runningTaskIsShownInRedAndNothingIsLockedOrSent()
{
    QVERIFY(daemon().updateScript({{QStringLiteral("IsRunning"), ShellScene::reply({true})},
                                   {QStringLiteral("GetContext"),
                                    ShellScene::reply({0, QStringLiteral("{theirs}"), QStringLiteral("bob"), 2, 35})}}));
    QVERIFY(chooseCard(0));
    m_frame.takeCalls();
    click(top(QStringLiteral("yraBackup_SystemBackupBackUp")));

    // The tips name the other user and that task's type text.
    QCOMPARE(topText(QStringLiteral("yraBackup_SystemBackupTips")),
             QStringLiteral("Task conflict, user bob's task %1 has not been completed")
                 .arg(Common::getOperateTypeText(2)));
    QCOMPARE(top(QStringLiteral("yraBackup_SystemBackupTips"))->styleSheet(), QStringLiteral("QLabel {color: #FF5736;}"));
    // With a task running, the frame is not locked and neither the check nor the backup is sent.
    QVERIFY(m_frame.calls.isEmpty());
    QVERIFY(daemon().calls(SpaceCheck).isEmpty());
    QVERIFY(daemon().calls(QStringLiteral("SystemBackup")).isEmpty());

    // The next visit clears the message.
    click(top(QStringLiteral("yraBackup_SystemBackupCancel")));
    QCOMPARE(m_frame.topPageName(), QStringLiteral("backupWidget"));
    QVERIFY(chooseCard(0));
    QCOMPARE(topText(QStringLiteral("yraBackup_SystemBackupTips")), QString());
}

// The page is open, but Backup was not clicked, so no check is pending.
void TestClassicSystemBackup::spaceReportWithoutAPendingCheckStartsNothing()
{
    // The window's destination chooser has the daemon check the chosen
    // device too; such a report is not this module's.
    QVERIFY(chooseCard(0));
    m_frame.takeCalls();
    QVERIFY(emitReport(QStringLiteral("ReportCheckSpace"), spaceReport(0, 6, 0)));
    QVERIFY(daemon().calls(QStringLiteral("SystemBackup")).isEmpty());
    QVERIFY(m_frame.calls.isEmpty());
    QCOMPARE(m_frame.topPageName(), QStringLiteral("SystemBackupWidget"));
    click(top(QStringLiteral("yraBackup_SystemBackupCancel")));

    // Nor is a second report after the module's own check was answered.
    const QJsonArray request = runToProgress();
    QVERIFY(!request.isEmpty());
    QVERIFY(emitReport(QStringLiteral("ReportCheckSpace"), spaceReport(0, 6, 0)));
    QCOMPARE(daemon().calls(QStringLiteral("SystemBackup")).size(), 1);
    // The final progress ends the backup as in the first case.
    QVERIFY(emitReport(QStringLiteral("ReportProgress"), progressReport(request.at(0).toString(), 100, 0)));
}

void TestClassicSystemBackup::anotherClientsErrorDuringTheBackup()
{
    const QJsonArray request = runToProgress();
    QVERIFY(!request.isEmpty());
    const QString operateID = request.at(0).toString();
    m_frame.takeCalls();

    // Errors of other kinds, and of another client's data backup, leave the
    // backup running and its reports the module's.
    QVERIFY(emitReport(QStringLiteral("Error"), report(3, QStringLiteral("{theirs}"))));
    QVERIFY(emitReport(QStringLiteral("Error"), report(2, QStringLiteral("{theirs}"))));
    QVERIFY(emitReport(QStringLiteral("Error"), report(8, QStringLiteral("{theirs}"))));
    QVERIFY(emitReport(QStringLiteral("Error"), QJsonObject{{QStringLiteral("errMsg"), QStringLiteral("no type")}}));
    QVERIFY(m_frame.calls.isEmpty());
    QVERIFY(emitReport(QStringLiteral("ReportProgress"), progressReport(operateID, 60, 10)));
    QCOMPARE(top<Vekta::Widget::VWaterProgress>(QStringLiteral("ProgressWidget_VWaterProgress"))->value(), 60);

    // An error of a system backup is taken from any client.
    QJsonObject failure = report(0, QStringLiteral("{theirs}"));
    failure.insert(QStringLiteral("errMsg"), QStringLiteral("disk gone"));
    QVERIFY(emitReport(QStringLiteral("Error"), failure));
    QCOMPARE(m_frame.topPageName(), QStringLiteral("ResultWidget"));
    QCOMPARE(topText(QStringLiteral("ResultWidget_resultText")), BackupFailed);
    QCOMPARE(m_frame.takeCalls(), (FrameUnlock + QStringList{"pop", "push ResultWidget", "back 1", "switch 1"}));
}

// A D-Bus failure of the check, or a failed or unanswered SystemBackup, unlocks the frame and
// pushes a failure result without a pop. A check refused with 2 or 13, or a report with errCode 2,
// only unlocks and shows tips on the page.
void TestClassicSystemBackup::failedStartEnds_data()
{
    QTest::addColumn<QJsonObject>("checkAnswer");
    QTest::addColumn<int>("reportErrCode"); // -1: no report
    QTest::addColumn<QJsonObject>("backupAnswer");
    QTest::addColumn<QString>("tips");      // on the system backup page, when it stays on top
    QTest::addColumn<QStringList>("calls"); // after the lock

    const QJsonObject ok = ShellScene::reply({0});
    const QJsonObject dbusFailure = ShellScene::failure(QStringLiteral("gone"));
    // No "pop" here, unlike the success path: the system backup page stays beneath the result.
    const QStringList resultPage = FrameUnlock + QStringList{"push ResultWidget", "back 1", "switch 1"};
    QTest::newRow("space check unanswered") << dbusFailure << -1 << ok << QString() << resultPage;
    QTest::newRow("space check refused for space")
        << ShellScene::reply({2}) << -1 << ok << InsufficientSpace << FrameUnlock;
    QTest::newRow("space check refused") << ShellScene::reply({13}) << -1 << ok << BackupFailed << FrameUnlock;
    QTest::newRow("insufficient space reported") << ok << 2 << ok << InsufficientSpace << FrameUnlock;
    QTest::newRow("backup refused") << ok << 0 << ShellScene::reply({1}) << QString() << resultPage;
    QTest::newRow("backup unanswered") << ok << 0 << dbusFailure << QString() << resultPage;
}

void TestClassicSystemBackup::failedStartEnds()
{
    QFETCH(QJsonObject, checkAnswer);
    QFETCH(int, reportErrCode);
    QFETCH(QJsonObject, backupAnswer);
    QFETCH(QString, tips);
    QFETCH(QStringList, calls);

    // Both answers are replaced for this row only; the rest of the script keeps its defaults.
    QVERIFY(daemon().updateScript({{SpaceCheck, checkAnswer}, {QStringLiteral("SystemBackup"), backupAnswer}}));
    QVERIFY(chooseCard(0));
    m_frame.takeCalls();
    click(top(QStringLiteral("yraBackup_SystemBackupBackUp")));
    // Rows with -1 end at the check's reply and need no report.
    if (reportErrCode >= 0)
        QVERIFY(emitReport(QStringLiteral("ReportCheckSpace"), spaceReport(0, 6, reportErrCode)));
    QCOMPARE(m_frame.takeCalls(), (FrameLock + calls));

    if (tips.isEmpty()) {
        // Nothing is popped: the system backup page stays beneath the result.
        QCOMPARE(topText(QStringLiteral("ResultWidget_resultText")), BackupFailed);
        // Start page, system backup page, result page.
        QCOMPARE(m_frame.stack.size(), 3);
        QCOMPARE(m_frame.stack.at(1)->accessibleName(), QStringLiteral("SystemBackupWidget"));
        return;
    }
    QCOMPARE(m_frame.topPageName(), QStringLiteral("SystemBackupWidget"));
    QCOMPARE(topText(QStringLiteral("yraBackup_SystemBackupTips")), tips);
    // Nothing waits any more: a late report starts nothing.
    QVERIFY(emitReport(QStringLiteral("ReportCheckSpace"), spaceReport(0, 6, 0)));
    QVERIFY(daemon().calls(QStringLiteral("SystemBackup")).isEmpty());
    QVERIFY(m_frame.calls.isEmpty());
}

void TestClassicSystemBackup::unknownBackupDeviceLeavesStartDisabledUntilOneIsChosen()
{
    // A first visit shows the device; a second one that cannot learn it
    // must not show it again.
    QVERIFY(chooseCard(0));
    QVERIFY(top(QStringLiteral("yraBackup_SystemBackupBackUp"))->isEnabled());
    click(top(QStringLiteral("yraBackup_SystemBackupCancel")));
    // From here on GetBackupDeviceUUID fails, so this visit cannot learn the device.
    QVERIFY(daemon().updateScript(
        {{QStringLiteral("GetBackupDeviceUUID"), ShellScene::failure(QStringLiteral("no device"))}}));
    m_frame.takeCalls();
    QVERIFY(chooseCard(0));
    QCOMPARE(m_frame.topPageName(), QStringLiteral("SystemBackupWidget"));
    // Without a device, Backup stays disabled and the partition label is hidden. The chooser is
    // shown and the tips show the D-Bus error.
    QVERIFY(!top(QStringLiteral("yraBackup_SystemBackupBackUp"))->isEnabled());
    QVERIFY(top(QStringLiteral("yraBackup_PartitionTextLabel"))->isHidden());
    QVERIFY(top(QStringLiteral("yraBackup_SelectBackupDirectory")));
    QCOMPARE(topText(QStringLiteral("yraBackup_SystemBackupTips")), DBusErrorText);
    // Still the one call of the first visit: GetPartition is not asked without a device.
    QCOMPARE(daemon().calls(QStringLiteral("GetPartition")).size(), 1);

    // The window's chooser gives the destination.
    click(top(QStringLiteral("yraBackup_SelectBackupDirectory")));
    // The chooser asks the frame for its setting dialog; the test then plays the window's part.
    QCOMPARE(m_frame.calls.last(), QStringLiteral("setting dialog"));
    // The chosen partition enables Backup and sets the label; its UUID becomes the space check's
    // argument.
    m_module->setDestPartition(partition(QStringLiteral("sdb1"), QStringLiteral("uuid-chosen"), 4 * GiB, GiB));
    QCOMPARE(topText(QStringLiteral("yraBackup_PartitionTextLabel")), QStringLiteral("sdb1"));
    QVERIFY(top(QStringLiteral("yraBackup_SystemBackupBackUp"))->isEnabled());
    click(top(QStringLiteral("yraBackup_SystemBackupBackUp")));
    QCOMPARE(lastArgs(SpaceCheck), QJsonArray{QStringLiteral("uuid-chosen")});
    // The insufficient-space answer closes the pending check without a backup.
    QVERIFY(emitReport(QStringLiteral("ReportCheckSpace"), spaceReport(0, 6, 2)));
}

void TestClassicSystemBackup::refusedAuthorisationKeepsTheStartPage()
{
    // Polkit now refuses the admin action.
    QVERIFY(m_polkit->control().updateScript(PolkitSimScript::checks(
        {PolkitSimScript::forAction(ADMIN_AUTH_ACTION_ID, PolkitSimScript::refused())})));
    // Refused, so the frame never changes and chooseCard times out after 1 s.
    QVERIFY(!chooseCard(0, 1000));
    QCOMPARE(m_polkit->control().calls(QStringLiteral("CheckAuthorization")).size(), 1);
    QVERIFY(m_frame.calls.isEmpty());
    QCOMPARE(m_frame.topPageName(), QStringLiteral("backupWidget"));
    // Nothing reaches the daemon before authorisation.
    QVERIFY(daemon().calls().isEmpty());
}

void TestClassicSystemBackup::nextWhileTheGrantIsAwaitedAsksOnce()
{
    // The grant now arrives after a 400 ms delay, which leaves time for a second Next while the
    // first is awaited.
    QVERIFY(m_polkit->control().updateScript(PolkitSimScript::checks(
        {PolkitSimScript::forAction(ADMIN_AUTH_ACTION_ID, PolkitSimScript::granted(400))})));
    auto *view = top<QAbstractItemView>(QStringLiteral("yraBackup_BackupListView"));
    QWidget *next = top(QStringLiteral("yraBackup_Next"));
    click(view->indexWidget(view->model()->index(0, 0)));
    click(next);
    click(next);
    QVERIFY(waitFor([&] { return m_frame.topPageName() == QLatin1String("SystemBackupWidget"); }));
    // Long enough for a second grant, had one been asked, to arrive and push the page again.
    QTest::qWait(800);
    // Polkit answers at once again.
    QVERIFY(m_polkit->control().updateScript(PolkitSimScript::checks(
        {PolkitSimScript::forAction(ADMIN_AUTH_ACTION_ID, PolkitSimScript::granted())})));
    QCOMPARE(m_polkit->control().calls(QStringLiteral("CheckAuthorization")).size(), 1);
    QCOMPARE(m_frame.takeCalls(), QStringList{"push SystemBackupWidget"});
}

void TestClassicSystemBackup::nextStartsTheCheckedWayWhereverTheArrowKeysMovedTheList()
{
    auto *view = top<QAbstractItemView>(QStringLiteral("yraBackup_BackupListView"));
    QVERIFY(view);
    click(view->indexWidget(view->model()->index(0, 0)));
    // End moves the current index to row 1, the last of the two cards, while row 0 stays checked.
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(view->currentIndex().row(), 1);

    // Next follows the checked card, not the current index, so the system backup page opens.
    click(top(QStringLiteral("yraBackup_Next")));
    QVERIFY(waitFor([&] { return m_frame.topPageName() == QLatin1String("SystemBackupWidget"); }));
    QCOMPARE(m_frame.takeCalls(), QStringList{"push SystemBackupWidget"});
}

void TestClassicSystemBackup::deletedPageIsMadeAnewWithTheCurrentSyncType()
{
    QVERIFY(chooseCard(0));
    QPointer<QWidget> page = m_frame.topPage();
    // QTRY_VERIFY polls, so a deferred deletion of the page is also waited for.
    m_frame.popAndDeletePage();
    QTRY_VERIFY(page.isNull());

    // Atomic updates at the page's making lock the location for its life.
    m_module->setSystemSyncType(5);
    // Setting tips with no page must be accepted, and it leaves no trace on the page made next.
    m_module->setSystemBackupTips(QStringLiteral("no page, no tips"));
    m_frame.takeCalls();
    QVERIFY(chooseCard(0));
    QCOMPARE(m_frame.topPageName(), QStringLiteral("SystemBackupWidget"));
    auto *location = top<QPushButton>(QStringLiteral("yraBackup_SystemBackupChange"));
    QVERIFY(location);
    // Sync type 5 disables the location change and shows the atomic-update note.
    QVERIFY(!location->isEnabled());
    QCOMPARE(topText(QStringLiteral("yraBackup_SystemBackupOStreeTips")),
             QStringLiteral("The system uses atomic updates and you cannot change the backup location for system "
                            "backup."));
    m_module->setSystemBackupTips(QStringLiteral("From the window"));
    QCOMPARE(topText(QStringLiteral("yraBackup_SystemBackupTips")), QStringLiteral("From the window"));

    click(top(QStringLiteral("yraBackup_SystemBackupCancel")));
    // Going back to type 0 does not reopen the location: the page made under type 5 is kept and
    // shown again.
    m_module->setSystemSyncType(0);
    QVERIFY(chooseCard(0));
    QVERIFY(!top(QStringLiteral("yraBackup_SystemBackupChange"))->isEnabled());
}

void TestClassicSystemBackup::demoScenarioWalksTheRoadToItsResultPage()
{
    // The scenario file replaces the whole daemon script. Its own signals carry the backup through
    // progress to the result, with no emitReport.
    QFile file(QStringLiteral(YRA_CLASSIC_DEMO_SCENARIO));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject scenario = QJsonDocument::fromJson(file.readAll()).object();
    QVERIFY(!scenario.isEmpty());
    QVERIFY(daemon().setScript(scenario));

    QVERIFY(chooseCard(0));
    QCOMPARE(topText(QStringLiteral("yraBackup_PartitionTextLabel")), QStringLiteral("sda3"));
    click(top(QStringLiteral("yraBackup_SystemBackupBackUp")));
    QVERIFY(waitFor([this] { return m_frame.topPageName() == QLatin1String("ProgressWidget"); }));
    // The result page may come well after the progress page, so its wait is 20 s.
    QVERIFY(waitFor([this] { return m_frame.topPageName() == QLatin1String("ResultWidget"); }, 20000));
    QCOMPARE(topText(QStringLiteral("ResultWidget_resultText")), QStringLiteral("Backup successful!"));
}

VEKTA_TEST_MAIN(TestClassicSystemBackup)
#include "tst_classicsystembackup.moc"
