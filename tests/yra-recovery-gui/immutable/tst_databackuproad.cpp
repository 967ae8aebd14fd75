// The road of a data backup as a user walks it in the running window,
// against the daemon, polkit and security-service simulators: the data
// backup card and the ordinary user's grant, the removable destinations,
// the paths from the user's home through the file dialog, the daemon's
// size check and the backup to its result, and every way it can fail.

#include "accessibletree.h"
#include "datascene.h"
#include "polkitactions.h"
#include "testaccount.h"
#include "vektatestmain.h"
#include "utils.h"
#include "vguiapplicationhelper.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextEdit>
#include <QTreeView>
#include <QUuid>

using DataScene::json;
using DataScene::lastArgs;
using Vekta::Gui::VGuiApplicationHelper;

namespace {

// Object name of the data backup page. openDataPage polls pageName() against it, and refusals that
// keep the user on the page are compared with it.
const QString DataPage = QStringLiteral("yraDataBackup_ImmuDataBackupWidget");
// Daemon method that the start button calls first. init answers it with reply 0, and the tests
// read its arguments back through lastArgs.
const QString SizeCheck = QStringLiteral("CheckUserDataBackupSpace");
// Daemon method for the backup itself. The page sends it only after a ReportSpace that names the
// size check's identifier, and many cases assert that it stays uncalled.
const QString Backup = QStringLiteral("UserDataBackup");
const QString AddButton = QStringLiteral("yra_ImmuDataBackupWidget_addIconButton");
const QString StartButton = QStringLiteral("yra_ImmuDataBackupWidget_StartBackup");
// Tip label of the page: black "Calculating file size..." while measuring, and refusals in the
// RedTips style.
const QString Tips = QStringLiteral("yra_ImmuDataBackupWidget_Tips");
// The exact style sheet expected on a red tip. labelStyle returns the label's whole style sheet,
// so any other spacing or colour fails the comparisons.
const QString RedTips = QStringLiteral("QLabel {color: #FF5736;}");
// UUID that init gives the ext4 partition sdb1. It is the combo box's first entry and so the
// default destination, and it appears as argument 2 of both daemon calls.
const QString UsbUuid = QStringLiteral("uuid-usb");
// Expected argument 5 of both the size check and the backup. The tests compare the array whole, so
// it must hold exactly this one relative path.
const QJsonArray ExcludePaths{QStringLiteral(".config/browser/Default/virtual")};
// Set in the process that finds SELinux enforcing.
const char SecurityMarker[] = "YRA_DATA_ROAD_SELINUX";

// Builds a ReportSpace payload for @p operateID with a fixed total of 2462056448 bytes. The page
// must pass that total on, unchanged, as the backup's argument 7.
QJsonObject sizeReport(const QString &operateID, const QJsonValue &hasSpace = true)
{
    QJsonObject report{{QStringLiteral("operateType"), 8},
                       {QStringLiteral("operateID"), operateID},
                       {QStringLiteral("totalSizeBytes"), QStringLiteral("2462056448")}};
    // Only an undefined value leaves the key out, for the "no word on the space" row. False is
    // inserted, and both must be read as no room.
    if (!hasSpace.isUndefined())
        report.insert(QStringLiteral("hasSpace"), hasSpace);
    return report;
}

// ReportProgress payload. The default operateType is 2, the kind the progress bar follows, and a
// test passes 23 to show that another kind moves nothing. remainSecond is never checked.
QJsonObject progressReport(const QString &operateID, int progress, int operateType = 2)
{
    return {{QStringLiteral("operateID"), operateID},
            {QStringLiteral("operateType"), operateType},
            {QStringLiteral("progress"), progress},
            {QStringLiteral("remainSecond"), 7}};
}

// Creates the parent folders and an empty file at @p path. A failing QVERIFY here returns only
// from this helper: the failure is recorded, but the caller goes on.
void makeFile(const QString &path)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    // The file closes empty when it leaves scope. Only its existence matters to the file dialog.
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

// Each case opens the page with openDataPage, chooses paths with add through DialogHand, and
// presses start with start(), which hands back the size check's request. It then injects daemon
// reports with emitReport and reads pages, labels and recorded calls.
class TestDataBackupRoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void cleanupTestCase();

    void dataBackupRunsFromTheCardToTheResult();
    void destinationsAreTheRemovablePartitions();
    void unsupportedFileSystemIsRefusedWithoutAskingTheDaemon();
    void noRemovablePartitionLeavesNothingToAdd();
    void homeCheckTakesWholePathComponents_data();
    void homeCheckTakesWholePathComponents();
    void listedPathsAreNotAddedTwice();
    void deletingTheLastRowDisablesTheStart_data();
    void deletingTheLastRowDisablesTheStart();
    void sizeReportWithoutRoomRefusesOnThePage_data();
    void sizeReportWithoutRoomRefusesOnThePage();
    void refusedSizeCheck_data();
    void refusedSizeCheck();
    void sizeCheckErrorReportUnlocksTheWindowAndShowsTheFailure();
    void runningTaskIsAConflictAndNothingIsSent();
    void refusedBackupEndsOnTheResultPage_data();
    void refusedBackupEndsOnTheResultPage();
    void reportOfARefusedBackupIsNoLongerOurs();
    void errorReportEndsTheBackup();
    void securityManagementRefusesWithoutAnyDaemonCall_data();
    void securityManagementRefusesWithoutAnyDaemonCall();

private:
    // Starts the window, grants the data actions, then clicks the second start-page card and Next.
    // It waits up to ten seconds for the data page and returns false if any step fails.
    bool openDataPage();
    /// Adds @p names of @p dir through the file dialog.
    void add(const QString &dir, const QStringList &names);
    /// Starts with @p note; returns the size check's request.
    QJsonArray start(const QString &note = QString());
    /// The page with one folder of the home listed, started: the request.
    QJsonArray startWithOnePath();
    // Style sheet of the widget named @p name, or an empty string when no such widget exists.
    QString labelStyle(const QString &name) const;
    // True only when the spinner exists and is shown; a missing spinner counts as hidden.
    bool spinnerVisible() const;

    // Simulators and window. They are kept from case to case, and dropped after a failed case or
    // by the SELinux case before it starts its child process.
    std::unique_ptr<SystemBackupScene> m_scene;
    // Simulator answers as they stood when the scene was first built. init restores them so that
    // answers overridden by one case never reach the next.
    QJsonObject m_startAnswers;
    // Answers the file dialog with a folder and names, and records each message dialog as
    // "objectName: text". It is rebuilt for every case.
    std::unique_ptr<DialogHand> m_hand;
    // Home folder of the test account. init creates Documents/report.txt and notes.txt there so
    // that both can be chosen.
    QString m_home;
};

void TestDataBackupRoad::init()
{
    // Each case runs under the light theme, and the measuring tip's style is compared as #000000
    // under it.
    VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::LightType);
    // The simulators are kept from case to case; each case gets its own
    // window and the answers afresh.
    if (!m_scene) {
        m_scene = std::make_unique<SystemBackupScene>();
        m_startAnswers = m_scene->shell.answers();
    }
    // Restore first, then lay the per-case defaults over the restored answers.
    m_scene->shell.setAnswers(m_startAnswers);
    // Two removable partitions: sdb1 (ext4, UsbUuid) and sdb2 (vfat). The vfat one, at combo index
    // 1, is what the unsupported-file-system case picks.
    m_scene->shell.answer(QStringLiteral("ListPartition(b)"),
                          DataScene::removablePartitions(
                              {DataScene::partition(QStringLiteral("sdb1"), QStringLiteral("ext4"), UsbUuid, true),
                               DataScene::partition(QStringLiteral("sdb2"), QStringLiteral("vfat"),
                                                    QStringLiteral("uuid-vfat"), false)}));
    // Both daemon calls succeed with reply 0 by default. Refusal cases override one of them before
    // opening the page.
    m_scene->shell.answer(SizeCheck, ShellScene::reply({0}));
    m_scene->shell.answer(Backup, ShellScene::reply({0}));
    m_hand = std::make_unique<DialogHand>();
    m_home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    // Making report.txt also makes Documents, the folder most cases add.
    makeFile(m_home + QStringLiteral("/Documents/report.txt"));
    makeFile(m_home + QStringLiteral("/notes.txt"));
}

void TestDataBackupRoad::cleanup()
{
    // The window is closed after every case, while the simulators normally survive.
    if (m_scene)
        m_scene->window.reset();
    // After a failure nothing of the scene is trusted for the next case.
    if (QTest::currentTestFailed())
        m_scene.reset();
    m_hand.reset();
}

void TestDataBackupRoad::cleanupTestCase()
{
    m_scene.reset();
}

bool TestDataBackupRoad::openDataPage()
{
    // The grant must come before the card click; otherwise openDataPage returns false at once.
    if (!m_scene->start() || !DataScene::grantDataActions(*m_scene))
        return false;
    m_scene->click(m_scene->startPageCard(1));
    m_scene->click(m_scene->button(QStringLiteral("yraBackup_Next")));
    QElapsedTimer clock;
    clock.start();
    // The page may switch asynchronously, so this polls every 10 ms. The final re-read makes a
    // switch at the very last moment still count.
    while (m_scene->pageName() != DataPage && clock.elapsed() < 10000)
        QTest::qWait(10);
    return m_scene->pageName() == DataPage;
}

void TestDataBackupRoad::add(const QString &dir, const QStringList &names)
{
    // The dialog's answer must be set before the click, because the add button opens the dialog.
    m_hand->choose(dir, names);
    m_scene->click(m_scene->button(AddButton));
}

// The note is typed only when it is non-empty and the editor exists. An unchanged count of size
// checks means the page refused on its own, and an empty array is returned.
QJsonArray TestDataBackupRoad::start(const QString &note)
{
    QWidget *editor = m_scene->named(QStringLiteral("yra_ImmuDataBackupWidget_NoteContents"));
    if (!note.isEmpty() && editor)
        QTest::keyClicks(editor, note);
    // Calls pile up in the kept simulators, so the count is compared with its value before the
    // click rather than with zero.
    const qsizetype checks = m_scene->shell.daemon.control().calls(SizeCheck).size();
    m_scene->click(m_scene->button(StartButton));
    if (m_scene->shell.daemon.control().calls(SizeCheck).size() == checks)
        return QJsonArray();
    return lastArgs(*m_scene, SizeCheck).first().toArray();
}

QJsonArray TestDataBackupRoad::startWithOnePath()
{
    // On failure it returns an empty array. Callers then read at(4) as an empty string, or fail on
    // isEmpty().
    if (!openDataPage())
        return QJsonArray();
    add(m_home, {QStringLiteral("Documents")});
    return start();
}

QString TestDataBackupRoad::labelStyle(const QString &name) const
{
    QWidget *label = m_scene->named(name);
    return label ? label->styleSheet() : QString();
}

bool TestDataBackupRoad::spinnerVisible() const
{
    QWidget *spinner = m_scene->named(QStringLiteral("yra_ImmuDataBackupWidget_VSpinner"));
    return spinner && spinner->isVisible();
}

void TestDataBackupRoad::dataBackupRunsFromTheCardToTheResult()
{
    QVERIFY(openDataPage());
    const QJsonArray checks = m_scene->polkit.control().calls(QStringLiteral("CheckAuthorization"));
    // Exactly one polkit check, with COMMON_USER_AUTH_ACTION_ID as its second argument.
    QCOMPARE(checks.size(), 1);
    QCOMPARE(checks.first().toObject().value(QStringLiteral("args")).toArray().at(1).toString(),
             COMMON_USER_AUTH_ACTION_ID);
    QPushButton *startButton = m_scene->button(StartButton);
    // With no path listed, there is nothing to start.
    QVERIFY(!startButton->isEnabled());

    add(m_home, {QStringLiteral("Documents"), QStringLiteral("notes.txt")});
    QVERIFY(m_hand->messages.isEmpty());
    QVERIFY(startButton->isEnabled());

    SimControl &daemon = m_scene->shell.daemon.control();
    // Request layout: user, root UUID, destination UUID, note, braced check ID, exclude paths,
    // chosen paths, and an empty size slot.
    const QJsonArray request = start(QStringLiteral("Weekly"));
    // The page asks whether a task is running once, before measuring.
    QCOMPARE(daemon.calls(QStringLiteral("IsRunning")).size(), 1);
    QCOMPARE(request.size(), 8);
    QCOMPARE(request.at(0).toString(), TestAccount::userName());
    QCOMPARE(request.at(1).toString(), ShellScene::RootUuid);
    QCOMPARE(request.at(2).toString(), UsbUuid);
    QCOMPARE(request.at(3).toString(), QStringLiteral("Weekly"));
    const QString checkID = request.at(4).toString();
    QVERIFY(!QUuid::fromString(checkID).isNull() && checkID.startsWith(QLatin1Char('{')));
    QCOMPARE(request.at(5).toArray(), ExcludePaths);
    QStringList paths;
    for (const QJsonValue &path : request.at(6).toArray())
        paths << path.toString();
    // Sorted, because the request's path order is not what is being checked.
    paths.sort();
    QCOMPARE(paths, QStringList({m_home + QStringLiteral("/Documents"), m_home + QStringLiteral("/notes.txt")}));
    // The size is still unknown here; the backup call fills this slot later.
    QCOMPARE(request.at(7).toString(), QString());

    // Measuring: locked, the spinner turning, nothing to press.
    QVERIFY(m_scene->windowLocked());
    QVERIFY(spinnerVisible());
    QCOMPARE(m_scene->labelText(Tips), QStringLiteral("Calculating file size..."));
    QCOMPARE(labelStyle(Tips), QStringLiteral("QLabel {color: #000000;}"));
    QVERIFY(!startButton->isEnabled());

    // Another client's report, and reports of other kinds, change nothing.
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportSpace"), sizeReport(QStringLiteral("{another}"))));
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportCheckSpace"), sizeReport(checkID)));
    QVERIFY(daemon.calls(Backup).isEmpty());
    QVERIFY(m_scene->windowLocked());
    QVERIFY(spinnerVisible());

    // The matching ReportSpace leads straight to the Backup call, under a new braced identifier.
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportSpace"), sizeReport(checkID)));
    const QJsonArray backup = lastArgs(*m_scene, Backup).first().toArray();
    QCOMPARE(backup.size(), 8);
    const QString backupID = backup.at(4).toString();
    QVERIFY(!QUuid::fromString(backupID).isNull());
    QVERIFY(backupID != checkID);
    QCOMPARE(backup.at(0), request.at(0));
    QCOMPARE(backup.at(1), request.at(1));
    QCOMPARE(backup.at(2), request.at(2));
    QCOMPARE(backup.at(3).toString(), QStringLiteral("Weekly"));
    QCOMPARE(backup.at(5).toArray(), ExcludePaths);
    QCOMPARE(backup.at(6), request.at(6));
    // The size check's totalSizeBytes, sent through unchanged.
    QCOMPARE(backup.at(7).toString(), QStringLiteral("2462056448"));

    QCOMPARE(m_scene->pageName(), QStringLiteral("ProgressWidgetV2"));
    QVERIFY(m_scene->windowLocked());
    QVERIFY(!m_scene->navigationEnabled());
    auto *bar = qobject_cast<QProgressBar *>(m_scene->named(QStringLiteral("ProgressWidgetV2_progressBar")));
    QVERIFY(bar);
    // The size check's identifier, or the system kind, moves nothing.
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportProgress"), progressReport(checkID, 30)));
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportProgress"), progressReport(backupID, 30, 23)));
    QCOMPARE(bar->value(), 0);
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportProgress"), progressReport(backupID, 60)));
    QCOMPARE(bar->value(), 60);
    // The daemon's success of a data backup is not its end.
    QVERIFY(m_scene->emitReport(QStringLiteral("Success"),
                                {{QStringLiteral("operateID"), backupID}, {QStringLiteral("operateType"), 2}}));
    QCOMPARE(m_scene->pageName(), QStringLiteral("ProgressWidgetV2"));

    QVERIFY(m_scene->emitReport(QStringLiteral("ReportProgress"), progressReport(backupID, 100)));
    QCOMPARE(m_scene->pageName(), QStringLiteral("ResultWidgetV2"));
    QCOMPARE(m_scene->labelText(QStringLiteral("ResultWidgetV2_resultText")), QStringLiteral("Backup successful!"));
    QVERIFY(!m_scene->windowLocked());
    QVERIFY(m_scene->navigationEnabled());

    // "OK" leads back to the start page; the next visit starts afresh.
    m_scene->click(m_scene->button(QStringLiteral("ResultWidgetV2_Button")));
    QCOMPARE(m_scene->pageName(), QStringLiteral("immuBackupWidget"));
    m_scene->click(m_scene->startPageCard(1));
    m_scene->click(m_scene->button(QStringLiteral("yraBackup_Next")));
    QTRY_COMPARE(m_scene->pageName(), DataPage);
    QVERIFY(!m_scene->button(StartButton)->isEnabled());
    QCOMPARE(m_scene->labelText(Tips), QString());
    QVERIFY(!spinnerVisible());
    auto *note = qobject_cast<QTextEdit *>(m_scene->named(QStringLiteral("yra_ImmuDataBackupWidget_NoteContents")));
    QVERIFY(note && note->toPlainText().isEmpty());
    // Two ListPartition calls in this case, one for each visit, so the destinations are read again
    // on every opening.
    QCOMPARE(daemon.calls(QStringLiteral("ListPartition")).size(), 2);
}

void TestDataBackupRoad::destinationsAreTheRemovablePartitions()
{
    QVERIFY(openDataPage());
    const QJsonArray calls = m_scene->shell.daemon.control().calls(QStringLiteral("ListPartition"));
    QCOMPARE(calls.size(), 1);
    // The single argument true.
    QCOMPARE(calls.first().toObject().value(QStringLiteral("args")).toArray(), QJsonArray{true});
    auto *combo = qobject_cast<QComboBox *>(m_scene->named(QStringLiteral("yra_ImmuDataBackupWidget_ComboBox")));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 2);
    // Entry text: device with file system, partition name and sizes, with two spaces after each
    // comma.
    QCOMPARE(combo->itemText(0), QStringLiteral("/dev/sdb(ext4),  sdb1,  (8.0 GB/120.0 GB)"));
    QCOMPARE(combo->itemText(1), QStringLiteral("/dev/sdb(vfat),  sdb2,  (8.0 GB/120.0 GB)"));
    // With at least one partition, paths can be added.
    QVERIFY(m_scene->button(AddButton)->isEnabled());
}

void TestDataBackupRoad::unsupportedFileSystemIsRefusedWithoutAskingTheDaemon()
{
    QVERIFY(openDataPage());
    add(m_home, {QStringLiteral("Documents")});
    auto *combo = qobject_cast<QComboBox *>(m_scene->named(QStringLiteral("yra_ImmuDataBackupWidget_ComboBox")));
    // Selects sdb2, the vfat partition.
    combo->setCurrentIndex(1);
    // No size check is sent. IsRunning is not called either, so the file-system check comes before
    // the running-task check.
    QVERIFY(start().isEmpty());
    QCOMPARE(m_hand->messages,
             QStringList{QStringLiteral("ImmuDataBackupWidget_deviceUnsupportedVDialog: The file system of the device "
                                        "is unsupported. Please select one in ext4, btrfs, xfs format.")});
    QVERIFY(m_scene->shell.daemon.control().calls(QStringLiteral("IsRunning")).isEmpty());
    QVERIFY(!m_scene->windowLocked());
}

void TestDataBackupRoad::noRemovablePartitionLeavesNothingToAdd()
{
    // Replaces init's answer before the page opens, so the page reads an empty list.
    m_scene->shell.answer(QStringLiteral("ListPartition(b)"), DataScene::removablePartitions({}));
    QVERIFY(openDataPage());
    QCOMPARE(m_scene->labelText(Tips), QStringLiteral("Please insert a removable disk, supported format: ext4, btrfs, xfs"));
    QCOMPARE(labelStyle(Tips), RedTips);
    QVERIFY(!m_scene->button(AddButton)->isEnabled());
    QVERIFY(!m_scene->button(StartButton)->isEnabled());
}

void TestDataBackupRoad::homeCheckTakesWholePathComponents_data()
{
    // Folders are relative to the work folder, the canonical parent of the home.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("added");
    // Relative to the work folder: "home" is the account's home, "bind" the
    // source the fstab binds to /home.
    QTest::newRow("a folder of the own home") << "home/Documents" << true;
    QTest::newRow("the own home itself") << "home" << true;
    QTest::newRow("a home sharing the first letters") << "home2/Documents" << false;
    // %1 becomes the user name. A path under the bind source plus that name is accepted, while the
    // name plus "x" is refused, so the match ends on a whole path component.
    QTest::newRow("the home through the bind mount of /home") << "bind/%1/Music" << true;
    QTest::newRow("another home of the bind-mounted /home") << "bind/%1x/Music" << false;
    QTest::newRow("the bind mount's source itself") << "bind" << false;
}

void TestDataBackupRoad::homeCheckTakesWholePathComponents()
{
    QFETCH(QString, folder);
    QFETCH(bool, added);
    // Canonical, so the expected path carries no ".." and no symbolic link.
    const QString work = QDir(m_home + QStringLiteral("/..")).canonicalPath();
    const QString bindSource = work + QStringLiteral("/bind");
    // The simulated fstab is saved here and written back after the checks.
    const QByteArray fstab = m_scene->shell.devices.tree.read(QStringLiteral("/etc/fstab"));
    QVERIFY(!fstab.isEmpty());
    // A root line plus a single bind line from the work folder's "bind" to /home.
    m_scene->shell.devices.tree.write(QStringLiteral("/etc/fstab"),
                                      "UUID=uuid-root / ext4 defaults 0 1\n" + bindSource.toUtf8()
                                          + " /home none defaults,bind 0 0\n");
    if (folder.contains(QLatin1String("%1")))
        folder = folder.arg(TestAccount::userName());
    const QString path = work + QLatin1Char('/') + folder;
    QVERIFY(QDir().mkpath(path));

    QVERIFY(openDataPage());
    // Chosen the way the dialog returns it: parent folder plus name.
    add(QFileInfo(path).path(), {QFileInfo(path).fileName()});
    if (added) {
        QVERIFY(m_hand->messages.isEmpty());
        QVERIFY(m_scene->button(StartButton)->isEnabled());
        // An accepted folder is sent unchanged as the only entry of argument 6.
        QCOMPARE(start().at(6).toArray(), QJsonArray{path});
    } else {
        QCOMPARE(m_hand->messages, QStringList{QStringLiteral("ImmuDataBackupWidget_AddPathHomeWarningDialog: Please "
                                                              "select data in the current user's home directory")});
        QVERIFY(!m_scene->button(StartButton)->isEnabled());
    }
    // These lines are skipped when a check above fails; cleanup then drops the whole scene.
    QDir(bindSource).removeRecursively();
    QDir(work + QStringLiteral("/home2")).removeRecursively();
    m_scene->shell.devices.tree.write(QStringLiteral("/etc/fstab"), fstab);
}

void TestDataBackupRoad::listedPathsAreNotAddedTwice()
{
    QVERIFY(openDataPage());
    // Music is created only after the page opens; the dialog is answered with it later.
    makeFile(m_home + QStringLiteral("/Music/a.ogg"));
    add(m_home, {QStringLiteral("Documents"), QStringLiteral("notes.txt")});
    // One listed entry: named; a second beside a new one: the first named, and dots.
    add(m_home, {QStringLiteral("Documents")});
    add(m_home, {QStringLiteral("Documents"), QStringLiteral("notes.txt"), QStringLiteral("Music")});
    QCOMPARE(m_hand->messages,
             QStringList({QStringLiteral("ImmuDataBackupWidget_pathExistErrMsgDialog: The selected directory is in "
                                         "included in %1/Documents")
                              .arg(m_home),
                          QStringLiteral("ImmuDataBackupWidget_pathExistErrMsgDialog: The selected directory is in "
                                         "included in %1/Documents ...")
                              .arg(m_home)}));
    // Documents, notes.txt and Music, each listed once: the new Music was still added despite the
    // warning.
    QCOMPARE(start().at(6).toArray().size(), 3);
}

void TestDataBackupRoad::deletingTheLastRowDisablesTheStart_data()
{
    QTest::addColumn<bool>("pointer");
    QTest::newRow("clicked") << true;
    // Found by name under the row's cell and pressed, as assistive
    // technology does.
    QTest::newRow("pressed by assistive technology") << false;
}

void TestDataBackupRoad::deletingTheLastRowDisablesTheStart()
{
    QFETCH(bool, pointer);
    QVERIFY(openDataPage());
    add(m_home, {QStringLiteral("Documents")});
    QVERIFY(m_scene->button(StartButton)->isEnabled());
    const QString deleteButton = QStringLiteral("ImmuBackupPathDeleteWidget_deleteBtn");
    if (pointer) {
        m_scene->click(m_scene->button(deleteButton));
    } else {
        // The path table of the page now shown.
        auto *table = m_scene->pageOnShow()->findChild<QTreeView *>();
        QVERIFY(table);
        QAccessibleInterface *button = findAccessible(table, deleteButton);
        QVERIFY(button);
        // The button's grandparent carries a name ending in "_deleteWidget", so the button found
        // is the one inside the row's cell widget.
        QVERIFY(button->parent()->parent()->text(QAccessible::Name).endsWith(QLatin1String("_deleteWidget")));
        QVERIFY(pressAccessible(button));
    }
    // Polled, because the row may go away later than the press. No delete button left means no row
    // left.
    QTRY_VERIFY(!m_scene->button(QStringLiteral("ImmuBackupPathDeleteWidget_deleteBtn")));
    QVERIFY(!m_scene->button(StartButton)->isEnabled());
}

void TestDataBackupRoad::sizeReportWithoutRoomRefusesOnThePage_data()
{
    QTest::addColumn<QJsonValue>("hasSpace");
    QTest::newRow("not enough space") << QJsonValue(false);
    QTest::newRow("no word on the space") << QJsonValue(QJsonValue::Undefined);
}

void TestDataBackupRoad::sizeReportWithoutRoomRefusesOnThePage()
{
    QFETCH(QJsonValue, hasSpace);
    const QJsonArray request = startWithOnePath();
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportSpace"), sizeReport(request.at(4).toString(), hasSpace)));
    QCOMPARE(m_scene->pageName(), DataPage);
    QCOMPARE(m_scene->labelText(Tips), QStringLiteral("Insufficient disk space on the device"));
    QCOMPARE(labelStyle(Tips), RedTips);
    QVERIFY(!spinnerVisible());
    QVERIFY(!m_scene->windowLocked());
    // The start button stays enabled so the user can try again.
    QVERIFY(m_scene->button(StartButton)->isEnabled());
    QVERIFY(m_scene->shell.daemon.control().calls(Backup).isEmpty());

    // The next start measures again; a late report of the first is nobody's.
    const QJsonArray again = start();
    QVERIFY(again.at(4).toString() != request.at(4).toString());
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportSpace"), sizeReport(request.at(4).toString())));
    QVERIFY(m_scene->shell.daemon.control().calls(Backup).isEmpty());
    QVERIFY(m_scene->windowLocked());
}

void TestDataBackupRoad::refusedSizeCheck_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("text");
    // Reply 17 keeps the user on the page with the read-only tip. Reply 5 ends on the result page
    // with no message, and a failed call ends there with the D-Bus message.
    QTest::newRow("read-only destination") << ShellScene::reply({17}) << DataPage
                                           << "Cannot back up data to the read-only device";
    QTest::newRow("another refusal") << ShellScene::reply({5}) << "ResultWidgetV2" << "";
    QTest::newRow("failed call") << ShellScene::failure(QStringLiteral("gone")) << "ResultWidgetV2"
                                 << "DBus error, please try again";
}

void TestDataBackupRoad::refusedSizeCheck()
{
    QFETCH(QJsonObject, answer);
    QFETCH(QString, page);
    QFETCH(QString, text);
    m_scene->shell.answer(SizeCheck, answer);
    // Not empty even when refused, because the size check call was made.
    QVERIFY(!startWithOnePath().isEmpty());
    QCOMPARE(m_scene->pageName(), page);
    QVERIFY(!m_scene->windowLocked());
    QVERIFY(m_scene->navigationEnabled());
    if (page == DataPage) {
        QCOMPARE(m_scene->labelText(Tips), text);
        QCOMPARE(labelStyle(Tips), RedTips);
        QVERIFY(m_scene->button(StartButton)->isEnabled());
        QVERIFY(!spinnerVisible());
    } else {
        QCOMPARE(m_scene->labelText(QStringLiteral("ResultWidgetV2_resultText")),
                 QStringLiteral("Sorry, backup failed!"));
        QCOMPARE(m_scene->labelText(QStringLiteral("ResultWidgetV2_errorMsg")), text);
    }
    QVERIFY(m_scene->shell.daemon.control().calls(Backup).isEmpty());
}

void TestDataBackupRoad::sizeCheckErrorReportUnlocksTheWindowAndShowsTheFailure()
{
    const QJsonArray request = startWithOnePath();
    QVERIFY(m_scene->windowLocked());
    // An Error with the check's ID ends on the result page and shows errMsg as it is.
    QVERIFY(m_scene->emitReport(QStringLiteral("Error"), {{QStringLiteral("operateType"), 8},
                                                          {QStringLiteral("operateID"), request.at(4).toString()},
                                                          {QStringLiteral("errMsg"), QStringLiteral("du failed")}}));
    QCOMPARE(m_scene->pageName(), QStringLiteral("ResultWidgetV2"));
    QCOMPARE(m_scene->labelText(QStringLiteral("ResultWidgetV2_resultText")), QStringLiteral("Sorry, backup failed!"));
    QCOMPARE(m_scene->labelText(QStringLiteral("ResultWidgetV2_errorMsg")), QStringLiteral("du failed"));
    QVERIFY(!m_scene->windowLocked());
    QVERIFY(m_scene->navigationEnabled());
    // The check is over: its late report starts nothing.
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportSpace"), sizeReport(request.at(4).toString())));
    QVERIFY(m_scene->shell.daemon.control().calls(Backup).isEmpty());
}

void TestDataBackupRoad::runningTaskIsAConflictAndNothingIsSent()
{
    // A running task, which GetContext describes as user root, kind 0 and progress 40. The tip
    // names the user and "System Backup".
    m_scene->shell.answer(QStringLiteral("IsRunning"), ShellScene::reply({true}));
    m_scene->shell.answer(QStringLiteral("GetContext"),
                          ShellScene::reply({0, QStringLiteral("{other}"), QStringLiteral("root"), 0, 40}));
    QVERIFY(openDataPage());
    add(m_home, {QStringLiteral("Documents")});
    // Must be registered before start(). If the warning never arrives, QTest fails the case.
    QTest::ignoreMessage(QtWarningMsg, "onDataBackupCheckSpace, another task is running, operateID = {other}, "
                                       "userName = root, opType = 0, progress = 40");
    // The conflict is found before measuring, so no size check is sent.
    QVERIFY(start().isEmpty());
    QCOMPARE(m_scene->labelText(Tips),
             QStringLiteral("Task conflict, user root's task System Backup has not been completed"));
    QCOMPARE(labelStyle(Tips), RedTips);
    QVERIFY(!m_scene->windowLocked());
    QVERIFY(m_scene->button(StartButton)->isEnabled());
}

void TestDataBackupRoad::refusedBackupEndsOnTheResultPage_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("error");
    // A refusal leaves the error line empty; a failed call shows the D-Bus message.
    QTest::newRow("refused") << ShellScene::reply({3}) << "";
    QTest::newRow("failed call") << ShellScene::failure(QStringLiteral("gone")) << "DBus error, please try again";
}

void TestDataBackupRoad::refusedBackupEndsOnTheResultPage()
{
    QFETCH(QJsonObject, answer);
    m_scene->shell.answer(Backup, answer);
    const QJsonArray request = startWithOnePath();
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportSpace"), sizeReport(request.at(4).toString())));
    QCOMPARE(m_scene->pageName(), QStringLiteral("ResultWidgetV2"));
    QCOMPARE(m_scene->labelText(QStringLiteral("ResultWidgetV2_resultText")), QStringLiteral("Sorry, backup failed!"));
    // Compared with the row's "error" column.
    QTEST(m_scene->labelText(QStringLiteral("ResultWidgetV2_errorMsg")), "error");
    QVERIFY(!m_scene->windowLocked());
}

void TestDataBackupRoad::reportOfARefusedBackupIsNoLongerOurs()
{
    // The backup is refused, so the page's later Error for that backup's ID must leave the error
    // line as it was.
    m_scene->shell.answer(Backup, ShellScene::reply({3}));
    const QJsonArray request = startWithOnePath();
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportSpace"), sizeReport(request.at(4).toString())));
    QCOMPARE(m_scene->pageName(), QStringLiteral("ResultWidgetV2"));
    const QString backupID = lastArgs(*m_scene, Backup).first().toArray().at(4).toString();

    QVERIFY(m_scene->emitReport(QStringLiteral("Error"),
                                {{QStringLiteral("operateType"), 2}, {QStringLiteral("operateID"), backupID}}));
    QCOMPARE(m_scene->labelText(QStringLiteral("ResultWidgetV2_errorMsg")), QString());
}

void TestDataBackupRoad::errorReportEndsTheBackup()
{
    const QJsonArray request = startWithOnePath();
    QVERIFY(m_scene->emitReport(QStringLiteral("ReportSpace"), sizeReport(request.at(4).toString())));
    const QString backupID = lastArgs(*m_scene, Backup).first().toArray().at(4).toString();
    // An Error under the size check's ID is ignored during the backup. The one under the backup's
    // ID, without errMsg, shows "Unknown".
    QVERIFY(m_scene->emitReport(QStringLiteral("Error"), {{QStringLiteral("operateType"), 2},
                                                          {QStringLiteral("operateID"), request.at(4).toString()}}));
    QCOMPARE(m_scene->pageName(), QStringLiteral("ProgressWidgetV2"));
    QVERIFY(m_scene->emitReport(QStringLiteral("Error"),
                                {{QStringLiteral("operateType"), 2}, {QStringLiteral("operateID"), backupID}}));
    QCOMPARE(m_scene->pageName(), QStringLiteral("ResultWidgetV2"));
    QCOMPARE(m_scene->labelText(QStringLiteral("ResultWidgetV2_resultText")), QStringLiteral("Sorry, backup failed!"));
    QCOMPARE(m_scene->labelText(QStringLiteral("ResultWidgetV2_errorMsg")), QStringLiteral("Unknown"));
    QVERIFY(!m_scene->windowLocked());
}

void TestDataBackupRoad::securityManagementRefusesWithoutAnyDaemonCall_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("refused");
    // "open" must stop the page; "close" lets it open.
    QTest::newRow("security management on") << "open" << true;
    QTest::newRow("security management off") << "close" << false;
}

void TestDataBackupRoad::securityManagementRefusesWithoutAnyDaemonCall()
{
    // The window decides once, at start, whether SELinux enforces; this
    // case runs in a process that finds it enforcing.
    if (qEnvironmentVariableIsEmpty(SecurityMarker)) {
        // The child runs simulators of its own under the same names.
        m_scene.reset();
        QProcess child;
        QProcessEnvironment environment = TestAccount::environment();
        environment.insert(QString::fromLatin1(SecurityMarker), QStringLiteral("1"));
        const QString libraryPath = environment.value(QStringLiteral("LD_LIBRARY_PATH"));
        // The colon is added only when a path already existed, so no empty entry is made.
        environment.insert(QStringLiteral("LD_LIBRARY_PATH"),
                           QStringLiteral(YRA_FAKE_SELINUX_DIR)
                               + (libraryPath.isEmpty() ? QString() : QLatin1Char(':') + libraryPath));
        child.setProcessEnvironment(environment);
        // The child's output appears in this process's log.
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("securityManagementRefusesWithoutAnyDaemonCall:") + QTest::currentDataTag()});
        // Two minutes at most. Exit code 0 is required, and it comes only when the child's case
        // passes.
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitCode(), 0);
        return;
    }
    QFETCH(QString, status);
    QFETCH(bool, refused);
    // Security service simulator answering Status with the row's status.
    SimProcess security(QStringLiteral(YRA_SECURITYENHANCE_SIM), QStringLiteral("com.corvel.daemon.SecurityEnhance"));
    security.setScript({{QStringLiteral("methods"),
                         QJsonObject{{QStringLiteral("Status"), ShellScene::reply({status})}}}});
    QVERIFY(security.start());

    // When management is off, the page opens as usual after asking Status exactly once.
    if (!refused) {
        QVERIFY(openDataPage());
        QCOMPARE(security.control().calls(QStringLiteral("Status")).size(), 1);
        return;
    }
    // Started and granted directly, because the data page never appears.
    QVERIFY(m_scene->start() && DataScene::grantDataActions(*m_scene));
    // Calls counted before the click; the equal count at the end proves that no daemon call was
    // made.
    const qsizetype callsBefore = m_scene->shell.daemon.control().calls().size();
    m_scene->click(m_scene->startPageCard(1));
    m_scene->click(m_scene->button(QStringLiteral("yraBackup_Next")));
    QTRY_COMPARE(m_scene->pageName(), QStringLiteral("ResultWidgetV2"));
    QCOMPARE(m_scene->labelText(QStringLiteral("ResultWidgetV2_resultText")),
             QStringLiteral("The system has enabled security management and the backup and restore function cannot "
                            "be used. Please contact the administrator."));
    // The result icon is hidden, and the back button is shown for leaving.
    QVERIFY(!m_scene->named(QStringLiteral("ResultWidgetV2_resultIcon"))->isVisible());
    QVERIFY(m_scene->navigationEnabled());
    QVERIFY(m_scene->backButtonVisible());
    QVERIFY(!m_scene->windowLocked());
    QCOMPARE(m_scene->shell.daemon.control().calls().size(), callsBefore);
}

// Runs the cases under the test account, whose home and environment the cases above read.
VEKTA_ACCOUNT_TEST_MAIN(TestDataBackupRoad)
#include "tst_databackuproad.moc"
