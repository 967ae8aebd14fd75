// The advanced module's system clone as a user walks it: the start page's
// refusals and the administrator's grant, the directory and its file system,
// the daemon's space report, the start with its request, the result and the
// way to the image. The module runs on a recording frame with its real pages,
// against the daemon and polkit simulators, with fake df and lsblk and the
// mount table in the fixture tree.

#include "advancedghostwidget.h"
#include "advancedmodule.h"
#include "advancedwidget.h"
#include "comcorveldaemonyrarecoveryinterface.h"
#include "dbustypes.h"
#include "faketools.h"
#include "helpdialog.h"
#include "polkitactions.h"
#include "polkitsimscript.h"
#include "recordingframe.h"
#include "simprocess.h"
#include "sysrootfixture.h"
#include "vdialog.h"
#include "vektatestmain.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <memory>
#include <pwd.h>
#include <unistd.h>

using Vekta::Gui::VGuiApplicationHelper;

namespace {

// Set in the process that walks one row of the refusal table.
const char RefusalChildMarker[] = "YRA_ADVANCED_REFUSAL_ROW";

// Compared with the frame's topPageName(); the module's start page reports this name, and init()
// checks that every case begins on it.
const QString StartPage = QStringLiteral("AdvancedWidget");
// The page the module pushes once the administrator's grant arrives; the frame records its arrival
// as "push " followed by this name.
const QString ClonePage = QStringLiteral("yraAdvanced_AdvancedGhostWidget");
// The exact style sheet the clone page gives its tips label for a refusal or warning; it is
// compared as text, so a change in spacing or order fails every case that checks it.
const QString RedStyle = QStringLiteral("QLabel {color: #FF0000;border: none;background-color: transparent;}");
// The start page's dialog text for three refusal rows: no full-disk install, the refused edition,
// and an encrypted-or-LVM system.
const QString Unsupported = QStringLiteral("System clone is not supported in the current environment.");
// Shown only when LVM lies on an encrypted disk, which the refusal table checks before the plain
// encrypted-or-LVM case.
const QString EncryptedPartition =
    QStringLiteral("Your system contains encrypted partition, system clone is not supported.");
// Put in the tips label when df gives the chosen directory a type other than ext4, btrfs or xfs,
// or gives no line for it at all.
const QString UnsupportedFileSystem = QStringLiteral(
    "The file system of the selected directory is unsupported. Please select one on a disk in ext4, btrfs, xfs "
    "format.");
// The tip for a space report with errCode 2; the page then drops its location and disables Create.
const QString Insufficient = QStringLiteral("Insufficient space in the selected directory. Please reselect one.");
// The tip for a successful report whose destDir lies under /media/u; Create stays enabled
// alongside it.
const QString ExternalDisk = QStringLiteral(
    "Choosing an external disk will reduce the production speed and success rate. Please choose carefully.");
// The location label's text starts with this; location() reads the directory back from the rest,
// so a name that itself holds these words must survive the read.
const QString LocationPrefix = QStringLiteral("Storage location: ");

// The same UUID mounted on /, /sysroot and /persistent; the start page lets the clone through only
// with this table, while PlainFstab makes it refuse with Unsupported.
const QByteArray FullDiskFstab = "UUID=uuid-root / ext4 defaults 0 1\n"
                                 "UUID=uuid-root /sysroot ext4 defaults 0 1\n"
                                 "UUID=uuid-root /persistent ext4 defaults 0 1\n";
// A single root entry: the refusal row built on it is refused before the edition or the disks are
// looked at.
const QByteArray PlainFstab = "UUID=uuid-root / ext4 defaults 0 1\n";

// Sent in every space report and expected back as the last argument of the clone request; at
// 24,696,061,952 it is above 2,147,483,647, so it cannot travel as a 32-bit int on the way.
constexpr qint64 BackupBytes = 24696061952;

// The whole lock of the window while the daemon works, and its release.
const QStringList LockAll = FrameLock + QStringList{QStringLiteral("back 0"), QStringLiteral("switch 0")};
// FrameUnlock plus "back 1" and "switch 1". spaceReportDecidesTheLocation expects exactly these
// after a report, and exactly LockAll, five entries, before it.
const QStringList UnlockAll = FrameUnlock + QStringList{QStringLiteral("back 1"), QStringLiteral("switch 1")};
// What the frame records when a clone starts: the progress page comes first, then the whole window
// locks.
const QStringList ProgressShown = QStringList{QStringLiteral("push ProgressWidget")} + LockAll;
// Pushing the result page re-enables back and switch but carries no FrameUnlock; in both run tests
// the unlock comes earlier, before the pop of the progress page.
const QStringList ResultShown{QStringLiteral("push ResultWidget"), QStringLiteral("back 1"),
                              QStringLiteral("switch 1")};

// The os-version text the module reads for its edition; only EditionType changes. initTestCase
// writes 1, which the refusal table shows passing, and one row writes 3, which is refused.
QByteArray osVersion(int editionType)
{
    return "[Version]\nMajorVersion=25\nMinorVersion=1060\nEditionType=" + QByteArray::number(editionType) + "\n";
}

// A one-line df -T answer for /dev/sdc1 with the given type in the Type column; the fake df hands
// it out for any "-T" argument, so only the type changes the outcome.
QByteArray dfOutput(const QString &fsType)
{
    return "Filesystem Type 1K-blocks Used Available Use% Mounted on\n/dev/sdc1 " + fsType.toUtf8()
        + " 125829120 8388608 117440512 7% /media/u/usb2\n";
}

// The daemon's signals carry their report as one-line JSON text, which this produces from an
// object.
QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A clone space report; the size as a number or as a decimal text.
QString spaceReport(int errCode, const QString &destDir, const QString &errMsg = QString(),
                    bool sizeAsText = false)
{
    // errCode 0 gives a location, 2 means too little space, and 5 with errMsg puts that text in
    // the tips. With sizeAsText the size goes out as decimal text, and the page must accept either
    // form.
    return compact({{QStringLiteral("operateType"), 7},
                    {QStringLiteral("errCode"), errCode},
                    {QStringLiteral("destDir"), destDir},
                    {QStringLiteral("backupSizeBytes"),
                     sizeAsText ? QJsonValue(QString::number(BackupBytes)) : QJsonValue(double(BackupBytes))},
                    {QStringLiteral("errMsg"), errMsg}});
}

// One step of a simulator "then" list: after the method's reply, the named signal is emitted
// delayMs later with the payload as its only argument.
QJsonObject signalAfter(const QString &signal, const QString &payload, int delayMs)
{
    return {{QStringLiteral("signal"), signal},
            {QStringLiteral("args"), QJsonArray{payload}},
            {QStringLiteral("delayMs"), delayMs}};
}

// With extra ",\"progress\":30,\"remainSecond\":65" this gives
// {"operateID":"${operateID}","operateType":10,"progress":30,"remainSecond":65}. The last case
// fills the placeholder itself before emitting such a report.
QString cloneReport(const QString &extra)
{
    return QStringLiteral("{\"operateID\":\"${operateID}\",\"operateType\":10%1}").arg(extra);
}

// A script entry answering a method with these output arguments, e.g. reply({0}) for a successful
// clone request.
QJsonObject reply(const QJsonArray &arguments)
{
    return {{QStringLiteral("reply"), arguments}};
}

// A script entry making the method fail with the generic D-Bus Failed error name and the given
// message.
QJsonObject failure(const QString &message)
{
    return {{QStringLiteral("error"),
             QJsonObject{{QStringLiteral("name"), QStringLiteral("org.freedesktop.DBus.Error.Failed")},
                         {QStringLiteral("message"), message}}}};
}

// The login name of the process's real uid, or empty when passwd has no entry for it; the clone
// request must name this user first.
QString accountName()
{
    const struct passwd *entry = getpwuid(getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

// Returns the first descendant of type T whose accessible name matches, in findChildren() order,
// or nullptr when there is none; callers that dereference the result rely on the widget existing.
template <typename T = QWidget>
T *named(QWidget *root, const QString &accessibleName)
{
    const QList<T *> found = root->findChildren<T *>();
    for (T *widget : found) {
        if (widget->accessibleName() == accessibleName)
            return widget;
    }
    return nullptr;
}

// Answers the next modal dialog that opens while @p action runs: a directory
// chooser with @p dir (cancelled when empty), a message dialog by closing it.
// Returns the message of a message dialog.
QString answerDialog(const std::function<void()> &action, const QString &dir = QString())
{
    // Stays empty when a directory chooser was answered or when no dialog opened at all.
    QString message;
    // A modal dialog blocks action() inside its own event loop; the timer keeps firing there, so
    // it can answer the dialog from within that loop.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *chooser = qobject_cast<QFileDialog *>(modal)) {
            // Stopped as soon as a dialog is found, so that a second dialog opened by the same
            // action is left unanswered.
            poll.stop();
            if (dir.isEmpty()) {
                chooser->reject();
                return;
            }
            // The user opens the directory and presses "Choose": with
            // nothing selected the chooser answers the directory it shows,
            // which setDirectory() sets at once. Selecting the directory in
            // its parent's listing instead (selectFile()) gives an answer
            // that the chooser's own loading of that listing, in another
            // thread, may still change before the program reads it.
            chooser->setDirectory(dir);
            static_cast<QDialog *>(chooser)->accept();
        } else if (auto *dialog = qobject_cast<Vekta::Widget::VDialog *>(modal)) {
            poll.stop();
            // Read before reject() so that the caller can compare the text the user would have
            // seen.
            message = dialog->message();
            dialog->reject();
        }
    });
    // Started before action() runs, so the first tick can come once a dialog's loop is spinning; a
    // poll that never finds a dialog simply ends with this function.
    poll.start();
    action();
    return message;
}

// Receives the URLs the module opens instead of the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Every URL the module asks the desktop to open, in order; init() clears it.
    QList<QUrl> urls;

public Q_SLOTS:
    // Reached by name: setUrlHandler() is given "open", so renaming this slot stops the capture.
    void open(const QUrl &url) { urls.append(url); }
};

} // namespace

// One module, frame and pair of simulators live across all cases, and init() brings the module
// back to its start page; only refusalsComeInOrder rebuilds a module, in a child process.
class TestAdvancedModule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void startPageLayoutFollowsTheSettings_data();
    void startPageLayoutFollowsTheSettings();
    void refusalsComeInOrder_data();
    void refusalsComeInOrder();
    void authorisationDecidesTheClonePage_data();
    void authorisationDecidesTheClonePage();
    void nextWhileTheGrantIsAwaitedAsksOnce();
    void securityEnhancementRefusesTheClonePage();
    void securityRefusalOutlastsSpaceReportsAndStarts();
    void fileSystemOfTheDirectoryDecidesTheSpaceCheck_data();
    void fileSystemOfTheDirectoryDecidesTheSpaceCheck();
    void cancelledChooserKeepsTheLocation();
    void spaceReportDecidesTheLocation_data();
    void spaceReportDecidesTheLocation();
    void conflictOrFailedCheckLeavesTheWindowAlone();
    void cloneRunsToItsResultAndOpensTheImageDirectory();
    void refusedCloneShowsTheFailureOverTheClonePage_data();
    void refusedCloneShowsTheFailureOverTheClonePage();
    void strayReportsNeitherEndNorUnlockARunningClone();

private:
    // True in the child that refusalsComeInOrder starts; initTestCase() and init() then do
    // nothing, so the child uses its own frame and module and the parent's simulators.
    bool isRefusalChild() const { return !qEnvironmentVariableIsEmpty(RefusalChildMarker); }
    void walkRefusalRow();
    void mountMedia();
    QString mediaDir(const QString &below) const;
    void openClonePage();
    QWidget *clonePage() const { return m_frame.topPage(); }
    QPushButton *button(const QString &accessibleName) const;
    QLabel *tips() const;
    QLabel *locationLabel() const;
    /// The location the clone page shows, read back whole.
    QString location() const;
    /// Chooses @p dir on the clone page; true once the daemon was asked
    /// for its space.
    bool chooseChecked(const QString &dir);
    /// Chooses @p dir and hands its space report back: the page then knows
    /// its location.
    void chooseWithReport(const QString &dir, const QString &report);
    QJsonArray lastCloneRequest();
    int callCount(SimProcess &sim, const QString &member);

    // The fixture tree that stands in for the file system the module reads: fstab, os-version, the
    // mount table and the settings file are written here.
    SysRootFixture m_root;
    // Fake lsblk and df, each answering an argument pattern and recording the arguments it was
    // called with.
    FakeTools m_tools;
    // Real directories that serve as mount points, so the directory chooser can open them.
    QTemporaryDir m_media;
    // Owns the daemon's bus name; init() reloads its script, and its control() records calls and
    // emits signals.
    SimProcess m_daemon{QStringLiteral(YRA_DAEMON_SIM), QStringLiteral("com.corvel.yrarecovery")};
    // Answers the module's authorisation checks; cases that change its answer set the immediate
    // grant back afterwards.
    SimProcess m_polkit{QStringLiteral(YRA_POLKIT_SIM), QStringLiteral("org.freedesktop.PolicyKit1")};
    // Declared before m_module, so when the members are destroyed the module goes first and never
    // outlives the proxy it holds.
    std::unique_ptr<ComCorvelDaemonYrarecoveryInterface> m_proxy;
    // Records each navigation and lock call as text, such as "push X", "back", "pop", "home" or
    // "switch 0", and keeps the page stack that topPage() reads.
    RecordingFrame m_frame;
    std::unique_ptr<AdvancedModule> m_module;
    UrlCatcher m_urls;
};

// Builds the one world that every case shares; in the refusal child it does nothing.
void TestAdvancedModule::initTestCase()
{
    if (isRefusalChild())
        return;
    // The full-disk table and edition 1 pass every check on the start page, so later cases reach
    // the clone page.
    m_root.write(QStringLiteral("/etc/fstab"), FullDiskFstab);
    m_root.write(QStringLiteral("/etc/os-version"), osVersion(1));
    mountMedia();
    // Maps UUIDs to devices; with the mount table this is how /dev/sdc1 becomes "uuid-usb2" in the
    // clone request.
    m_tools.add(QStringLiteral("lsblk"), QStringLiteral("--output UUID,PATH"),
                "UUID PATH\nuuid-root /dev/sda2\nuuid-usb /dev/sdb1\nuuid-usb2 /dev/sdc1\n");
    // Answers ext4 for every directory until a case swaps it out, and each case that does restores
    // it.
    m_tools.add(QStringLiteral("df"), QStringLiteral("-T *"), dfOutput(QStringLiteral("ext4")));

    using namespace PolkitSimScript;
    // The admin action is granted at once, so openClonePage() needs no user.
    m_polkit.setScript({{QStringLiteral("methods"), checks({forAction(ADMIN_AUTH_ACTION_ID, granted())})}});
    QVERIFY(m_polkit.start());
    QVERIFY(m_daemon.start());
    // Registered before the proxy is made, so that its typed calls can marshal.
    registerDBusMetaTypes();
    m_proxy = std::make_unique<ComCorvelDaemonYrarecoveryInterface>(
        QStringLiteral("com.corvel.yrarecovery"), QStringLiteral("/com/corvel/yrarecovery"),
        QDBusConnection::systemBus());
    // The proxy waits up to 20 s for a reply from the simulator.
    m_proxy->setTimeout(20000);

    // The module gets the recording frame and the proxy; initialize() has to run before the first
    // active().
    m_module = std::make_unique<AdvancedModule>(&m_frame, m_proxy.get());
    m_module->initialize();
    // Pressing "View Image File" therefore opens no file manager; the URL lands in m_urls.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "open");
}

void TestAdvancedModule::init()
{
    if (isRefusalChild())
        return;
    m_urls.urls.clear();
    // Two cases switch security enhancement on; resetting it here keeps it from leaking into the
    // next case.
    m_module->setSecurityEnhance(false);
    // An idle daemon whose checks and clone requests succeed with 0. GetContext only matters once
    // a case makes IsRunning true: it then names the task "{other}" of user erin.
    QVERIFY(m_daemon.control().setScript(
        {{QStringLiteral("methods"),
          QJsonObject{{QStringLiteral("IsRunning"), reply({false})},
                      {QStringLiteral("GetContext"), reply({0, QStringLiteral("{other}"), QStringLiteral("erin"),
                                                            0, 40})},
                      {QStringLiteral("CheckGhostBackupDiskSpace"), reply({0})},
                      {QStringLiteral("CreateYImg"), reply({0})}}}}));
    // Whatever the case before left, the next one starts on the start page.
    m_module->active();
    QCOMPARE(m_frame.topPageName(), StartPage);
    // Drops the calls made while getting back to the start page, so each case compares only its
    // own.
    m_frame.takeCalls();
}

void TestAdvancedModule::cleanupTestCase()
{
    // Undone here because m_urls is destroyed with the test object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // The module is destroyed while the frame, proxy and simulators still exist.
    m_module.reset();
}

// Two removable disks whose mount points share a prefix in text.
void TestAdvancedModule::mountMedia()
{
    // The canonical path, so that the mount table written here and the directories handed to the
    // chooser spell the same path.
    const QString media = QDir(m_media.path()).canonicalPath();
    // "my #1 100%" puts URL-special characters into a name that travels to the daemon and back out
    // as a file URL.
    QVERIFY(QDir(media).mkpath(QStringLiteral("usb/images")));
    QVERIFY(QDir(media).mkpath(QStringLiteral("usb2/my #1 100%")));
    // The mount table lines: /dev/sda2 on /, /dev/sdb1 on <media>/usb and /dev/sdc1 on
    // <media>/usb2; the first mount point is a text prefix of the second.
    m_root.write(QStringLiteral("/proc/self/mounts"),
                 "proc /proc proc rw 0 0\n/dev/sda2 / ext4 rw 0 0\n/dev/sdb1 " + media.toUtf8()
                     + "/usb ext4 rw 0 0\n/dev/sdc1 " + media.toUtf8() + "/usb2 ext4 rw 0 0\n");
}

QString TestAdvancedModule::mediaDir(const QString &below) const
{
    // Uses the same canonical base as mountMedia(), so chosen paths match the mount table.
    return QDir(m_media.path()).canonicalPath() + QLatin1Char('/') + below;
}

QPushButton *TestAdvancedModule::button(const QString &accessibleName) const
{
    return named<QPushButton>(clonePage(), accessibleName);
}

QLabel *TestAdvancedModule::tips() const
{
    return named<QLabel>(clonePage(), QStringLiteral("yraAdvancedGhost_ErrorInfoLabel"));
}

QLabel *TestAdvancedModule::locationLabel() const
{
    return named<QLabel>(clonePage(), QStringLiteral("yraAdvancedGhost_StorageLocation"));
}

QString TestAdvancedModule::location() const
{
    // A hidden location label counts as no location, even when the page still holds text in it.
    if (!locationLabel()->isVisible())
        return QString();
    return qobject_cast<AdvancedGhostWidget *>(clonePage())->location();
}

void TestAdvancedModule::openClonePage()
{
    // Works only from the start page, which init() guarantees.
    QWidget *start = m_frame.topPage();
    QVERIFY(start && start->accessibleName() == StartPage);
    // Clicking the card selects the clone item; Next is enabled only after that.
    QTest::mouseClick(named(start, QStringLiteral("yra_itemGhostFrame")), Qt::LeftButton);
    auto *next = named<QPushButton>(start, QStringLiteral("yraAdvanced_Next"));
    QVERIFY(next->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    // The grant comes back through the bus, so the clone page arrives some time after the click.
    QTRY_COMPARE(m_frame.topPageName(), ClonePage);
}

bool TestAdvancedModule::chooseChecked(const QString &dir)
{
    // The count from before, so that waitForCall waits for one more check than existed, not merely
    // for any check.
    const int checks = callCount(m_daemon, QStringLiteral("CheckGhostBackupDiskSpace"));
    QPushButton *select = button(QStringLiteral("yraAdvancedGhost_SelectADirectory"));
    answerDialog([&] {
        QTest::mouseClick(select, Qt::LeftButton);
        // Keeps the click's event loop running briefly, so that answerDialog can meet the chooser.
        QTest::qWait(50);
    }, dir);
    // False when no new check reaches the daemon within 5 s, e.g. after a cancel or a refused file
    // system.
    return m_daemon.control().waitForCall(QStringLiteral("CheckGhostBackupDiskSpace"), 5000, checks + 1);
}

void TestAdvancedModule::chooseWithReport(const QString &dir, const QString &report)
{
    QVERIFY(chooseChecked(dir));
    // The lock's "switch 0" must be recorded before the report goes out, or the report could
    // arrive ahead of the lock and the unlock wait would pass too early.
    QTRY_VERIFY(m_frame.calls.contains(QStringLiteral("switch 0")));
    QVERIFY(m_daemon.control().emitSignal(QStringLiteral("ReportSpace"), {report}));
    // The last recorded call is the unlock, so the page has taken the report in.
    QTRY_VERIFY(m_frame.calls.endsWith(QStringLiteral("switch 1")));
}

QJsonArray TestAdvancedModule::lastCloneRequest()
{
    // Every recorded CreateYImg call with its arguments; the first argument is itself the array of
    // request fields.
    const QJsonArray calls = m_daemon.control().calls(QStringLiteral("CreateYImg"));
    if (calls.isEmpty())
        return QJsonArray();
    // The request fields of the most recent clone request, or an empty array when none was made.
    return calls.last().toObject().value(QStringLiteral("args")).toArray().first().toArray();
}

int TestAdvancedModule::callCount(SimProcess &sim, const QString &member)
{
    // Counts the calls recorded so far, including those from earlier cases, so callers compare
    // against a count taken first.
    return int(sim.control().calls(member).size());
}

void TestAdvancedModule::startPageLayoutFollowsTheSettings_data()
{
    // ui_layout_advance 3001 gives a 600x85 row; 3002 gives a 300x260 card with a help label; a
    // missing or unknown value falls back to the row.
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QSize>("cardSize");
    QTest::addColumn<bool>("help");
    QTest::newRow("no setting: a row") << QByteArray() << QSize(600, 85) << false;
    QTest::newRow("a row") << QByteArray("3001") << QSize(600, 85) << false;
    QTest::newRow("a card with help") << QByteArray("3002") << QSize(300, 260) << true;
    QTest::newRow("an unknown layout: a row") << QByteArray("2002") << QSize(600, 85) << false;
}

void TestAdvancedModule::startPageLayoutFollowsTheSettings()
{
    QFETCH(QByteArray, setting);
    QFETCH(QSize, cardSize);
    QFETCH(bool, help);
    const QString settings = QStringLiteral("/etc/yra-recovery/yra-recovery.ini");
    // Written before the page exists and removed right after show(), so the page has read its
    // layout by then and later cases find no file.
    m_root.write(settings, setting.isEmpty() ? QByteArray() : "[layout]\nui_layout_advance=" + setting + "\n");
    // Starts in the light theme so that switching to dark below must change the icon.
    VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::LightType);
    AdvancedWidget page;
    page.show();
    m_root.remove(settings);
    QCOMPARE(named(&page, QStringLiteral("yra_itemGhostFrame"))->size(), cardSize);
    auto *helpLabel = named<QLabel>(&page, QStringLiteral("yraAdvanced_HelpLabel"));
    // Only the card layout has a help label; in the row rows the case ends here.
    QCOMPARE(helpLabel != nullptr, help);
    if (!help)
        return;

    // Looks for any visible HelpDialog among top-level windows, since the dialog is not a child of
    // the page.
    const auto shownHelp = [] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<HelpDialog *>(widget) && widget->isVisible())
                return true;
        }
        return false;
    };
    QEvent enter(QEvent::Enter);
    // Hovering shows the help dialog, and leaving hides it again.
    QApplication::sendEvent(helpLabel, &enter);
    QVERIFY(shownHelp());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(helpLabel, &leave);
    QVERIFY(!shownHelp());

    // The dark theme's icon replaces the light one at once.
    const QImage light = helpLabel->pixmap().toImage();
    VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::DarkType);
    // Checked right after the theme switch, with no waiting, so the label must follow the theme at
    // once.
    QVERIFY(helpLabel->pixmap().toImage() != light);
    // The dark icon must equal what HelpDialog::helpIcon gives for argument 2.
    QCOMPARE(helpLabel->pixmap().toImage(), HelpDialog::helpIcon(2).toImage());
    // Resets the light theme for the cases that follow.
    VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::LightType);
}

void TestAdvancedModule::refusalsComeInOrder_data()
{
    // Each row fixes the checks before one refusal and lets the rest fail too, so the message
    // shows which check runs first: fstab, then edition, then LVM on crypt, then encrypted-or-LVM.
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<int>("editionType");
    QTest::addColumn<bool>("lvmOnCrypt");
    QTest::addColumn<bool>("encryptedOrLvm");
    QTest::addColumn<QString>("message");

    QTest::newRow("no full-disk install before everything") << false << 3 << true << true << Unsupported;
    QTest::newRow("the community edition before the disks") << true << 3 << true << true << Unsupported;
    QTest::newRow("LVM on an encrypted disk before the rest") << true << 1 << true << true << EncryptedPartition;
    QTest::newRow("encrypted or LVM") << true << 1 << false << true << Unsupported;
    // The only row that passes; it must go to the polkit check and then to the clone page.
    QTest::newRow("nothing in the way asks for the grant") << true << 1 << false << false << QString();
}

void TestAdvancedModule::refusalsComeInOrder()
{
    if (isRefusalChild()) {
        walkRefusalRow();
        return;
    }
    // The fstab and the edition are read once for the life of a process:
    // each row walks in a process of its own.
    QFETCH(QString, message);
    // The child has no simulators of its own, so its authorisation check arrives at the parent's
    // polkit simulator and is counted here.
    const int checksBefore = callCount(m_polkit, QStringLiteral("CheckAuthorization"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(RefusalChildMarker), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    // The child's test log then shows in the parent's output.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // The "function:tag" argument makes the child run only this function, and only the current
    // row.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("refusalsComeInOrder:%1").arg(QString::fromUtf8(QTest::currentDataTag()))});
    QVERIFY(child.waitForFinished(60000));
    // Exit code 0 means every check in the child passed; afterwards, exactly one authorisation
    // check is allowed, and only for the row with no message.
    QCOMPARE(child.exitCode(), 0);
    // A refusal asks for no authorisation.
    QCOMPARE(callCount(m_polkit, QStringLiteral("CheckAuthorization")) - checksBefore, message.isEmpty() ? 1 : 0);
}

// Writes the fixture before building the module, since the module reads fstab and edition once per
// process.
void TestAdvancedModule::walkRefusalRow()
{
    QFETCH(bool, fullDisk);
    QFETCH(int, editionType);
    QFETCH(bool, lvmOnCrypt);
    QFETCH(bool, encryptedOrLvm);
    m_root.write(QStringLiteral("/etc/fstab"), fullDisk ? FullDiskFstab : PlainFstab);
    m_root.write(QStringLiteral("/etc/os-version"), osVersion(editionType));

    RecordingFrame frame;
    // No proxy: the walk ends on the start page or on the clone page and never asks the daemon
    // anything.
    AdvancedModule module(&frame, nullptr);
    module.initialize();
    // Both flags are set before active(), so the start page already knows them when Next is
    // clicked.
    module.setLvmOnCrypt(lvmOnCrypt);
    module.setEncryptedOrLvm(encryptedOrLvm);
    module.active();
    QWidget *start = frame.topPage();
    QTest::mouseClick(named(start, QStringLiteral("yra_itemGhostFrame")), Qt::LeftButton);
    auto *next = named<QPushButton>(start, QStringLiteral("yraAdvanced_Next"));
    // Answers the refusal dialog and returns its text; the text is empty when no dialog opened.
    const QString shown = answerDialog([next] { QTest::mouseClick(next, Qt::LeftButton); });
    QTEST(shown, "message");
    if (shown.isEmpty())
        QTRY_COMPARE(frame.topPageName(), ClonePage);
    // Waits past any late push, then checks that a refusal really left the start page in place.
    QTest::qWait(100);
    QCOMPARE(frame.topPageName(), shown.isEmpty() ? ClonePage : StartPage);
}

void TestAdvancedModule::authorisationDecidesTheClonePage_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<bool>("granted");
    // Granted after a delay, refused, and refused as a dismissal; only a grant may change the
    // page.
    QTest::newRow("granted") << PolkitSimScript::granted(200) << true;
    QTest::newRow("refused") << PolkitSimScript::refused() << false;
    QTest::newRow("dismissed") << PolkitSimScript::refused(true) << false;
}

void TestAdvancedModule::authorisationDecidesTheClonePage()
{
    QFETCH(QJsonObject, answer);
    QFETCH(bool, granted);
    using namespace PolkitSimScript;
    // Only the admin action's answer changes; the end of the case puts back the immediate grant.
    QVERIFY(m_polkit.control().updateScript(checks({forAction(ADMIN_AUTH_ACTION_ID, answer)})));
    const int checksBefore = callCount(m_polkit, QStringLiteral("CheckAuthorization"));

    QWidget *start = m_frame.topPage();
    QTest::mouseClick(named(start, QStringLiteral("yra_itemGhostFrame")), Qt::LeftButton);
    QTest::mouseClick(named<QPushButton>(start, QStringLiteral("yraAdvanced_Next")), Qt::LeftButton);
    QVERIFY(m_polkit.control().waitForCall(QStringLiteral("CheckAuthorization"), 5000, checksBefore + 1));
    const QJsonArray check =
        m_polkit.control().calls(QStringLiteral("CheckAuthorization")).last().toObject().value("args").toArray();
    // The action id is the second argument of CheckAuthorization.
    QCOMPARE(check.at(1).toString(), ADMIN_AUTH_ACTION_ID);

    if (granted) {
        QTRY_COMPARE(m_frame.topPageName(), ClonePage);
        // Exactly one push, and no lock calls, on the way to the clone page.
        QCOMPARE(m_frame.takeCalls(), QStringList{QStringLiteral("push %1").arg(ClonePage)});
        // A fresh clone page: no location, no tip, Create disabled, and the directory chooser
        // ready.
        QVERIFY(location().isEmpty());
        QVERIFY(!tips()->isVisible());
        QVERIFY(!button(QStringLiteral("yraAdvancedGhost_Create"))->isEnabled());
        QVERIFY(button(QStringLiteral("yraAdvancedGhost_SelectADirectory"))->isEnabled());
    } else {
        // Time enough for a late push; a refused or dismissed grant must leave both the page and
        // the frame's record untouched.
        QTest::qWait(300);
        QCOMPARE(m_frame.topPageName(), StartPage);
        QVERIFY(m_frame.calls.isEmpty());
    }
    QVERIFY(m_polkit.control().updateScript(checks({forAction(ADMIN_AUTH_ACTION_ID, PolkitSimScript::granted())})));
}

void TestAdvancedModule::nextWhileTheGrantIsAwaitedAsksOnce()
{
    using namespace PolkitSimScript;
    // The delayed grant leaves a window in which Next is clicked a second time.
    QVERIFY(m_polkit.control().updateScript(checks({forAction(ADMIN_AUTH_ACTION_ID, granted(400))})));
    const int checksBefore = callCount(m_polkit, QStringLiteral("CheckAuthorization"));
    QWidget *start = m_frame.topPage();
    QTest::mouseClick(named(start, QStringLiteral("yra_itemGhostFrame")), Qt::LeftButton);
    auto *next = named<QPushButton>(start, QStringLiteral("yraAdvanced_Next"));
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);

    QTRY_COMPARE(m_frame.topPageName(), ClonePage);
    // Waits long past the delay, so that a second grant would already have pushed a second page.
    QTest::qWait(800);
    QVERIFY(m_polkit.control().updateScript(checks({forAction(ADMIN_AUTH_ACTION_ID, granted())})));
    QCOMPARE(callCount(m_polkit, QStringLiteral("CheckAuthorization")), checksBefore + 1);
    QCOMPARE(m_frame.takeCalls(), QStringList{QStringLiteral("push %1").arg(ClonePage)});
    // Cancel, the clone page's way back, leads to the start page at once.
    QTest::mouseClick(button(QStringLiteral("yraAdvancedGhost_Cancel")), Qt::LeftButton);
    // Compared at once, with no retry: Cancel must go back synchronously.
    QCOMPARE(m_frame.topPageName(), StartPage);
}

void TestAdvancedModule::securityEnhancementRefusesTheClonePage()
{
    m_module->setSecurityEnhance(true);
    // The clone page still opens; the refusal is shown on it instead of on the start page.
    openClonePage();
    QVERIFY(tips()->isVisible());
    QCOMPARE(tips()->text(),
             QStringLiteral("The system has enabled peripherals management, cannot use full machine backup."));
    QCOMPARE(tips()->styleSheet(), RedStyle);
    QVERIFY(!button(QStringLiteral("yraAdvancedGhost_SelectADirectory"))->isEnabled());
    QVERIFY(!button(QStringLiteral("yraAdvancedGhost_Create"))->isEnabled());

    m_frame.takeCalls();
    QTest::mouseClick(button(QStringLiteral("yraAdvancedGhost_Cancel")), Qt::LeftButton);
    // Cancel sends a single "back" to the frame, with no lock or unlock.
    QCOMPARE(m_frame.takeCalls(), QStringList{QStringLiteral("back")});
    QCOMPARE(m_frame.topPageName(), StartPage);
}

void TestAdvancedModule::securityRefusalOutlastsSpaceReportsAndStarts()
{
    const QString refusal =
        QStringLiteral("The system has enabled peripherals management, cannot use full machine backup.");
    m_module->setSecurityEnhance(true);
    openClonePage();
    m_frame.takeCalls();

    // Another client's successful check, as the daemon broadcasts it.
    QSignalSpy reports(m_proxy.get(), &ComCorvelDaemonYrarecoveryInterface::ReportSpace);
    // A successful report for another client's directory, the kind that does change the location
    // when no refusal is in place.
    const QString dir = mediaDir(QStringLiteral("usb/images"));
    QVERIFY(m_daemon.control().emitSignal(QStringLiteral("ReportSpace"), {spaceReport(0, dir)}));
    // The spy shows the proxy has the signal, so the unchanged page below is really the page's
    // answer to it.
    QTRY_COMPARE(reports.size(), 1);
    QCOMPARE(tips()->text(), refusal);
    QCOMPARE(tips()->styleSheet(), RedStyle);
    QVERIFY(location().isEmpty());
    QVERIFY(!button(QStringLiteral("yraAdvancedGhost_SelectADirectory"))->isEnabled());
    QVERIFY(!button(QStringLiteral("yraAdvancedGhost_Create"))->isEnabled());
    // No lock or unlock either; the refusal blocks every effect of the report.
    QCOMPARE(m_frame.calls, QStringList());

    // A start that reaches the module all the same is refused again.
    const int clones = callCount(m_daemon, QStringLiteral("CreateYImg"));
    // Emits the page's start signal directly, getting past the disabled Create button.
    Q_EMIT qobject_cast<AdvancedGhostWidget *>(clonePage())->startMakeBtnSignal(dir);
    QTest::qWait(300);
    // No clone request reaches the daemon, and the page stays as it was.
    QCOMPARE(callCount(m_daemon, QStringLiteral("CreateYImg")), clones);
    QCOMPARE(m_frame.topPageName(), ClonePage);
    QCOMPARE(m_frame.calls, QStringList());
    QCOMPARE(tips()->text(), refusal);
    QVERIFY(!button(QStringLiteral("yraAdvancedGhost_Create"))->isEnabled());
}

void TestAdvancedModule::fileSystemOfTheDirectoryDecidesTheSpaceCheck_data()
{
    QTest::addColumn<QString>("fsType");
    QTest::addColumn<bool>("supported");
    QTest::newRow("ext4") << "ext4" << true;
    QTest::newRow("btrfs") << "btrfs" << true;
    QTest::newRow("xfs") << "xfs" << true;
    QTest::newRow("vfat") << "vfat" << false;
    QTest::newRow("ntfs") << "ntfs" << false;
    // df prints only its header, so the directory's file system stays unknown.
    QTest::newRow("df knows no device") << "" << false;
}

void TestAdvancedModule::fileSystemOfTheDirectoryDecidesTheSpaceCheck()
{
    QFETCH(QString, fsType);
    QFETCH(bool, supported);
    openClonePage();
    // A location from an earlier check, which a refusal clears.
    const QString dir = mediaDir(QStringLiteral("usb/images"));
    // Sets a location first, so the unsupported rows can show a refusal clearing it.
    chooseWithReport(dir, spaceReport(0, dir));
    // The long temporary path is cut in the middle; its tool tip holds it.
    QVERIFY(locationLabel()->text().startsWith(LocationPrefix));
    // The temporary path is too long for the label, so the label elides it with U+2026 while
    // location() still yields the whole path.
    QVERIFY(locationLabel()->text().contains(QChar(0x2026)));
    QCOMPARE(locationLabel()->toolTip(), dir);
    QCOMPARE(location(), dir);
    // Removed before the new answer is added, so only the new type is given for "-T *".
    m_tools.remove(QStringLiteral("df"));
    m_tools.add(QStringLiteral("df"), QStringLiteral("-T *"),
                fsType.isEmpty() ? QByteArray("Filesystem Type 1K-blocks Used Available Use% Mounted on\n")
                                 : dfOutput(fsType));

    const int checks = callCount(m_daemon, QStringLiteral("CheckGhostBackupDiskSpace"));
    QPushButton *select = button(QStringLiteral("yraAdvancedGhost_SelectADirectory"));
    answerDialog([&] {
        QTest::mouseClick(select, Qt::LeftButton);
        QTest::qWait(50);
    }, dir);
    // df is asked with "-T" and the chosen directory, in that order.
    QCOMPARE(m_tools.calls(QStringLiteral("df")).last(), (QStringList{QStringLiteral("-T"), dir}));
    if (supported) {
        QVERIFY(m_daemon.control().waitForCall(QStringLiteral("CheckGhostBackupDiskSpace"), 5000, checks + 1));
        // The daemon is asked about the chosen directory itself, as the first argument.
        QCOMPARE(m_daemon.control().calls(QStringLiteral("CheckGhostBackupDiskSpace")).last().toObject()
                     .value(QStringLiteral("args")).toArray().first().toString(),
                 dir);
        // While the check runs: a plain tip with no red style, the spinner, both buttons disabled,
        // and the window locking.
        QCOMPARE(tips()->text(), QStringLiteral("Calculating space..."));
        QCOMPARE(tips()->styleSheet(), QString());
        QVERIFY(named(clonePage(), QStringLiteral("yraAdvancedGhost_VSpinner"))->isVisible());
        QVERIFY(!select->isEnabled());
        QVERIFY(!button(QStringLiteral("yraAdvancedGhost_Create"))->isEnabled());
        QTRY_VERIFY(m_frame.calls.endsWith(QStringLiteral("switch 0")));
        // Answers the check, so that the window is unlocked before the next case begins.
        QVERIFY(m_daemon.control().emitSignal(QStringLiteral("ReportSpace"), {spaceReport(0, dir)}));
        QTRY_VERIFY(m_frame.calls.endsWith(QStringLiteral("switch 1")));
    } else {
        // Refused before any daemon call: red tip, location cleared, chooser available again,
        // Create disabled.
        QCOMPARE(tips()->text(), UnsupportedFileSystem);
        QCOMPARE(tips()->styleSheet(), RedStyle);
        QVERIFY(location().isEmpty());
        QVERIFY(select->isEnabled());
        QVERIFY(!button(QStringLiteral("yraAdvancedGhost_Create"))->isEnabled());
        // Long enough for a stray check to arrive; none may.
        QTest::qWait(100);
        QCOMPARE(callCount(m_daemon, QStringLiteral("CheckGhostBackupDiskSpace")), checks);
    }
    // Restores the ext4 answer that initTestCase set up, for the cases that follow.
    m_tools.remove(QStringLiteral("df"));
    m_tools.add(QStringLiteral("df"), QStringLiteral("-T *"), dfOutput(QStringLiteral("ext4")));
}

void TestAdvancedModule::cancelledChooserKeepsTheLocation()
{
    openClonePage();
    const QString dir = mediaDir(QStringLiteral("usb/images"));
    // The report's destDir differs from the chosen directory, and the location follows the report.
    chooseWithReport(dir, spaceReport(0, QStringLiteral("/data/images")));
    // Another client's failed check leaves its reason on the page.
    QVERIFY(m_daemon.control().emitSignal(QStringLiteral("ReportSpace"),
                                          {spaceReport(5, dir, QStringLiteral("The disk is busy"))}));
    QTRY_VERIFY(tips()->isVisible());
    const int checks = callCount(m_daemon, QStringLiteral("CheckGhostBackupDiskSpace"));
    // Cleared so that the check below sees whether cancelling ran df.
    m_tools.clearCalls();

    QPushButton *select = button(QStringLiteral("yraAdvancedGhost_SelectADirectory"));
    answerDialog([&] {
        QTest::mouseClick(select, Qt::LeftButton);
        QTest::qWait(50);
    });
    // A cancelled chooser hides the old tip but keeps the reported location, so Create stays
    // enabled; it runs neither df nor a new check.
    QVERIFY(!tips()->isVisible());
    QCOMPARE(location(), QStringLiteral("/data/images"));
    QVERIFY(button(QStringLiteral("yraAdvancedGhost_Create"))->isEnabled());
    QVERIFY(m_tools.calls(QStringLiteral("df")).isEmpty());
    QCOMPARE(callCount(m_daemon, QStringLiteral("CheckGhostBackupDiskSpace")), checks);
}

void TestAdvancedModule::spaceReportDecidesTheLocation_data()
{
    QTest::addColumn<int>("errCode");
    QTest::addColumn<QString>("destDir");
    QTest::addColumn<QString>("errMsg");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("createEnabled");

    const QString earlier = QStringLiteral("/data/earlier");
    QTest::newRow("enough space") << 0 << "/data/images" << "" << "/data/images" << "" << true;
    QTest::newRow("enough on an external disk")
        << 0 << "/media/u/usb/images" << "" << "/media/u/usb/images" << ExternalDisk << true;
    // errCode 2 clears the location and disables Create, while errCode 5 keeps the earlier
    // location and shows the daemon's own message.
    QTest::newRow("not enough space") << 2 << "/data/images" << "" << "" << Insufficient << false;
    QTest::newRow("the daemon's own reason")
        << 5 << "/data/images" << "The disk is read-only" << earlier << "The disk is read-only" << true;
    // Read back from the label, the name keeps the words of its prefix.
    QTest::newRow("a name holding the label's words")
        << 0 << "/d/Storage location: x" << "" << "/d/Storage location: x" << "" << true;
}

void TestAdvancedModule::spaceReportDecidesTheLocation()
{
    QFETCH(int, errCode);
    QFETCH(QString, destDir);
    QFETCH(QString, errMsg);
    QFETCH(QString, location);
    QFETCH(QString, tip);
    QFETCH(bool, createEnabled);
    openClonePage();
    const QString dir = mediaDir(QStringLiteral("usb/images"));
    // "/data/earlier" becomes the location that the errCode 5 row expects to keep.
    chooseWithReport(dir, spaceReport(0, QStringLiteral("/data/earlier")));
    m_frame.takeCalls();

    // The same directory is chosen again; this check is the one the row's report answers.
    QVERIFY(chooseChecked(dir));
    // The window stays locked until the daemon reports.
    QTRY_COMPARE(m_frame.calls, LockAll);
    // After the lock has arrived, waiting and then finding exactly five calls shows that nothing
    // else was recorded while the check was pending.
    QTest::qWait(200);
    QCOMPARE(m_frame.takeCalls().size(), 5);
    QVERIFY(m_daemon.control().emitSignal(QStringLiteral("ReportSpace"), {spaceReport(errCode, destDir, errMsg)}));
    QTRY_COMPARE(m_frame.calls, UnlockAll);

    // this-> is needed because the fetched column named location hides the member function.
    QCOMPARE(this->location(), location);
    // Each location here is short enough to be shown whole, and is read
    // back from the label's text.
    QVERIFY(!locationLabel()->text().contains(QChar(0x2026)));
    // The tip is visible exactly when the row expects text, and only then is it checked for the
    // red style.
    QCOMPARE(tips()->isVisible(), !tip.isEmpty());
    QCOMPARE(tips()->text(), tip);
    if (!tip.isEmpty())
        QCOMPARE(tips()->styleSheet(), RedStyle);
    QCOMPARE(button(QStringLiteral("yraAdvancedGhost_Create"))->isEnabled(), createEnabled);
    QVERIFY(button(QStringLiteral("yraAdvancedGhost_SelectADirectory"))->isEnabled());
    // Whatever the report, the spinner goes away and the chooser is usable again.
    QVERIFY(!named(clonePage(), QStringLiteral("yraAdvancedGhost_VSpinner"))->isVisible());
    // The chooser button's text follows whether a location is known.
    QCOMPARE(button(QStringLiteral("yraAdvancedGhost_SelectADirectory"))->text(),
             this->location().isEmpty() ? QStringLiteral("Select a directory") : QStringLiteral("Reselect a directory"));
}

void TestAdvancedModule::conflictOrFailedCheckLeavesTheWindowAlone()
{
    openClonePage();
    m_frame.takeCalls();
    const QString dir = mediaDir(QStringLiteral("usb/images"));
    QPushButton *select = button(QStringLiteral("yraAdvancedGhost_SelectADirectory"));
    // The same chooser answer, used twice under different daemon scripts.
    const auto choose = [&] {
        answerDialog([&] {
            QTest::mouseClick(select, Qt::LeftButton);
            QTest::qWait(50);
        }, dir);
    };

    // With the daemon busy, the module asks GetContext and turns the answer from init() into both
    // its warning and the tip.
    QVERIFY(m_daemon.control().updateScript({{QStringLiteral("IsRunning"), reply({true})}}));
    const int checks = callCount(m_daemon, QStringLiteral("CheckGhostBackupDiskSpace"));
    // The module's warning names the user whose task runs.
    QTest::ignoreMessage(QtWarningMsg, "onCheckSpace, another task is running, operateID = {other}, "
                                       "userName = erin, opType = 0, progress = 40");
    // ignoreMessage() has to come before the action that logs, or the warning fails the case.
    choose();
    QTRY_COMPARE(tips()->text(), QStringLiteral("Task conflict, user erin's task System Backup has not been completed"));
    QCOMPARE(tips()->styleSheet(), RedStyle);
    QVERIFY(select->isEnabled());

    // IsRunning and the space check now both fail over D-Bus.
    QVERIFY(m_daemon.control().updateScript(
        {{QStringLiteral("IsRunning"), failure(QStringLiteral("no daemon"))},
         {QStringLiteral("CheckGhostBackupDiskSpace"), failure(QStringLiteral("no space check"))}}));
    choose();
    // A failed IsRunning counts as an idle daemon: the check is asked for.
    QVERIFY(m_daemon.control().waitForCall(QStringLiteral("CheckGhostBackupDiskSpace"), 5000, checks + 1));
    QTRY_COMPARE(tips()->text(), QStringLiteral("Space calculating failed"));
    QCOMPARE(tips()->styleSheet(), RedStyle);
    // A failed check leaves the chooser usable and Create disabled.
    QVERIFY(select->isEnabled());
    QVERIFY(!button(QStringLiteral("yraAdvancedGhost_Create"))->isEnabled());
    // Neither the conflict nor the failed check ever locks the window: since the takeCalls() at
    // the start, nothing was recorded.
    QCOMPARE(m_frame.calls, QStringList());
}

void TestAdvancedModule::cloneRunsToItsResultAndOpensTheImageDirectory()
{
    QJsonArray reports;
    // Progress at 30 % and 70 %, each 150 ms after the one before, then Success 300 ms later.
    for (int percent : {30, 70})
        reports.append(signalAfter(QStringLiteral("ReportProgress"),
                                   cloneReport(QStringLiteral(",\"progress\":%1,\"remainSecond\":65").arg(percent)),
                                   150));
    reports.append(signalAfter(QStringLiteral("Success"), cloneReport(QString()), 300));
    QVERIFY(m_daemon.control().updateScript(
        {{QStringLiteral("CreateYImg"), QJsonObject{{QStringLiteral("reply"), QJsonArray{0}},
                                                   {QStringLiteral("then"), reports}}}}));
    openClonePage();
    // "#" and "%" are part of the name; usb, whose mount point is a prefix
    // of usb2 in text, does not hold it.
    const QString dir = mediaDir(QStringLiteral("usb2/my #1 100%"));
    // The size comes as decimal text here, yet it must still reach the request as a number.
    chooseWithReport(dir, spaceReport(0, dir, QString(), true));
    m_frame.takeCalls();

    QTest::mouseClick(button(QStringLiteral("yraAdvancedGhost_Create")), Qt::LeftButton);
    QVERIFY(m_daemon.control().waitForCall(QStringLiteral("CreateYImg")));
    const QJsonArray request = lastCloneRequest();
    // Seven fields: user, a braced UUID as operation id, directory, UUID of the device holding it,
    // path below its mount point, the same 10 the clone's reports carry as operateType, and the
    // size.
    QCOMPARE(request.size(), 7);
    QCOMPARE(request.at(0).toString(), accountName());
    QVERIFY(request.at(1).toString().startsWith(QLatin1Char('{')));
    QVERIFY(!QUuid::fromString(request.at(1).toString()).isNull());
    QCOMPARE(request.at(2).toString(), dir);
    // The directory lies under <media>/usb2, so the device is /dev/sdc1 and lsblk gives uuid-usb2;
    // matching by text prefix would have picked <media>/usb.
    QCOMPARE(request.at(3).toString(), QStringLiteral("uuid-usb2"));
    // The directory with its mount point cut off, keeping "#" and "%" as they are.
    QCOMPARE(request.at(4).toString(), QStringLiteral("/my #1 100%"));
    QCOMPARE(request.at(5).toInt(), 10);
    // Read back as a double and cast, so the 64-bit size must arrive whole.
    QCOMPARE(qint64(request.at(6).toDouble()), BackupBytes);

    QTRY_COMPARE(m_frame.topPageName(), QStringLiteral("ProgressWidget"));
    auto *water = named(m_frame.topPage(), QStringLiteral("ProgressWidget_VWaterProgress"));
    QVERIFY(water);
    // A generous timeout for reports that arrive within about 600 ms.
    QTRY_COMPARE_WITH_TIMEOUT(m_frame.topPageName(), QStringLiteral("ResultWidget"), 10000);
    // The window is unlocked before the progress page is popped and the result pushed.
    const QStringList ended = ProgressShown + FrameUnlock + QStringList{QStringLiteral("pop")} + ResultShown;
    QCOMPARE(m_frame.takeCalls(), ended);
    QWidget *result = m_frame.topPage();
    QCOMPARE(named<QLabel>(result, QStringLiteral("ResultWidget_resultText"))->text(),
             QStringLiteral("Creation successful!"));
    QVERIFY(named<QLabel>(result, QStringLiteral("ResultWidget_introLabel"))->isVisible());
    auto *view = named<QPushButton>(result, QStringLiteral("ResultWidget_viewButton"));
    QVERIFY(view->isVisible());
    QCOMPARE(view->text(), QStringLiteral("View Image File"));

    QTest::mouseClick(view, Qt::LeftButton);
    // The URL comes from the local path, so "#" and "%" survive the round trip back to the same
    // path.
    QCOMPARE(m_urls.urls, QList<QUrl>{QUrl::fromLocalFile(dir)});
    QCOMPARE(m_urls.urls.first().toLocalFile(), dir);

    // "OK" goes home and leaves the clone page fresh for the next visit.
    QTest::mouseClick(named<QPushButton>(result, QStringLiteral("ResultWidget_Button")), Qt::LeftButton);
    // OK sends the frame home, and the start page is on top again.
    QCOMPARE(m_frame.takeCalls(), QStringList{QStringLiteral("home")});
    QCOMPARE(m_frame.topPageName(), StartPage);
}

void TestAdvancedModule::refusedCloneShowsTheFailureOverTheClonePage_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<bool>("callRefused");
    QTest::newRow("D-Bus error") << failure(QStringLiteral("clone refused")) << true;
    // A refused call, whether by D-Bus error or by a non-zero reply, never shows the progress
    // page; an Error signal after a 0 reply does.
    QTest::newRow("refused with a code") << reply({1}) << true;
    QTest::newRow("the daemon's error report")
        << QJsonObject{{QStringLiteral("reply"), QJsonArray{0}},
                       {QStringLiteral("then"),
                        QJsonArray{signalAfter(QStringLiteral("Error"),
                                               cloneReport(QStringLiteral(",\"errMsg\":\"mksquashfs failed\"")),
                                               200)}}}
        << false;
}

void TestAdvancedModule::refusedCloneShowsTheFailureOverTheClonePage()
{
    QFETCH(QJsonObject, answer);
    QFETCH(bool, callRefused);
    QVERIFY(m_daemon.control().updateScript({{QStringLiteral("CreateYImg"), answer}}));
    openClonePage();
    const QString dir = mediaDir(QStringLiteral("usb/images"));
    chooseWithReport(dir, spaceReport(0, dir));
    m_frame.takeCalls();

    QTest::mouseClick(button(QStringLiteral("yraAdvancedGhost_Create")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_frame.topPageName(), QStringLiteral("ResultWidget"), 10000);
    const QJsonArray request = lastCloneRequest();
    // The request for /dev/sdb1: uuid-usb, with "/images" below its mount point.
    QCOMPARE(request.at(2).toString(), dir);
    QCOMPARE(request.at(3).toString(), QStringLiteral("uuid-usb"));
    QCOMPARE(request.at(4).toString(), QStringLiteral("/images"));

    if (callRefused) {
        // Nothing was pushed over the clone page: nothing is popped.
        const QStringList refused = FrameUnlock + ResultShown;
        QCOMPARE(m_frame.takeCalls(), refused);
        // The result page sits directly above the clone page on the frame's stack.
        QCOMPARE(m_frame.stack.at(m_frame.stack.size() - 2)->accessibleName(), ClonePage);
    } else {
        // The progress page was shown, so it is popped before the result, as on success.
        const QStringList failed = ProgressShown + FrameUnlock + QStringList{QStringLiteral("pop")} + ResultShown;
        QCOMPARE(m_frame.takeCalls(), failed);
    }
    QWidget *page = m_frame.topPage();
    QCOMPARE(named<QLabel>(page, QStringLiteral("ResultWidget_resultText"))->text(),
             QStringLiteral("Sorry, creation failed!"));
    // A failure offers no image to view.
    QVERIFY(!named<QPushButton>(page, QStringLiteral("ResultWidget_viewButton"))->isVisible());
    QVERIFY(!named<QLabel>(page, QStringLiteral("ResultWidget_introLabel"))->isVisible());
}

void TestAdvancedModule::strayReportsNeitherEndNorUnlockARunningClone()
{
    // Another client's space report is taken even without a check here.
    openClonePage();
    // A report that arrives without a check of this page's own still sets the location.
    QVERIFY(m_daemon.control().emitSignal(QStringLiteral("ReportSpace"), {spaceReport(0, QStringLiteral("/data/x"))}));
    QTRY_COMPARE(location(), QStringLiteral("/data/x"));

    // The clone only reports progress; this case ends it itself.
    QVERIFY(m_daemon.control().updateScript(
        {{QStringLiteral("CreateYImg"),
          QJsonObject{{QStringLiteral("reply"), QJsonArray{0}},
                      {QStringLiteral("then"),
                       QJsonArray{signalAfter(QStringLiteral("ReportProgress"),
                                              cloneReport(QStringLiteral(",\"progress\":40,\"remainSecond\":9")),
                                              100)}}}}}));
    const QString dir = mediaDir(QStringLiteral("usb/images"));
    chooseWithReport(dir, spaceReport(0, dir));
    QTest::mouseClick(button(QStringLiteral("yraAdvancedGhost_Create")), Qt::LeftButton);
    QTRY_COMPARE(m_frame.topPageName(), QStringLiteral("ProgressWidget"));
    QVERIFY(m_daemon.control().waitForCall(QStringLiteral("CreateYImg")));
    // Leaves time for the scripted progress report before the record is cleared.
    QTest::qWait(300);
    m_frame.takeCalls();

    // A clone report with another operation id, then a report with this clone's id but a different
    // operateType.
    const QString otherClone = QStringLiteral("{\"operateID\":\"{other}\",\"operateType\":10}");
    const QString otherType = QStringLiteral("{\"operateID\":\"%1\",\"operateType\":23}")
                                  .arg(lastCloneRequest().at(1).toString());
    // The foreign Error logs a warning that would otherwise fail the case.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^onError, m_curOperateID: ")));
    QVERIFY(m_daemon.control().emitSignal(QStringLiteral("Error"), {otherClone}));
    QVERIFY(m_daemon.control().emitSignal(QStringLiteral("Success"), {otherClone}));
    QVERIFY(m_daemon.control().emitSignal(QStringLiteral("Success"), {otherType}));
    // A failed space report while the clone runs.
    QVERIFY(m_daemon.control().emitSignal(QStringLiteral("ReportSpace"), {spaceReport(2, dir)}));
    QTest::qWait(400);
    // None of the stray reports may end the run or unlock the window.
    QCOMPARE(m_frame.topPageName(), QStringLiteral("ProgressWidget"));
    QCOMPARE(m_frame.calls, QStringList());

    // The clone's own end, so that the next case finds the window free.
    QVERIFY(m_daemon.control().emitSignal(
        QStringLiteral("Success"),
        {cloneReport(QString()).replace(QStringLiteral("${operateID}"), lastCloneRequest().at(1).toString())}));
    // The real Success, with the request's own id, ends the run and frees the window for the next
    // case.
    QTRY_COMPARE(m_frame.topPageName(), QStringLiteral("ResultWidget"));
}

int main(int argc, char **argv)
{
    // The widget application the module's pages need, created before any test object.
    Vekta::Widget::VApplication app(argc, argv);
    TestAdvancedModule test;
    // argv is passed on, so the child's "function:tag" argument selects a single row.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_advancedmodule.moc"
