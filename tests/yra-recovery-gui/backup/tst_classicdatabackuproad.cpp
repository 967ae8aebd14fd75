// The classic data backup as a user walks it: the backup module on a frame
// with its real pages, against the daemon, polkit and security-service
// simulators: the card and the ordinary user's grant, the paths and the
// destination, the daemon's size check and its reports, the backup with its
// progress and result, and the ways it is refused.

#include "backupmodule.h"
#include "comcorveldaemonyrarecoveryinterface.h"
#include "dialoghand.h"
#include "polkitactions.h"
#include "polkitsimscript.h"
#include "recordingframe.h"
#include "simprocess.h"
#include "sysrootfixture.h"
#include "utils.h"
#include "vektatestmain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QUuid>

#include <memory>

namespace {

// Walks the classic data backup end to end through the real backup module on a recording frame,
// against simulated daemon, polkit and security-service processes on the system bus. initTestCase
// starts the three simulators and builds the proxy, frame and module once, then connects a counter
// to the daemon's signals. init resets each simulator, reactivates the module and drops the
// frame's recorded calls, so each test starts from the card list. Helpers reach widgets by
// accessible name: they open the data page, list paths through the dialog hand, press Start and
// hand back the size check's request. Tests then emit daemon reports and check the top page, the
// tips, the spinner, the controls and the lock calls the frame recorded.
const QString DataPage = QStringLiteral("yraDataBackup_DataBackupWidget");
// Daemon member names used two ways: as keys in the simulator's script and to read back the calls
// it recorded.
const QString SizeCheck = QStringLiteral("CheckUserDataBackupSpace");
const QString Backup = QStringLiteral("UserDataBackup");
const QString StartButton = QStringLiteral("yra_DataBackupWidget_StartBackup");
const QString Tips = QStringLiteral("yra_DataBackupWidget_Tips");
const QString Spinner = QStringLiteral("yra_DataBackupWidget_VSpinner");
// Compared verbatim with the tips label's styleSheet(), so any change in spacing breaks the
// comparisons.
const QString RedTips = QStringLiteral("QLabel {color: #FF5736;}");
const QString BlackTips = QStringLiteral("QLabel {color: #000000;}");
// RootUuid is handed to the frame and is also the UUID that /etc/fstab mounts at /. UsbUuid is the
// only partition ListPartition lists, so it is the destination expected at index 2 of each
// request.
const QString RootUuid = QStringLiteral("uuid-root");
const QString UsbUuid = QStringLiteral("uuid-usb");
// The exclude list expected at index 5 of both the size check and the backup request.
const QJsonArray ExcludePaths{QStringLiteral(".config/browser/Default/virtual")};
// What the page lets the user touch while no check runs.
const QStringList Controls{QStringLiteral("yra_DataBackupWidget_StartBackup"),
                           QStringLiteral("yra_DataBackupWidget_Cancel"),
                           QStringLiteral("yra_DataBackupWidget_addIconButton"),
                           QStringLiteral("yra_DataBackupWidget_ComboBox"),
                           QStringLiteral("yra_DataBackupWidget_NoteContents")};

// Wraps arguments as the simulator's scripted return value for a method.
QJsonObject reply(const QJsonArray &arguments)
{
    return {{QStringLiteral("reply"), arguments}};
}

// A scripted D-Bus error in place of a reply; the "no answer" row uses it to make the size check
// call fail.
QJsonObject failure(const QString &message)
{
    return {{QStringLiteral("error"), QJsonObject{{QStringLiteral("name"), QStringLiteral("org.freedesktop.DBus.Error.Failed")},
                                                  {QStringLiteral("message"), message}}}};
}

// Compact UTF-8 JSON; the ListPartition reply and every report signal carry their payload as such
// a string.
QString json(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Size and used are strings, and the same for every partition; dataBackup fills
// fsTypeSupportedDataBackup.
QJsonObject partition(const QString &name, const QString &fsType, const QString &uuid, bool dataBackup)
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("fsType"), fsType},
            {QStringLiteral("uuid"), uuid},
            {QStringLiteral("size"), QStringLiteral("128849018880")},
            {QStringLiteral("used"), QStringLiteral("8589934592")},
            {QStringLiteral("fsTypeSupportedDataBackup"), dataBackup}};
}

QJsonObject daemonMethods()
{
    const QJsonObject disks{
        {QStringLiteral("disks"),
         QJsonArray{QJsonObject{{QStringLiteral("disk"), QStringLiteral("/dev/sdb")},
                                {QStringLiteral("partitions"),
                                 QJsonArray{partition(QStringLiteral("sdb1"), QStringLiteral("ext4"), UsbUuid, true)}}}}}};
    return {{QStringLiteral("IsRunning"), reply({false})},
            {QStringLiteral("GetContext"), reply({0, QString(), QString(), -1, 0})},
            {QStringLiteral("ListPartition(b)"), reply({json(disks)})},
            {SizeCheck, reply({0})},
            {Backup, reply({0})}};
}

// The defaults give type 8 with hasSpace true, which is the report that lets the backup start. An
// undefined hasSpace leaves the key out entirely, as the "no word on the room" row needs.
QJsonObject sizeReport(const QString &operateID, int operateType = 8, const QJsonValue &hasSpace = true)
{
    QJsonObject report{{QStringLiteral("operateType"), operateType},
                       {QStringLiteral("operateID"), operateID},
                       {QStringLiteral("totalSizeBytes"), QStringLiteral("2462056448")}};
    if (!hasSpace.isUndefined())
        report.insert(QStringLiteral("hasSpace"), hasSpace);
    return report;
}

// Progress 100 on the backup's own identifier is what moves the module to the result page.
QJsonObject progressReport(const QString &operateID, int progress)
{
    return {{QStringLiteral("operateID"), operateID},
            {QStringLiteral("operateType"), 2},
            {QStringLiteral("progress"), progress},
            {QStringLiteral("remainSecond"), 7}};
}

// QVERIFY here returns only from this helper, so a failure is recorded but initTestCase goes on.
void makeFile(const QString &path)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

/// Counts the daemon's signals as this process receives them, after the
/// module, which connected first.
class SignalCounter : public QObject
{
    Q_OBJECT

public:
    // Only ever grows; emitReport waits for it to pass the value it had before the emit.
    int received = 0;

public Q_SLOTS:
    // Only arrivals matter; the module reads the payload on its own connection.
    void count(const QString &payload)
    {
        Q_UNUSED(payload)
        ++received;
    }
};

// All slots share one module, frame and set of simulators, so each test relies on init to reset
// them rather than on fresh objects.
class TestDataBackupRoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void dataBackupRunsFromTheCardToTheResult();
    void sizeCheckAnswers_data();
    void sizeCheckAnswers();
    void spaceReports_data();
    void spaceReports();
    void sizeCheckErrorReportMakesThePageUsableAndShowsTheFailure();
    void reportOfARefusedBackupIsNoLongerOurs_data();
    void reportOfARefusedBackupIsNoLongerOurs();
    void runningTaskIsAConflictAndNothingIsSent();
    void securityManagementRefusesWithoutAnyDaemonCall();
    void cancelLeavesThePage();
    void demoScenarioRunsToTheResult();

private:
    // Clicks the data backup card and Next; true once the data page is on top.
    bool openDataPage();
    /// Lists @p names of the home directory through the file dialog.
    void add(const QStringList &names);
    /// Starts with @p note; returns the size check's request, empty when
    /// none was sent.
    QJsonArray start(const QString &note = QString());
    // Opens the data page, lists Documents and starts; empty if any step fails.
    QJsonArray startWithOnePath();
    // Emits a daemon signal and returns once this process has received it.
    bool emitReport(const QString &signal, const QJsonObject &report);
    // The recorded arguments of the latest call to member.
    QJsonArray lastArgs(const QString &member) const;

    QWidget *widget(const QString &accessibleName) const;
    QPushButton *button(const QString &accessibleName) const;
    QString labelText(const QString &accessibleName) const;
    bool spinnerVisible() const;
    bool controlsEnabled() const;
    /// The frame's last lock calls lock the window.
    bool windowLocked() const;

    // Holds the system root where /etc/fstab is written.
    std::unique_ptr<SysRootFixture> m_root;
    std::unique_ptr<SimProcess> m_daemon;
    std::unique_ptr<SimProcess> m_polkit;
    std::unique_ptr<SimProcess> m_security;
    // Member order matters only partly: cleanupTestCase resets the module before the frame and
    // proxy it was built with.
    std::unique_ptr<ComCorvelDaemonYrarecoveryInterface> m_proxy;
    std::unique_ptr<RecordingFrame> m_frame;
    std::unique_ptr<BackupModule> m_module;
    std::unique_ptr<DialogHand> m_hand;
    SignalCounter m_signals;
    QString m_home;
};

void TestDataBackupRoad::initTestCase()
{
    m_root = std::make_unique<SysRootFixture>();
    // Mounts RootUuid at /, matching the UUID given to the frame.
    m_root->write(QStringLiteral("/etc/fstab"), "UUID=uuid-root / ext4 defaults 0 1\n");
    m_home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    // Creates the entries the dialog hand later picks from the home directory.
    makeFile(m_home + QStringLiteral("/Documents/report.txt"));
    makeFile(m_home + QStringLiteral("/notes.txt"));

    m_daemon = std::make_unique<SimProcess>(QStringLiteral(YRA_DAEMON_SIM), QStringLiteral("com.corvel.yrarecovery"));
    m_daemon->setScript({{QStringLiteral("methods"), daemonMethods()}});
    QVERIFY(m_daemon->start());
    using namespace PolkitSimScript;
    m_polkit = std::make_unique<SimProcess>(QStringLiteral(YRA_POLKIT_SIM), QStringLiteral("org.freedesktop.PolicyKit1"));
    // Grants the ordinary user's action, so the card opens without a prompt.
    m_polkit->setScript({{QStringLiteral("methods"), checks({forAction(COMMON_USER_AUTH_ACTION_ID, granted())})}});
    QVERIFY(m_polkit->start());
    m_security = std::make_unique<SimProcess>(QStringLiteral(YRA_SECURITYENHANCE_SIM),
                                              QStringLiteral("com.corvel.daemon.SecurityEnhance"));
    // "close" lets the backup run; securityManagementRefusesWithoutAnyDaemonCall switches it to
    // "open".
    m_security->setScript(
        {{QStringLiteral("methods"), QJsonObject{{QStringLiteral("Status"), reply({QStringLiteral("close")})}}}});
    QVERIFY(m_security->start());

    // Registered before the proxy is built and used.
    registerDBusMetaTypes();
    m_proxy = std::make_unique<ComCorvelDaemonYrarecoveryInterface>(
        QStringLiteral("com.corvel.yrarecovery"), QStringLiteral("/com/corvel/yrarecovery"),
        QDBusConnection::systemBus());
    m_frame = std::make_unique<RecordingFrame>();
    m_frame->setUUIDs(RootUuid, QStringLiteral("uuid-backup"));
    m_module = std::make_unique<BackupModule>(m_frame.get(), m_proxy.get());
    m_module->initialize();
    // SELinux enforces: every visit asks the security service.
    m_module->setSecurityEnhance(true);
    // Connected after the module. Because the counter's slot runs after the module's, a counted
    // signal means the module has already handled it.
    for (const char *signal : {"Error", "ReportCheckSpace", "ReportProgress", "ReportSpace", "Success"}) {
        QVERIFY(QDBusConnection::systemBus().connect(QString(), QStringLiteral("/com/corvel/yrarecovery"),
                                                     QStringLiteral("com.corvel.daemon.yrarecovery"),
                                                     QString::fromLatin1(signal), &m_signals,
                                                     SLOT(count(QString))));
    }
    // Created last; add primes it before each click that opens the file dialog.
    m_hand = std::make_unique<DialogHand>();
}

void TestDataBackupRoad::init()
{
    QVERIFY(m_daemon->control().reset());
    QVERIFY(m_polkit->control().reset());
    QVERIFY(m_security->control().reset());
    // Brings the module back to its first page; openDataPage expects the card list on top.
    m_module->active();
    // Drops earlier calls so windowLocked and the call checks see only this test's calls.
    m_frame->takeCalls();
    m_hand->messages.clear();
}

void TestDataBackupRoad::cleanupTestCase()
{
    // The module goes first because it holds raw pointers to the frame and proxy. The simulators
    // stop last, once nothing on the bus can call them.
    m_module.reset();
    m_frame.reset();
    m_proxy.reset();
    m_security.reset();
    m_polkit.reset();
    m_daemon.reset();
}

// Searches only the top page and its descendants. The page itself can match, and the first match
// in findChildren order wins. Returns null when there is no top page or no match.
QWidget *TestDataBackupRoad::widget(const QString &accessibleName) const
{
    QWidget *top = m_frame->topPage();
    if (!top)
        return nullptr;
    if (top->accessibleName() == accessibleName)
        return top;
    for (QWidget *child : top->findChildren<QWidget *>()) {
        if (child->accessibleName() == accessibleName)
            return child;
    }
    return nullptr;
}

QPushButton *TestDataBackupRoad::button(const QString &accessibleName) const
{
    // Null if the widget is missing or is not a push button.
    return qobject_cast<QPushButton *>(widget(accessibleName));
}

QString TestDataBackupRoad::labelText(const QString &accessibleName) const
{
    auto *label = qobject_cast<QLabel *>(widget(accessibleName));
    // A missing label yields placeholder text, so a comparison fails with a readable value instead
    // of crashing on null.
    return label ? label->text() : QStringLiteral("<no label %1>").arg(accessibleName);
}

bool TestDataBackupRoad::spinnerVisible() const
{
    QWidget *spinner = widget(Spinner);
    // A missing spinner counts as hidden.
    return spinner && spinner->isVisible();
}

bool TestDataBackupRoad::controlsEnabled() const
{
    // Start Backup aside, which also waits for a path.
    for (const QString &name : Controls.mid(1)) {
        // A missing control counts as disabled.
        if (!widget(name) || !widget(name)->isEnabled())
            return false;
    }
    return true;
}

bool TestDataBackupRoad::windowLocked() const
{
    // Replays the frame's recorded calls; the last "close 0" or "close 1" decides. For ["close 0",
    // "switch 0", "close 1"] the result is false; with no close calls it is false.
    bool locked = false;
    for (const QString &call : std::as_const(m_frame->calls)) {
        if (call == QLatin1String("close 0"))
            locked = true;
        else if (call == QLatin1String("close 1"))
            locked = false;
    }
    return locked;
}

bool TestDataBackupRoad::openDataPage()
{
    auto *cards = qobject_cast<QAbstractItemView *>(widget(QStringLiteral("yraBackup_BackupListView")));
    if (!cards)
        return false;
    // Row 1 holds the card opened here; the click lands at the centre of its index widget.
    QWidget *card = cards->indexWidget(cards->model()->index(1, 0));
    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
    QTest::mouseClick(button(QStringLiteral("yraBackup_Next")), Qt::LeftButton);
    // Waits up to 10 s, since reaching the page goes through polkit, the security service and
    // ListPartition.
    return QTest::qWaitFor([this] { return m_frame->topPageName() == DataPage; }, 10000);
}

void TestDataBackupRoad::add(const QStringList &names)
{
    // Primed before the click, because the click opens the dialog the hand answers. The listed
    // paths become the home path plus each name.
    m_hand->choose(m_home, names);
    QTest::mouseClick(button(QStringLiteral("yra_DataBackupWidget_addIconButton")), Qt::LeftButton);
}

QJsonArray TestDataBackupRoad::start(const QString &note)
{
    // Types into the line edit inside the note widget, whose text becomes field 3 of the request.
    if (!note.isEmpty())
        QTest::keyClicks(widget(QStringLiteral("yra_DataBackupWidget_NoteContents"))->findChild<QLineEdit *>(), note);
    // Counts size checks before the click. An unchanged count afterwards means Start sent none, as
    // in a task conflict, and the result is empty.
    const qsizetype checks = m_daemon->control().calls(SizeCheck).size();
    QTest::mouseClick(button(StartButton), Qt::LeftButton);
    if (m_daemon->control().calls(SizeCheck).size() == checks)
        return QJsonArray();
    // The call's first argument holds all eight request fields as one array.
    return lastArgs(SizeCheck).first().toArray();
}

QJsonArray TestDataBackupRoad::startWithOnePath()
{
    if (!openDataPage())
        return QJsonArray();
    add({QStringLiteral("Documents")});
    // Start stays disabled until a path is listed; this uses QTest's default wait.
    if (!QTest::qWaitFor([this] { return button(StartButton)->isEnabled(); }))
        return QJsonArray();
    return start();
}

bool TestDataBackupRoad::emitReport(const QString &signal, const QJsonObject &report)
{
    const int before = m_signals.received;
    if (!m_daemon->control().emitSignal(signal, {json(report)}))
        return false;
    // Because the module connected first, its handling of the report is done once the counter
    // moves.
    return QTest::qWaitFor([&] { return m_signals.received > before; }, 10000);
}

QJsonArray TestDataBackupRoad::lastArgs(const QString &member) const
{
    const QJsonArray calls = m_daemon->control().calls(member);
    // Empty when the member was never called.
    return calls.isEmpty() ? QJsonArray() : calls.last().toObject().value(QStringLiteral("args")).toArray();
}

void TestDataBackupRoad::dataBackupRunsFromTheCardToTheResult()
{
    QVERIFY(openDataPage());
    // Exactly one polkit check, with the action ID as its second argument.
    const QJsonArray checks = m_polkit->control().calls(QStringLiteral("CheckAuthorization"));
    QCOMPARE(checks.size(), 1);
    QCOMPARE(checks.first().toObject().value(QStringLiteral("args")).toArray().at(1).toString(),
             COMMON_USER_AUTH_ACTION_ID);
    QCOMPARE(m_security->control().calls(QStringLiteral("Status")).size(), 1);
    // The partition list is asked for with true as its only argument.
    QCOMPARE(m_daemon->control().calls(QStringLiteral("ListPartition")).first().toObject().value(
                 QStringLiteral("args")).toArray(),
             QJsonArray{true});
    QVERIFY(!button(StartButton)->isEnabled());

    add({QStringLiteral("Documents"), QStringLiteral("notes.txt")});
    QTRY_VERIFY(button(StartButton)->isEnabled());
    QVERIFY(m_hand->messages.isEmpty());
    // Clears the page-opening calls so the comparison after start sees only what Start did.
    m_frame->takeCalls();

    // The size check: the note, a fresh identifier, the browser's virtual
    // folder left out, the listed paths, no size yet.
    const QJsonArray request = start(QStringLiteral("Weekly"));
    // The daemon is asked whether a task runs before any size check is sent.
    QCOMPARE(m_daemon->control().calls(QStringLiteral("IsRunning")).size(), 1);
    QCOMPARE(request.size(), 8);
    QCOMPARE(request.at(0).toString(), Utils::getCurrentUserName());
    QCOMPARE(request.at(1).toString(), RootUuid);
    QCOMPARE(request.at(2).toString(), UsbUuid);
    QCOMPARE(request.at(3).toString(), QStringLiteral("Weekly"));
    const QString checkID = request.at(4).toString();
    // The identifier must parse as a UUID and be in brace form.
    QVERIFY(!QUuid::fromString(checkID).isNull() && checkID.startsWith(QLatin1Char('{')));
    QCOMPARE(request.at(5).toArray(), ExcludePaths);
    QCOMPARE(request.at(6).toArray(), QJsonArray({QString(m_home + QStringLiteral("/Documents")),
                                                  QString(m_home + QStringLiteral("/notes.txt"))}));
    // Field 7 is empty in the check and stays empty in the backup request.
    QCOMPARE(request.at(7).toString(), QString());
    QCOMPARE(m_frame->takeCalls(), FrameLock);

    // The daemon's own type 8 report with room makes the module send the backup.
    QVERIFY(emitReport(QStringLiteral("ReportSpace"), sizeReport(checkID)));
    const QJsonArray backup = lastArgs(Backup).first().toArray();
    QCOMPARE(backup.size(), 8);
    const QString backupID = backup.at(4).toString();
    QVERIFY(!QUuid::fromString(backupID).isNull() && backupID.startsWith(QLatin1Char('{')));
    // The backup gets its own identifier, so later reports can tell the two apart.
    QVERIFY(backupID != checkID);
    for (int field : {0, 1, 2, 3, 6})
        QCOMPARE(backup.at(field), request.at(field));
    QCOMPARE(backup.at(5).toArray(), ExcludePaths);
    QCOMPARE(backup.at(7).toString(), QString());
    QCOMPARE(m_frame->topPageName(), QStringLiteral("ProgressWidget"));
    QVERIFY(windowLocked());
    // Starting the backup records a back and a switch on the frame, besides the lock.
    QVERIFY(m_frame->calls.contains(QStringLiteral("back 0")));
    QVERIFY(m_frame->calls.contains(QStringLiteral("switch 0")));

    // The size check's identifier moves nothing once the backup runs.
    QVERIFY(emitReport(QStringLiteral("ReportProgress"), progressReport(checkID, 100)));
    QCOMPARE(m_frame->topPageName(), QStringLiteral("ProgressWidget"));
    QVERIFY(emitReport(QStringLiteral("ReportProgress"), progressReport(backupID, 60)));
    QCOMPARE(m_frame->topPageName(), QStringLiteral("ProgressWidget"));
    // Only progress 100 on the backup's own identifier ends on the result page, and it unlocks the
    // window.
    QVERIFY(emitReport(QStringLiteral("ReportProgress"), progressReport(backupID, 100)));
    QCOMPARE(m_frame->topPageName(), QStringLiteral("ResultWidget"));
    QCOMPARE(labelText(QStringLiteral("ResultWidget_resultText")), QStringLiteral("Backup successful!"));
    QVERIFY(!windowLocked());

    m_frame->takeCalls();
    QTest::mouseClick(button(QStringLiteral("ResultWidget_Button")), Qt::LeftButton);
    // The result page's button sends the frame home and does nothing else.
    QCOMPARE(m_frame->takeCalls(), QStringList{QStringLiteral("home")});
}

void TestDataBackupRoad::sizeCheckAnswers_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("tips");
    QTest::addColumn<QString>("tipsStyle");
    QTest::addColumn<bool>("spinner");
    QTest::addColumn<bool>("controls");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("error");
    // Each row is a scripted answer to the size check and the state it should leave. Code 17 keeps
    // the data page with the read-only tip. A D-Bus failure or code 5 shows the result page. Code
    // 0 keeps the page busy and locked while waiting for the report.
    QTest::newRow("no answer") << failure(QStringLiteral("gone")) << "ResultWidget" << "" << BlackTips << false << true
                               << false << "DBus error, please try again";
    QTest::newRow("read-only destination") << reply({17}) << DataPage << "Cannot back up data to the read-only device"
                                           << RedTips << false << true << false << "";
    QTest::newRow("another refusal") << reply({5}) << "ResultWidget" << "" << BlackTips << false << true << false
                                     << "";
    QTest::newRow("accepted") << reply({0}) << DataPage << "Calculating file size..." << BlackTips << true << false
                              << true << "";
}

void TestDataBackupRoad::sizeCheckAnswers()
{
    QFETCH(QJsonObject, answer);
    QFETCH(QString, page);
    QFETCH(bool, locked);
    // Replaces only the size check's answer; the rest of the script stays.
    QVERIFY(m_daemon->control().updateScript({{SizeCheck, answer}}));
    const QJsonArray request = startWithOnePath();
    QVERIFY(!request.isEmpty());
    QCOMPARE(m_frame->topPageName(), page);
    QCOMPARE(windowLocked(), locked);
    // A refusal shows the result page over the data page, so the test goes back to inspect the
    // data page's state.
    if (page != DataPage) {
        QCOMPARE(labelText(QStringLiteral("ResultWidget_resultText")), QStringLiteral("Sorry, backup failed!"));
        QVERIFY(m_frame->calls.contains(QStringLiteral("switch 1")));
        // The data page beneath, as the check left it.
        m_frame->goBack();
    }
    // QTEST compares against the current row's column of that name.
    QTEST(labelText(Tips), "tips");
    QTEST(qobject_cast<QLabel *>(widget(Tips))->styleSheet(), "tipsStyle");
    QTEST(spinnerVisible(), "spinner");
    QTEST(controlsEnabled(), "controls");
    // Start is usable exactly when the window is not locked.
    QCOMPARE(button(StartButton)->isEnabled(), !locked);
    QVERIFY(m_daemon->control().calls(Backup).isEmpty());
    if (!locked) {
        // The check is forgotten: a late report of it starts nothing.
        QVERIFY(emitReport(QStringLiteral("ReportSpace"), sizeReport(request.at(4).toString())));
        QVERIFY(m_daemon->control().calls(Backup).isEmpty());
    }
}

void TestDataBackupRoad::spaceReports_data()
{
    QTest::addColumn<int>("operateType");
    QTest::addColumn<bool>("ownIdentifier");
    QTest::addColumn<QJsonValue>("hasSpace");
    QTest::addColumn<QString>("outcome");
    // backup means one Backup call; refused means the data page shows the space tip. waiting means
    // the report was ignored and the check still runs. Types 7 and 9 and a foreign identifier are
    // all ignored.
    QTest::newRow("room") << 8 << true << QJsonValue(true) << "backup";
    QTest::newRow("no room") << 8 << true << QJsonValue(false) << "refused";
    QTest::newRow("no word on the room") << 8 << true << QJsonValue(QJsonValue::Undefined) << "refused";
    QTest::newRow("a clone's size report") << 7 << true << QJsonValue(true) << "waiting";
    QTest::newRow("an image file's report") << 9 << true << QJsonValue(true) << "waiting";
    QTest::newRow("another client's check") << 8 << false << QJsonValue(true) << "waiting";
}

void TestDataBackupRoad::spaceReports()
{
    QFETCH(int, operateType);
    QFETCH(bool, ownIdentifier);
    QFETCH(QJsonValue, hasSpace);
    QFETCH(QString, outcome);
    const QJsonArray request = startWithOnePath();
    QVERIFY(!request.isEmpty());
    // A made-up identifier stands for another client's check.
    const QString id = ownIdentifier ? request.at(4).toString() : QStringLiteral("{another}");
    QVERIFY(emitReport(QStringLiteral("ReportSpace"), sizeReport(id, operateType, hasSpace)));

    // The backup is sent only in the "backup" outcome.
    QCOMPARE(m_daemon->control().calls(Backup).size(), outcome == QLatin1String("backup") ? 1 : 0);
    if (outcome == QLatin1String("backup")) {
        QCOMPARE(m_frame->topPageName(), QStringLiteral("ProgressWidget"));
        QVERIFY(windowLocked());
    } else if (outcome == QLatin1String("refused")) {
        QCOMPARE(m_frame->topPageName(), DataPage);
        QCOMPARE(labelText(Tips), QStringLiteral("Insufficient disk space on the device"));
        QCOMPARE(qobject_cast<QLabel *>(widget(Tips))->styleSheet(), RedTips);
        QVERIFY(!spinnerVisible());
        QVERIFY(controlsEnabled());
        QVERIFY(button(StartButton)->isEnabled());
        QVERIFY(!windowLocked());
    } else {
        QCOMPARE(m_frame->topPageName(), DataPage);
        QCOMPARE(labelText(Tips), QStringLiteral("Calculating file size..."));
        QVERIFY(spinnerVisible());
        QVERIFY(!controlsEnabled());
        QVERIFY(windowLocked());
        // The daemon's own answer still goes through.
        QVERIFY(emitReport(QStringLiteral("ReportSpace"), sizeReport(request.at(4).toString())));
        QCOMPARE(m_daemon->control().calls(Backup).size(), 1);
    }
}

void TestDataBackupRoad::sizeCheckErrorReportMakesThePageUsableAndShowsTheFailure()
{
    const QJsonArray request = startWithOnePath();
    QVERIFY(windowLocked());
    // An Error report with the check's own type and identifier ends the check on the result page.
    QVERIFY(emitReport(QStringLiteral("Error"), {{QStringLiteral("operateType"), 8},
                                                 {QStringLiteral("operateID"), request.at(4).toString()},
                                                 {QStringLiteral("errMsg"), QStringLiteral("du failed")}}));
    QCOMPARE(m_frame->topPageName(), QStringLiteral("ResultWidget"));
    QCOMPARE(labelText(QStringLiteral("ResultWidget_resultText")), QStringLiteral("Sorry, backup failed!"));
    QVERIFY(!windowLocked());
    // The data page below must be usable again: spinner hidden, controls enabled.
    m_frame->goBack();
    QVERIFY(!spinnerVisible());
    QVERIFY(controlsEnabled());
    // The check is over: its late report starts nothing.
    QVERIFY(emitReport(QStringLiteral("ReportSpace"), sizeReport(request.at(4).toString())));
    QVERIFY(m_daemon->control().calls(Backup).isEmpty());
}

void TestDataBackupRoad::reportOfARefusedBackupIsNoLongerOurs_data()
{
    QTest::addColumn<QString>("refused");
    QTest::addColumn<int>("operateType");
    // Code 3 refuses either call. A refused size check fails at once. A refused backup fails only
    // after a report with room has made the module send it.
    QTest::newRow("the backup's start") << Backup << 2;
    QTest::newRow("its size check") << SizeCheck << 8;
}

void TestDataBackupRoad::reportOfARefusedBackupIsNoLongerOurs()
{
    QFETCH(QString, refused);
    QFETCH(int, operateType);
    QVERIFY(m_daemon->control().updateScript({{refused, reply({3})}}));
    const QJsonArray check = startWithOnePath();
    QVERIFY(!check.isEmpty());
    // Only a refused backup needs the size report that triggers its request.
    if (refused == Backup)
        QVERIFY(emitReport(QStringLiteral("ReportSpace"), sizeReport(check.at(4).toString())));
    QCOMPARE(m_frame->topPageName(), QStringLiteral("ResultWidget"));
    QCOMPARE(labelText(QStringLiteral("ResultWidget_resultText")), QStringLiteral("Sorry, backup failed!"));
    QVERIFY(!windowLocked());
    // The identifier sent in the refused call, taken from field 4 of its request.
    const QString refusedID = lastArgs(refused).first().toArray().at(4).toString();

    // The daemon's later word on it is another's: no page, no lock moves.
    m_frame->takeCalls();
    QVERIFY(emitReport(QStringLiteral("Error"), {{QStringLiteral("operateType"), operateType},
                                                 {QStringLiteral("operateID"), refusedID},
                                                 {QStringLiteral("errMsg"), QStringLiteral("failed late")}}));
    // No frame calls at all: no lock, unlock, switch or back.
    QCOMPARE(m_frame->takeCalls(), QStringList());
    QCOMPARE(m_frame->topPageName(), QStringLiteral("ResultWidget"));
}

void TestDataBackupRoad::runningTaskIsAConflictAndNothingIsSent()
{
    // A running task belonging to another user. The context's user shows up in the conflict tip.
    QVERIFY(m_daemon->control().updateScript(
        {{QStringLiteral("IsRunning"), reply({true})},
         {QStringLiteral("GetContext"), reply({0, QStringLiteral("{other}"), QStringLiteral("root"), 0, 40})}}));
    // The conflict stops Start before any size check, so start returns empty.
    QVERIFY(startWithOnePath().isEmpty());
    QCOMPARE(labelText(Tips), QStringLiteral("Task conflict, user root's task System Backup has not been completed"));
    QCOMPARE(qobject_cast<QLabel *>(widget(Tips))->styleSheet(), RedTips);
    QVERIFY(!windowLocked());
    // Not a single lock or unlock call is recorded.
    QVERIFY(m_frame->calls.filter(QStringLiteral("close")).isEmpty());
    QVERIFY(controlsEnabled());
}

void TestDataBackupRoad::securityManagementRefusesWithoutAnyDaemonCall()
{
    QVERIFY(m_security->control().updateScript({{QStringLiteral("Status"), reply({QStringLiteral("open")})}}));
    // Opened by hand because openDataPage waits for the data page, which never comes here.
    auto *cards = qobject_cast<QAbstractItemView *>(widget(QStringLiteral("yraBackup_BackupListView")));
    QVERIFY(cards);
    QWidget *card = cards->indexWidget(cards->model()->index(1, 0));
    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
    QTest::mouseClick(button(QStringLiteral("yraBackup_Next")), Qt::LeftButton);
    QTRY_COMPARE(m_frame->topPageName(), QStringLiteral("ResultWidget"));
    QCOMPARE(labelText(QStringLiteral("ResultWidget_resultText")),
             QStringLiteral("The system has enabled security management and the backup and restore function cannot "
                            "be used. Please contact the administrator."));
    // The refusal page hides the result icon.
    QVERIFY(!widget(QStringLiteral("ResultWidget_resultIcon"))->isVisible());
    QVERIFY(m_frame->calls.contains(QStringLiteral("close 1")));
    QVERIFY(m_frame->calls.contains(QStringLiteral("switch 1")));
    // With no member given, this lists every recorded call, so the daemon was never called.
    QVERIFY(m_daemon->control().calls().isEmpty());
}

void TestDataBackupRoad::cancelLeavesThePage()
{
    QVERIFY(openDataPage());
    m_frame->takeCalls();
    QTest::mouseClick(button(QStringLiteral("yra_DataBackupWidget_Cancel")), Qt::LeftButton);
    // Cancel only sends the frame back and starts no check.
    QCOMPARE(m_frame->takeCalls(), QStringList{QStringLiteral("back")});
    QVERIFY(m_daemon->control().calls(SizeCheck).isEmpty());
}

void TestDataBackupRoad::demoScenarioRunsToTheResult()
{
    QFile file(QStringLiteral(YRA_CLASSIC_DEMO_SCENARIO));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject scenario = QJsonDocument::fromJson(file.readAll()).object();
    QVERIFY(!scenario.isEmpty());
    // The scenario file replaces the whole script and drives the reports itself, so the test only
    // waits.
    QVERIFY(m_daemon->control().setScript(scenario));

    QVERIFY(!startWithOnePath().isEmpty());
    // Up to 10 s to reach the progress page, then 20 s more for the result.
    QTRY_COMPARE_WITH_TIMEOUT(m_frame->topPageName(), QStringLiteral("ProgressWidget"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(m_frame->topPageName(), QStringLiteral("ResultWidget"), 20000);
    QCOMPARE(labelText(QStringLiteral("ResultWidget_resultText")), QStringLiteral("Backup successful!"));
    QVERIFY(!windowLocked());
}

VEKTA_TEST_MAIN(TestDataBackupRoad)
#include "tst_classicdatabackuproad.moc"
