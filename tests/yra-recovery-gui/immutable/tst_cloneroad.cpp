// The system clone image as a user makes it in the real window: the clone
// card and "Next", the administrator's grant, the directory and its space,
// the start, the progress and the result with the way to the image. Against
// the daemon and polkit simulators, with fake df and lsblk, the mount table
// in the fixture tree, as the account "clara".

#include "immughostwidget.h"
#include "polkitactions.h"
#include "systembackupscene.h"
#include "userdatabase.h"
#include "vdialog.h"
#include "vfilechooseredit.h"
#include "vfiledialog.h"
#include "vektatestmain.h"
#include "vguiapplicationhelper.h"
#include "vtitlebar.h"
#include "widgettesthelpers.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <memory>
#include <unistd.h>

// Lets DeviceFixtures::Machine be a column of QTest data tables, read back with QFETCH.
Q_DECLARE_METATYPE(DeviceFixtures::Machine)

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VFileChooserEdit;
using WidgetTest::find;

namespace {

// The login name the child process runs as; CreateYImg's field 0 must equal it.
const QString Account = QStringLiteral("clara");
// Set in the process that runs as the account.
const char AccountMarker[] = "YRA_CLONE_ROAD_ACCOUNT";
// Set in a process of its own that starts without a full-disk install.
const char NoFullDiskMarker[] = "YRA_CLONE_ROAD_NO_FULL_DISK";

// Compared as exact text with the tips label's style sheet.
const QString RedStyle = QStringLiteral("QLabel {color: #FF0000;border: none;background-color: transparent;}");
const QString EnoughText = QStringLiteral("Enough available space in selected directory");
const QString InsufficientText = QStringLiteral("Insufficient space in the selected directory. Please reselect one.");
const QString ExternalTip = QStringLiteral(
    "Choosing an external disk will reduce the production speed and success rate. Please choose carefully.");

constexpr qint64 TotalBytes = 128849018880; // 120 GiB
constexpr qint64 UsedBytes = 8589934592;    // 8 GiB
// 23 GiB; the space reports carry it, and CreateYImg's field 6 must repeat it.
constexpr qint64 BackupBytes = 24696061952;

// df -T output for /dev/sdc1 mounted on /media/clara/usb2: 125829120 1K blocks (120 GiB), 8 GiB
// used, 112 GiB available; only the file system type varies, so a case can make it vfat.
QByteArray dfOutput(const QString &fsType)
{
    return "Filesystem Type 1K-blocks Used Available Use% Mounted on\n/dev/sdc1 " + fsType.toUtf8()
        + " 125829120 8388608 117440512 7% /media/clara/usb2\n";
}

// A type-7 space report, sizes as numbers or as decimal texts.
QString spaceReport(int errCode, const QString &destDir, bool sizesAsText, const QString &errMsg = QString())
{
    // Sizes as JSON numbers or as decimal strings; doubles hold these byte counts exactly, as they
    // are far below 2^53.
    const auto size = [sizesAsText](qint64 bytes) {
        return sizesAsText ? QJsonValue(QString::number(bytes)) : QJsonValue(double(bytes));
    };
    const QJsonObject report{{QStringLiteral("operateType"), 7},
                             {QStringLiteral("errCode"), errCode},
                             {QStringLiteral("destDir"), destDir},
                             {QStringLiteral("totalSizeBytes"), size(TotalBytes)},
                             {QStringLiteral("usedSizeBytes"), size(UsedBytes)},
                             {QStringLiteral("backupSizeBytes"), size(BackupBytes)},
                             {QStringLiteral("errMsg"), errMsg}};
    // Compact text, the single argument the ReportSpace signal carries.
    return QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Compact));
}

// One entry of an answer's "then" list: the signal to emit, its one text argument and the delay in
// milliseconds.
QJsonObject signalAfter(const QString &signal, const QString &payload, int delayMs)
{
    return {{QStringLiteral("signal"), signal},
            {QStringLiteral("args"), QJsonArray{payload}},
            {QStringLiteral("delayMs"), delayMs}};
}

QString progressReport(int percent)
{
    // operateType 10 is the value CreateYImg's field 5 carries; the ${operateID} placeholder
    // appears as the report's operate ID.
    return QStringLiteral("{\"operateID\":\"${operateID}\",\"operateType\":10,\"progress\":%1,\"remainSecond\":3}")
        .arg(percent);
}

// Receives the URLs the program opens instead of the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Every URL passed to open, in order, cleared in init.
    QList<QUrl> urls;

public Q_SLOTS:
    // Named by text in setUrlHandler, so it must stay a slot named open that takes a QUrl.
    void open(const QUrl &url) { urls.append(url); }
};

} // namespace

class TestCloneRoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void cleanupTestCase();

    void cloneIsRefusedOnEncryptedOrLvmSystems_data();
    void cloneIsRefusedOnEncryptedOrLvmSystems();
    void cloneIsRefusedWithoutAFullDiskInstall();
    void grantOpensAnEmptyClonePage();
    void directoryOnAnUnsupportedFileSystemIsRefusedWithoutAskingTheDaemon();
    void eachSpaceReportDecidesTheStart();
    void failedSpaceCheckLeavesTheWindowUnlocked();
    void conflictAtTheSpaceCheckResetsTheChooser();
    void cloneRunsToTheResultAndOpensItsDirectory();
    void refusedCreateYImgShowsTheFailureUnlocked_data();
    void refusedCreateYImgShowsTheFailureUnlocked();
    void daemonErrorEndsTheCloneWithoutTheViewButton();
    void strayReportNeitherBreaksTheStartPageNorUnlocksARunningClone();

private:
    void writeMachine(const DeviceFixtures::Machine &machine);
    void openWindow();
    void pressCloneCardAndNext();
    QWidget *pageOnShow() const { return m_scene->pageOnShow(); }
    ImmuGhostWidget *openClonePage();
    void choose(const QString &dir);
    /// Chooses @p dir and waits for the daemon's (scripted) space report.
    void chooseWithReport(const QString &dir, const QString &report);
    QPushButton *startButton() const;
    bool windowLocked() const;
    bool windowUnlocked() const;
    QString dialogMessageAfter(const std::function<void()> &action);

    // Kept from case to case and recreated only after a failed case or on first use.
    std::unique_ptr<SystemBackupScene> m_scene;
    // The answers the scene had right after construction; init restores them so answers set by one
    // case do not leak into the next.
    QJsonObject m_startAnswers;
    // A fresh temporary folder per case, holding the mount points usb and usb2.
    std::unique_ptr<QTemporaryDir> m_media;
    // Set by openClonePage and cleared in cleanup, so a stale page is never reused.
    ImmuGhostWidget *m_page = nullptr;
    UrlCatcher m_urls;
};

void TestCloneRoad::init()
{
    // Each case starts in the light theme, whatever the case before left.
    VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::LightType);
    // The simulators and the fixture tree are kept from case to case; each
    // case gets its own window, the machine and the answers afresh.
    if (!m_scene) {
        // First case, or the first one after a failure dropped the scene.
        m_scene = std::make_unique<SystemBackupScene>();
        m_startAnswers = m_scene->shell.answers();
    }
    m_scene->shell.setAnswers(m_startAnswers);
    // A plain disk by default; a case that wants another machine calls writeMachine again before
    // opening the window.
    writeMachine(DeviceFixtures::plainDisk());
    ShellScene &shell = m_scene->shell;
    // A full-disk install, unless this process checks the other kind.
    QByteArray fstab = "UUID=uuid-root / ext4 defaults 0 1\n";
    // The two extra lines, which name /sysroot and /persistent on the same root uuid, are left out
    // only in the child process started with the marker.
    if (qEnvironmentVariableIsEmpty(NoFullDiskMarker))
        fstab += "UUID=uuid-root /sysroot ext4 defaults 0 1\nUUID=uuid-root /persistent ext4 defaults 0 1\n";
    shell.devices.tree.write(QStringLiteral("/etc/fstab"), fstab);

    // Removable disks mounted in a real folder (the file dialog wants real
    // directories): usb and usb2, whose names share a prefix.
    m_media = std::make_unique<QTemporaryDir>();
    // The mount table gets the canonical path of the folder.
    const QString media = QDir(m_media->path()).canonicalPath();
    QVERIFY(QDir(media).mkpath(QStringLiteral("usb/images")));
    // The name holds a space, '#' and '%', which must survive as text in the request and as a file
    // URL when the result opens the folder.
    QVERIFY(QDir(media).mkpath(QStringLiteral("usb2/my #1 100%")));
    // sda2 is the root; sdb1 is mounted on usb and sdc1 on usb2, so one mount point is a text
    // prefix of the other.
    shell.devices.tree.write(QStringLiteral("/proc/self/mounts"),
                                "proc /proc proc rw 0 0\n/dev/sda2 / ext4 rw 0 0\n/dev/sdb1 " + media.toUtf8()
                                    + "/usb ext4 rw 0 0\n/dev/sdc1 " + media.toUtf8() + "/usb2 ext4 rw 0 0\n");
    // lsblk maps paths to uuids: uuid-usb for sdb1 and uuid-usb2 for sdc1; the first row,
    // /dev/sda, has no uuid.
    shell.devices.tools.add(QStringLiteral("lsblk"), QStringLiteral("--output UUID,PATH"),
                               "UUID PATH\n                  /dev/sda\nuuid-root /dev/sda2\n"
                               "uuid-usb /dev/sdb1\nuuid-usb2 /dev/sdc1\n");
    // Removed and added again with the ext4 line, the same way the vfat case changes it.
    shell.devices.tools.remove(QStringLiteral("df"));
    shell.devices.tools.add(QStringLiteral("df"), QStringLiteral("-T *"), dfOutput(QStringLiteral("ext4")));

    // By default the space check replies 0, then 200 ms later reports enough space for the
    // directory named by the ${arg:0} placeholder.
    shell.answer(QStringLiteral("CheckGhostBackupDiskSpace"),
                    {{QStringLiteral("reply"), QJsonArray{0}},
                     {QStringLiteral("then"),
                      QJsonArray{signalAfter(QStringLiteral("ReportSpace"),
                                             spaceReport(0, QStringLiteral("${arg:0}"), true), 200)}}});

    // File URLs go to m_urls instead of the desktop, so the view button's request can be checked.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "open");
    m_urls.urls.clear();
}

void TestCloneRoad::cleanup()
{
    // Removed at the end of each case; init installs the handler again.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    m_page = nullptr;
    // The window is closed after every case; the simulators stay unless the case failed.
    if (m_scene)
        m_scene->window.reset();
    // After a failure nothing of the scene is trusted for the next case.
    if (QTest::currentTestFailed())
        m_scene.reset();
    // The temporary folders go with each case.
    m_media.reset();
}

void TestCloneRoad::cleanupTestCase()
{
    // The scene and its simulators end inside the test run, before the application object.
    m_scene.reset();
}

void TestCloneRoad::writeMachine(const DeviceFixtures::Machine &machine)
{
    // Removes the tools and the /dev tree a previous machine may have installed, so the new
    // machine starts from nothing of the old one.
    FakeTools &tools = m_scene->shell.devices.tools;
    // This also drops the lsblk entry init added, so a case that calls writeMachine again relies
    // on the machine's own tools.
    tools.remove(QStringLiteral("lsblk"));
    tools.remove(QStringLiteral("dmsetup"));
    tools.remove(QStringLiteral("smartctl"));
    QDir(m_scene->shell.devices.tree.path(QStringLiteral("/dev"))).removeRecursively();
    DeviceFixtures::install(machine, tools, m_scene->shell.devices.tree);
}

void TestCloneRoad::openWindow()
{
    // A failure here returns only from this helper; callers that need the window check the page or
    // the state afterwards.
    QVERIFY(m_scene->start());
}

void TestCloneRoad::pressCloneCardAndNext()
{
    // The clone card is row 2 of the start page; it must exist before it is pressed.
    QVERIFY(m_scene->startPageCard(2));
    m_scene->click(m_scene->startPageCard(2));
    // Next must be enabled once the card is selected.
    QVERIFY(m_scene->button(QStringLiteral("yraBackup_Next"))->isEnabled());
    m_scene->click(m_scene->button(QStringLiteral("yraBackup_Next")));
}

ImmuGhostWidget *TestCloneRoad::openClonePage()
{
    openWindow();
    pressCloneCardAndNext();
    // QTRY_VERIFY returns nothing on failure, so it runs inside a void lambda; on failure m_page
    // below stays null and the caller's QVERIFY catches it.
    [this] { QTRY_VERIFY(qobject_cast<ImmuGhostWidget *>(pageOnShow())); }();
    m_page = qobject_cast<ImmuGhostWidget *>(pageOnShow());
    return m_page;
}

void TestCloneRoad::choose(const QString &dir)
{
    // The chooser must exist and be enabled; its dialog is then driven directly, the directory
    // selected and accepted, with no clicks on the dialog itself.
    auto *chooser = find<VFileChooserEdit>(m_page, QStringLiteral("SystemClone_SelectADirectory"));
    QVERIFY(chooser && chooser->isEnabled());
    chooser->showFileDialog();
    QVERIFY(chooser->fileDialog());
    chooser->fileDialog()->selectFile(dir);
    chooser->fileDialog()->accept();
}

void TestCloneRoad::chooseWithReport(const QString &dir, const QString &report)
{
    // The report comes 500 ms after the reply, longer than the default 200 ms, which leaves time
    // to see the locked window in between.
    QVERIFY(m_scene->shell.daemon.control().updateScript(
        {{QStringLiteral("CheckGhostBackupDiskSpace"),
          QJsonObject{{QStringLiteral("reply"), QJsonArray{0}},
                      {QStringLiteral("then"), QJsonArray{signalAfter(QStringLiteral("ReportSpace"), report, 500)}}}}}));
    const QString check = QStringLiteral("CheckGhostBackupDiskSpace");
    // Counts earlier checks so the wait below waits for a call beyond them, not one from an
    // earlier step.
    const int checksBefore = int(m_scene->shell.daemon.control().calls(check).size());
    choose(dir);
    // Between the check and its report the window is locked and nothing
    // can be started.
    QVERIFY(m_scene->shell.daemon.control().waitForCall(check, 5000, checksBefore + 1));
    QTRY_VERIFY(windowLocked());
    QVERIFY(!startButton()->isEnabled());
    // Up to 10 s for the report to arrive and the window to be given back.
    QTRY_VERIFY_WITH_TIMEOUT(windowUnlocked(), 10000);
}

QPushButton *TestCloneRoad::startButton() const
{
    // Found by its text, not by an accessible name; nullptr when there is none, and callers
    // dereference it.
    for (QPushButton *button : m_page->findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("Start Backup"))
            return button;
    }
    return nullptr;
}

// Navigation, the back button, closing and the quit entry all taken away;
// false as soon as one of them is back.
bool TestCloneRoad::windowLocked() const
{
    // Stricter than the scene's own check: the navigation must be disabled and the back button
    // gone as well.
    return m_scene->windowLocked() && !m_scene->navigationEnabled() && !m_scene->backButtonVisible();
}

// Navigation, closing and the quit entry all given back.
bool TestCloneRoad::windowUnlocked() const
{
    // The back button is not part of this check.
    const Vekta::Widget::VTitlebar *bar = m_scene->window->titlebar();
    return bar->quitAction()->isEnabled() && !bar->disableFlags().testFlag(Qt::WindowCloseButtonHint)
        && m_scene->navigationEnabled();
}

QString TestCloneRoad::dialogMessageAfter(const std::function<void()> &action)
{
    QString message;
    // Queued before the action: a modal dialog runs its own event loop, where this zero timer
    // fires, reads the message and rejects the dialog so the action can return.
    QTimer::singleShot(0, this, [&message] {
        if (auto *dialog = qobject_cast<Vekta::Widget::VDialog *>(QApplication::activeModalWidget())) {
            message = dialog->message();
            dialog->reject();
        }
    });
    action();
    return message;
}

void TestCloneRoad::cloneIsRefusedOnEncryptedOrLvmSystems_data()
{
    QTest::addColumn<DeviceFixtures::Machine>("machine");
    QTest::addColumn<QString>("message");
    // An LVM inside an encrypted container is refused with the encryption message.
    QTest::newRow("LVM inside an encrypted container")
        << DeviceFixtures::luksWithLvm() << "Your system contains encrypted partition, system clone is not supported.";
    // LVM directly on a partition gets the general environment message.
    QTest::newRow("LVM on a partition") << DeviceFixtures::lvmOnPartition()
                                        << "System clone is not supported in the current environment.";
}

void TestCloneRoad::cloneIsRefusedOnEncryptedOrLvmSystems()
{
    QFETCH(DeviceFixtures::Machine, machine);
    writeMachine(machine);
    openWindow();
    // QTEST compares the returned message with the row's "message" column.
    QTEST(dialogMessageAfter([this] { pressCloneCardAndNext(); }), "message");
    // The refusal leaves the start page on show.
    QCOMPARE(pageOnShow()->accessibleName(), QStringLiteral("immuBackupWidget"));
    QTest::qWait(100);
    // After a short wait polkit still has no CheckAuthorization: the refusal comes before the
    // grant is asked for.
    QVERIFY(m_scene->polkit.control().calls(QStringLiteral("CheckAuthorization")).isEmpty());
}

void TestCloneRoad::cloneIsRefusedWithoutAFullDiskInstall()
{
    // The fstab test keeps the first table it reads for the whole process,
    // so this case runs in a process of its own.
    if (qEnvironmentVariableIsEmpty(NoFullDiskMarker)) {
        // The child runs simulators of its own under the same names.
        m_scene.reset();
        // The child runs only this case, by name, with the marker set; its init then writes an
        // fstab without the two extra lines.
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(NoFullDiskMarker), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("cloneIsRefusedWithoutAFullDiskInstall")});
        // Up to 60 s; exit code 0 means the case passed in the child.
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        return;
    }
    // Runs only in the child process.
    openWindow();
    QCOMPARE(dialogMessageAfter([this] { pressCloneCardAndNext(); }),
             QStringLiteral("System clone is not supported in the current environment."));
    QCOMPARE(pageOnShow()->accessibleName(), QStringLiteral("immuBackupWidget"));
}

void TestCloneRoad::grantOpensAnEmptyClonePage()
{
    QVERIFY(openClonePage());
    // Exactly one authorization check, and its argument 1 is the administrator action.
    const QJsonArray checks = m_scene->polkit.control().calls(QStringLiteral("CheckAuthorization"));
    QCOMPARE(checks.size(), 1);
    QCOMPARE(checks.first().toObject().value(QStringLiteral("args")).toArray().at(1).toString(),
             ADMIN_AUTH_ACTION_ID);
    // The directory field starts empty, and Start is disabled until a directory has passed the
    // space check.
    QVERIFY(find<QLineEdit>(m_page, QStringLiteral("SystemCLone_dirChooseWidgetlineEdit"))->text().isEmpty());
    QVERIFY(!startButton()->isEnabled());
    QVERIFY(windowUnlocked());
    // Opening the page asks the daemon nothing.
    QVERIFY(m_scene->shell.daemon.control().calls(QStringLiteral("CheckGhostBackupDiskSpace")).isEmpty());
}

void TestCloneRoad::directoryOnAnUnsupportedFileSystemIsRefusedWithoutAskingTheDaemon()
{
    // vfat is set before the page opens, for the df -T check of the chosen directory.
    FakeTools &tools = m_scene->shell.devices.tools;
    tools.remove(QStringLiteral("df"));
    tools.add(QStringLiteral("df"), QStringLiteral("-T *"), dfOutput(QStringLiteral("vfat")));
    QVERIFY(openClonePage());
    choose(m_media->path() + QStringLiteral("/usb/images"));

    auto *tips = find<QLabel>(m_page, QStringLiteral("yraImmuGhostWidget_tipsLabel"));
    QVERIFY(tips->isVisible());
    QCOMPARE(tips->text(), QStringLiteral("The file system of the selected directory is unsupported. Please "
                                          "select one on a disk in ext4, btrfs, xfs format."));
    QCOMPARE(tips->styleSheet(), RedStyle);
    // A short wait, then still no space check: the file system test refuses the directory before
    // the daemon is asked.
    QTest::qWait(100);
    QVERIFY(m_scene->shell.daemon.control().calls(QStringLiteral("CheckGhostBackupDiskSpace")).isEmpty());
    QVERIFY(!startButton()->isEnabled());
    QVERIFY(windowUnlocked());
}

void TestCloneRoad::eachSpaceReportDecidesTheStart()
{
    // One directory attempt: the report the daemon sends, whether Start becomes enabled, and the
    // expected card tip, space line and tips label text (empty means hidden).
    struct Step
    {
        const char *name;
        QString report;
        bool startEnabled;
        QString cardTip;
        QString spaceText;
        QString tip;
    };
    // The report's destDir is the ${arg:0} placeholder in most steps.
    const QString dir = QStringLiteral("${arg:0}");
    // One directory after another, as a user tries them: each report
    // replaces what the one before showed.
    const QList<Step> steps{
        {"enough, sizes as text", spaceReport(0, dir, true), true, EnoughText, "Available: 112.0 GB/120.0 GB", ""},
        {"not enough", spaceReport(2, dir, true), false, InsufficientText, "Available: 0GB/120.0GB", ""},
        {"enough on an external disk", spaceReport(0, QStringLiteral("/media/clara/usb2/images"), true), true,
         EnoughText, "Available: 112.0 GB/120.0 GB", ExternalTip},
        {"refused with the daemon's reason", spaceReport(5, dir, false, QStringLiteral("The disk is read-only")),
         false, InsufficientText, "Available: 0 Byte/120.0 GB", "The disk is read-only"},
        {"enough, sizes as numbers", spaceReport(0, dir, false), true, EnoughText, "Available: 112.0 GB/120.0 GB",
         ""},
    };
    // Returns the text of the first label that starts with prefix, or an empty text when no label
    // matches.
    const auto labelStarting = [this](const QString &prefix) {
        for (QLabel *label : m_page->findChildren<QLabel *>()) {
            if (label->text().startsWith(prefix))
                return label->text();
        }
        return QString();
    };

    QVERIFY(openClonePage());
    // The same directory every time, so each report has to replace what the one before showed.
    const QString chosen = m_media->path() + QStringLiteral("/usb2/my #1 100%");
    for (const Step &step : steps) {
        const char *name = step.name;
        // Each step rescripts the check and waits for the lock and the unlock around the report.
        chooseWithReport(chosen, step.report);
        const QJsonArray checks = m_scene->shell.daemon.control().calls(QStringLiteral("CheckGhostBackupDiskSpace"));
        // QVERIFY2 carries the step's name, so a failure names the step.
        QVERIFY2(checks.last().toObject().value(QStringLiteral("args")).toArray().first().toString() == chosen,
                 name);
        QVERIFY2(startButton()->isEnabled() == step.startEnabled, name);
        // The first 12 characters tell the two tips apart: "Enough avail" versus "Insufficient".
        QVERIFY2(labelStarting(step.cardTip.left(12)) == step.cardTip, name);
        QVERIFY2(labelStarting(QStringLiteral("Available: ")) == step.spaceText, name);
        auto *tips = find<QLabel>(m_page, QStringLiteral("yraImmuGhostWidget_tipsLabel"));
        // The tips label is visible exactly when the step expects some text, and its text must
        // match, empty included.
        QVERIFY2(tips->isVisible() == !step.tip.isEmpty() && tips->text() == step.tip, name);
        QVERIFY2(find<VFileChooserEdit>(m_page, QStringLiteral("SystemClone_SelectADirectory"))->isEnabled(), name);
        QVERIFY2(pageOnShow() == m_page, name);
    }
}

void TestCloneRoad::failedSpaceCheckLeavesTheWindowUnlocked()
{
    // The space check fails as a D-Bus error instead of replying.
    m_scene->shell.answer(QStringLiteral("CheckGhostBackupDiskSpace"), ShellScene::failure(QStringLiteral("no space check")));
    QVERIFY(openClonePage());
    // ignoreMessage both silences the critical log and fails the case if it never comes.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Space calculating failed, dbusErr: ")));
    choose(m_media->path() + QStringLiteral("/usb/images"));

    auto *tips = find<QLabel>(m_page, QStringLiteral("yraImmuGhostWidget_tipsLabel"));
    QTRY_COMPARE(tips->text(), QStringLiteral("Space calculating failed"));
    QVERIFY(tips->isVisible());
    QVERIFY(windowUnlocked());
    QVERIFY(!startButton()->isEnabled());
    QVERIFY(find<VFileChooserEdit>(m_page, QStringLiteral("SystemClone_SelectADirectory"))->isEnabled());
}

void TestCloneRoad::conflictAtTheSpaceCheckResetsTheChooser()
{
    // The daemon says a task is running: erin's task with the {other} operate ID.
    m_scene->shell.answer(QStringLiteral("IsRunning"), ShellScene::reply({true}));
    m_scene->shell.answer(QStringLiteral("GetContext"), ShellScene::reply({0, QStringLiteral("{other}"),
                                                                     QStringLiteral("erin"), 23, 40}));
    QVERIFY(openClonePage());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^onGhostCheckSpace")));
    choose(m_media->path() + QStringLiteral("/usb/images"));

    auto *tips = find<QLabel>(m_page, QStringLiteral("yraImmuGhostWidget_tipsLabel"));
    QTRY_VERIFY(tips->isVisible());
    QVERIFY(tips->text().startsWith(QStringLiteral("Task conflict, user erin's task ")));
    QCOMPARE(tips->styleSheet(), RedStyle);
    // The conflict clears the chosen directory and sends no space check.
    QVERIFY(find<QLineEdit>(m_page, QStringLiteral("SystemCLone_dirChooseWidgetlineEdit"))->text().isEmpty());
    QVERIFY(m_scene->shell.daemon.control().calls(QStringLiteral("CheckGhostBackupDiskSpace")).isEmpty());
    QVERIFY(windowUnlocked());
}

void TestCloneRoad::cloneRunsToTheResultAndOpensItsDirectory()
{
    QJsonArray reports;
    // Three progress reports, 150 ms apart, up to 100.
    for (int percent : {30, 70, 100})
        reports.append(signalAfter(QStringLiteral("ReportProgress"), progressReport(percent), 150));
    m_scene->shell.answer(QStringLiteral("CreateYImg"),
                    {{QStringLiteral("reply"), QJsonArray{0}}, {QStringLiteral("then"), reports}});
    QVERIFY(openClonePage());
    const QString dir = m_media->path() + QStringLiteral("/usb2/my #1 100%");
    // The space report says enough, so Start becomes enabled.
    chooseWithReport(dir, spaceReport(0, dir, true));

    QTest::mouseClick(startButton(), Qt::LeftButton);
    QVERIFY(m_scene->shell.daemon.control().waitForCall(QStringLiteral("CreateYImg")));
    const QJsonArray request = m_scene->shell.daemon.control()
                                   .calls(QStringLiteral("CreateYImg"))
                                   .first()
                                   .toObject()
                                   .value(QStringLiteral("args"))
                                   .toArray()
                                   .first()
                                   .toArray();
    // Seven fields: the account, a braced uuid as operate ID, the directory, the device uuid, the
    // path below the mount point, the operate type and the backup size.
    QCOMPARE(request.size(), 7);
    QCOMPARE(request.at(0).toString(), Account);
    QVERIFY(!QUuid::fromString(request.at(1).toString()).isNull());
    QVERIFY(request.at(1).toString().startsWith(QLatin1Char('{')));
    QCOMPARE(request.at(2).toString(), dir);
    // usb2, not usb, whose mount point is a prefix of it in text.
    QCOMPARE(request.at(3).toString(), QStringLiteral("uuid-usb2"));
    // The directory below its mount point: media/usb2/my #1 100% minus media/usb2 leaves "/my #1
    // 100%".
    QCOMPARE(request.at(4).toString(), QStringLiteral("/my #1 100%"));
    // The same operateType 10 that the progress reports carry.
    QCOMPARE(request.at(5).toInt(), 10);
    // The size comes as a JSON double and must equal the space report's 23 GiB.
    QCOMPARE(qint64(request.at(6).toDouble()), BackupBytes);

    QTRY_COMPARE(pageOnShow()->accessibleName(), QStringLiteral("ProgressWidgetV2"));
    // The running clone keeps the window locked.
    QVERIFY(windowLocked());
    // Up to 10 s for the three reports at 150 ms intervals and the page change.
    QTRY_COMPARE_WITH_TIMEOUT(pageOnShow()->accessibleName(), QStringLiteral("ResultWidgetV2"), 10000);
    QWidget *result = pageOnShow();
    QCOMPARE(find<QLabel>(result, QStringLiteral("ResultWidgetV2_resultText"))->text(),
             QStringLiteral("Creation successful!"));
    QVERIFY(find<QLabel>(result, QStringLiteral("ResultWidgetV2_introLabel"))->isVisible());
    auto *view = find<QPushButton>(result, QStringLiteral("ResultWidgetV2_viewButton"));
    QVERIFY(view->isVisible());
    QCOMPARE(view->text(), QStringLiteral("View Image File"));
    // The result page gives the window back.
    QVERIFY(windowUnlocked());

    // The view button opens the image directory once, as a file URL that turns back into the same
    // path, with its space, '#' and '%' intact.
    QTest::mouseClick(view, Qt::LeftButton);
    QCOMPARE(m_urls.urls.size(), 1);
    QCOMPARE(m_urls.urls.first(), QUrl::fromLocalFile(dir));
    QCOMPARE(m_urls.urls.first().toLocalFile(), dir);
}

void TestCloneRoad::refusedCreateYImgShowsTheFailureUnlocked_data()
{
    QTest::addColumn<QJsonObject>("answer");
    // A nonzero reply code and a D-Bus error must end on the same failure page.
    QTest::newRow("refused with a code") << ShellScene::reply({1});
    QTest::newRow("D-Bus error") << ShellScene::failure(QStringLiteral("clone refused"));
}

void TestCloneRoad::refusedCreateYImgShowsTheFailureUnlocked()
{
    QFETCH(QJsonObject, answer);
    m_scene->shell.answer(QStringLiteral("CreateYImg"), answer);
    QVERIFY(openClonePage());
    const QString dir = m_media->path() + QStringLiteral("/usb/images");
    chooseWithReport(dir, spaceReport(0, dir, true));

    // Both rows log this critical message; without it the case fails.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^onStartGhostBackup failed")));
    QTest::mouseClick(startButton(), Qt::LeftButton);
    QTRY_COMPARE(pageOnShow()->accessibleName(), QStringLiteral("ResultWidgetV2"));
    QWidget *result = pageOnShow();
    QCOMPARE(find<QLabel>(result, QStringLiteral("ResultWidgetV2_resultText"))->text(),
             QStringLiteral("Sorry, creation failed!"));
    QCOMPARE(find<QLabel>(result, QStringLiteral("ResultWidgetV2_errorMsg"))->text(),
             QStringLiteral("Failed to create the .yimg image file"));
    QVERIFY(!find<QPushButton>(result, QStringLiteral("ResultWidgetV2_viewButton"))->isVisible());
    QVERIFY(windowUnlocked());
    // The request went out for /dev/sdb1, holding the directory as "/images".
    const QJsonArray request = m_scene->shell.daemon.control()
                                   .calls(QStringLiteral("CreateYImg"))
                                   .first()
                                   .toObject()
                                   .value(QStringLiteral("args"))
                                   .toArray()
                                   .first()
                                   .toArray();
    QCOMPARE(request.at(3).toString(), QStringLiteral("uuid-usb"));
    QCOMPARE(request.at(4).toString(), QStringLiteral("/images"));
}

void TestCloneRoad::daemonErrorEndsTheCloneWithoutTheViewButton()
{
    // A progress report at 20, then an Error report 150 ms later with the daemon's message.
    m_scene->shell.answer(QStringLiteral("CreateYImg"),
                    {{QStringLiteral("reply"), QJsonArray{0}},
                     {QStringLiteral("then"),
                      QJsonArray{signalAfter(QStringLiteral("ReportProgress"), progressReport(20), 100),
                                 signalAfter(QStringLiteral("Error"),
                                             QStringLiteral("{\"operateID\":\"${operateID}\",\"operateType\":10,"
                                                            "\"errMsg\":\"mksquashfs failed\"}"),
                                             150)}}});
    QVERIFY(openClonePage());
    const QString dir = m_media->path() + QStringLiteral("/usb/images");
    chooseWithReport(dir, spaceReport(0, dir, true));

    // The module's error log is expected, and the case fails if it is missing.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^BackupModule::onError")));
    QTest::mouseClick(startButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(pageOnShow()->accessibleName(), QStringLiteral("ResultWidgetV2"), 10000);
    QWidget *result = pageOnShow();
    QCOMPARE(find<QLabel>(result, QStringLiteral("ResultWidgetV2_resultText"))->text(),
             QStringLiteral("Sorry, creation failed!"));
    QCOMPARE(find<QLabel>(result, QStringLiteral("ResultWidgetV2_errorMsg"))->text(),
             QStringLiteral("mksquashfs failed"));
    QVERIFY(!find<QPushButton>(result, QStringLiteral("ResultWidgetV2_viewButton"))->isVisible());
    // The intro label shows only on success, as the successful clone case checks.
    QVERIFY(!find<QLabel>(result, QStringLiteral("ResultWidgetV2_introLabel"))->isVisible());
    QVERIFY(windowUnlocked());
}

void TestCloneRoad::strayReportNeitherBreaksTheStartPageNorUnlocksARunningClone()
{
    // Progress 30 and no end report, so the clone is still running when the stray report arrives.
    m_scene->shell.answer(QStringLiteral("CreateYImg"),
                    {{QStringLiteral("reply"), QJsonArray{0}},
                     {QStringLiteral("then"),
                      QJsonArray{signalAfter(QStringLiteral("ReportProgress"), progressReport(30), 100)}}});
    openWindow();
    // Another client's space check, before this module made its clone page.
    // Each stray report is awaited until it reached this process; the
    // window heard it first.
    const QJsonObject stray =
        QJsonDocument::fromJson(spaceReport(2, QStringLiteral("/elsewhere"), true).toUtf8()).object();
    // Returns once the signal counter saw it; the window's receivers got it earlier.
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportSpace"), stray));
    // The start page stays on show and unlocked.
    QCOMPARE(pageOnShow()->accessibleName(), QStringLiteral("immuBackupWidget"));
    QVERIFY(windowUnlocked());

    pressCloneCardAndNext();
    QTRY_VERIFY(qobject_cast<ImmuGhostWidget *>(pageOnShow()));
    m_page = qobject_cast<ImmuGhostWidget *>(pageOnShow());
    const QString dir = m_media->path() + QStringLiteral("/usb/images");
    chooseWithReport(dir, spaceReport(0, dir, true));
    QTest::mouseClick(startButton(), Qt::LeftButton);
    QTRY_COMPARE(pageOnShow()->accessibleName(), QStringLiteral("ProgressWidgetV2"));
    QVERIFY(windowLocked());
    // The clone's own report is in before the stray one is sent.
    auto *bar = find<QProgressBar>(pageOnShow(), QStringLiteral("ProgressWidgetV2_progressBar"));
    QVERIFY(bar);
    // Waits for the clone's own progress before sending the stray report.
    QTRY_COMPARE(bar->value(), 30);

    QVERIFY(m_scene->emitReport(QStringLiteral("ReportSpace"), stray));
    // The stray report neither changes the page nor gives the window back.
    QCOMPARE(pageOnShow()->accessibleName(), QStringLiteral("ProgressWidgetV2"));
    QVERIFY(windowLocked());
}

// Runs the tests again in a process that is the account "clara" (same
// user id), so that the requests carry a name the test chose.
int main(int argc, char **argv)
{
    // The parent process only builds the user database and waits for the child; the child, with
    // the marker set, runs the tests.
    if (qEnvironmentVariableIsEmpty(AccountMarker)) {
        QCoreApplication app(argc, argv);
        // A passwd line for clara with this process's uid and gid, home /home/clara, and a group
        // clara with the same gid.
        const UserDatabase users(
            QStringLiteral("%1:x:%2:%3::/home/%1:/bin/sh\n").arg(Account).arg(getuid()).arg(getgid()).toUtf8(),
            QStringLiteral("clara:x:%1:\n").arg(getgid()).toUtf8());
        QProcessEnvironment environment = users.environment();
        environment.insert(QString::fromLatin1(AccountMarker), QStringLiteral("1"));
        QProcess child;
        child.setProcessEnvironment(environment);
        // The child's output goes straight to this process's output and error streams.
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
        // A crash or a wait that fails counts as exit code 1; otherwise the child's own code is
        // returned.
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit)
            return 1;
        return child.exitCode();
    }
    // Runs only in the child: the tests under the account clara.
    Vekta::Widget::VApplication app(argc, argv);
    TestCloneRoad test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cloneroad.moc"
