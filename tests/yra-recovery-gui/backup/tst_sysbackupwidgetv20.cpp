// The V20 backup page on its own: the choices, the path each one sends, the
// messages of the daemon's retCodes, and the two reboot questions with the
// reboot and the cancel helper behind fake systemctl and pkexec.

#include "accessibletree.h"
#include "faketools.h"
#include "restorepoints.h"
#include "simprocess.h"
#include "sysbackupwidgetv20.h"
#include "vektatestmain.h"

#include <QAbstractItemView>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace {

// Returns the first descendant of type T, in findChildren order, whose accessible name matches
// exactly, or nullptr when none does.
template <typename T = QWidget>
T *named(QWidget *root, const QString &name)
{
    const QList<T *> found = root->findChildren<T *>();
    for (T *widget : found) {
        if (widget->accessibleName() == name)
            return widget;
    }
    return nullptr;
}

// Stores the answers as compact JSON in YRA_TEST_DIALOG_ANSWERS, keyed by the dialog names that
// appear in the VDialog::exec log lines; cleanup removes it again so answers do not carry over
// into the next test.
void setDialogAnswers(const QJsonObject &answers)
{
    qputenv("YRA_TEST_DIALOG_ANSWERS", QJsonDocument(answers).toJson(QJsonDocument::Compact));
}

} // namespace

// initTestCase builds the fake partition, its two backups and a disk service once; every test then
// gets a new page, shown at 800 × 600.
class TestSysBackupWidgetV20 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void fullBackupHidesTheIncrementalRow();
    void newBackupSendsTheChosenDirectory_data();
    void newBackupSendsTheChosenDirectory();
    void incrementalBackupSendsTheRowsDirectoryWithHash_data();
    void incrementalBackupSendsTheRowsDirectoryWithHash();
    void withoutEarlierBackupsNothingCanBeChosen();
    void daemonErrorsShowTheirText_data();
    void daemonErrorsShowTheirText();
    void rebootQuestionDecides_data();
    void rebootQuestionDecides();
    void cancelQuestionRebootsOrRunsTheCancelHelper_data();
    void cancelQuestionRebootsOrRunsTheCancelHelper();
    void directoryFieldIsReachedByItsName();

private:
    QPushButton *backUp() const { return named<QPushButton>(m_page.get(), QStringLiteral("SystemBackup_BackUp")); }
    QWidget *loading() const { return named(m_page.get(), QStringLiteral("SystemBackup_loadingWidget")); }
    QRadioButton *radio(const QString &name) const { return named<QRadioButton>(m_page.get(), name); }
    QLineEdit *chooserEdit() const
    {
        return named<QLineEdit>(m_page.get(), QStringLiteral("SystemBackup_directoryChooseWidgetlineEdit"));
    }
    QAbstractItemView *table() const
    {
        return named<QAbstractItemView>(m_page.get(), QStringLiteral("SystemBackup_SystemIncrementalBackupTreeView"));
    }
    QString tips() const;

    // m_tree receives the backup record, m_partition serves as the mounted partition, and m_disks
    // runs the simulated disk service for the whole case.
    SysRootFixture m_tree;
    QTemporaryDir m_partition;
    std::unique_ptr<SimProcess> m_disks;
    std::unique_ptr<SysBackupWidgetV20> m_page;
};

void TestSysBackupWidgetV20::initTestCase()
{
    // Both backups lie on the fake partition; the record below refers to them by paths relative to
    // it.
    QVERIFY(RestorePoints::makeBackup(m_partition.filePath(QStringLiteral("v20/new"))));
    QVERIFY(RestorePoints::makeBackup(m_partition.filePath(QStringLiteral("v20/old"))));
    // The newer timestamp comes first, and the older one is the row shown as row 1's date.
    RestorePoints::writeRecord(m_tree, QStringLiteral("uuid-a"),
                               {{QStringLiteral("1700000000"), QStringLiteral("/v20/new")},
                                {QStringLiteral("1600000000"), QStringLiteral("/v20/old")}});
    // The service script maps uuid-a to the temporary folder, so the page can turn the record's
    // relative paths into full ones.
    m_disks = std::make_unique<SimProcess>(QStringLiteral(YRA_UDISKS2_SIM), RestorePoints::DiskService);
    m_disks->setScript(RestorePoints::diskScript(QStringLiteral("uuid-a"), m_partition.path()));
    QVERIFY(m_disks->start());
}

void TestSysBackupWidgetV20::init()
{
    m_page = std::make_unique<SysBackupWidgetV20>();
    // A fixed size gives the table rows real visual rects for the mouse clicks.
    m_page->resize(800, 600);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestSysBackupWidgetV20::cleanup()
{
    m_page.reset();
    qunsetenv("YRA_TEST_DIALOG_ANSWERS");
}

QString TestSysBackupWidgetV20::tips() const
{
    // The tip line is the only word-wrapped label of the page's own.
    const QList<QLabel *> labels = m_page->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    for (QLabel *candidate : labels) {
        if (candidate->wordWrap())
            return candidate->isVisible() ? candidate->text() : QString();
    }
    return QStringLiteral("<no tip line>");
}

void TestSysBackupWidgetV20::fullBackupHidesTheIncrementalRow()
{
    // The row offering new or incremental backup is visible by default.
    QWidget *incremental = named(m_page.get(), QStringLiteral("SystemBackup_NewBackupCoverBackupItemGrp"));
    QVERIFY(incremental && incremental->isVisible());
    radio(QStringLiteral("SystemBackup_SystemIncrementalBackupRadioButton"))->click();
    QVERIFY(table()->isVisible());

    // Full backup hides that row.
    radio(QStringLiteral("SystemBackup_FullBackupRadioButton"))->click();
    QVERIFY(!incremental->isVisible());

    // Going back to system backup shows the row again, hides the table and reselects New Backup.
    radio(QStringLiteral("SystemBackup_SystemBackupRadioButton"))->click();
    QVERIFY(incremental->isVisible());
    QVERIFY(!table()->isVisible());
    QVERIFY(radio(QStringLiteral("SystemBackup_NewBackupRadioButton"))->isChecked());
}

void TestSysBackupWidgetV20::newBackupSendsTheChosenDirectory_data()
{
    QTest::addColumn<QString>("typeRadio");
    QTest::addColumn<bool>("system");
    QTest::newRow("system backup") << QStringLiteral("SystemBackup_SystemBackupRadioButton") << true;
    QTest::newRow("full backup") << QStringLiteral("SystemBackup_FullBackupRadioButton") << false;
}

void TestSysBackupWidgetV20::newBackupSendsTheChosenDirectory()
{
    QFETCH(QString, typeRadio);
    QFETCH(bool, system);
    QSignalSpy systemRequests(m_page.get(), &SysBackupWidgetV20::requestSetSystemBackupDirectory);
    QSignalSpy fullRequests(m_page.get(), &SysBackupWidgetV20::requestSetManualBackupDirectory);
    radio(typeRadio)->click();
    // Back Up stays off until a directory is typed in.
    QVERIFY(!backUp()->isEnabled());

    chooserEdit()->setText(QStringLiteral("/media/disk/backups"));
    QVERIFY(backUp()->isEnabled());
    QTest::mouseClick(backUp(), Qt::LeftButton);
    // Waiting on the sum also ends when the wrong signal fires, and the check below then fails on
    // it.
    QTRY_COMPARE(systemRequests.size() + fullRequests.size(), 1);

    QSignalSpy &sent = system ? systemRequests : fullRequests;
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().first().toString(), QStringLiteral("/media/disk/backups"));
    // While the request runs, Back Up is hidden and the loading widget shown.
    QVERIFY(!backUp()->isVisible());
    QVERIFY(loading()->isVisible());
}

void TestSysBackupWidgetV20::incrementalBackupSendsTheRowsDirectoryWithHash_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("directory");
    // A click on column 0 or column 1 picks the row alike; the check mark itself lives in column
    // 1.
    QTest::newRow("newest, its directory") << 0 << 0 << QStringLiteral("v20/new");
    QTest::newRow("older, its date") << 1 << 1 << QStringLiteral("v20/old");
}

void TestSysBackupWidgetV20::incrementalBackupSendsTheRowsDirectoryWithHash()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, directory);
    QSignalSpy requests(m_page.get(), &SysBackupWidgetV20::requestSetSystemBackupDirectory);
    radio(QStringLiteral("SystemBackup_SystemIncrementalBackupRadioButton"))->click();
    QAbstractItemView *view = table();
    QCOMPARE(view->model()->rowCount(), 2);
    QCOMPARE(view->model()->index(1, 1).data().toString(), QStringLiteral("2020/09/13"));
    QVERIFY(!backUp()->isEnabled());

    const QModelIndex index = view->model()->index(row, column);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QVERIFY(backUp()->isEnabled());
    QCOMPARE(view->model()->index(row, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QTest::mouseClick(backUp(), Qt::LeftButton);
    QTRY_COMPARE(requests.size(), 1);
    // The request is the partition path joined with the record's directory, plus '#', for example
    // "<partition>/v20/new#".
    QCOMPARE(requests.first().first().toString(), m_partition.filePath(directory) + QLatin1Char('#'));
}

void TestSysBackupWidgetV20::withoutEarlierBackupsNothingCanBeChosen()
{
    // A second, empty root fixture is made while the page is open; the table still has two rows,
    // but the first one's directory cell is empty and clicking it must leave Back Up off.
    SysRootFixture empty;
    radio(QStringLiteral("SystemBackup_SystemIncrementalBackupRadioButton"))->click();
    QAbstractItemView *view = table();
    QCOMPARE(view->model()->rowCount(), 2);
    QCOMPARE(view->model()->index(0, 0).data().toString(), QString());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
    QVERIFY(!backUp()->isEnabled());
}

void TestSysBackupWidgetV20::daemonErrorsShowTheirText_data()
{
    QTest::addColumn<int>("retCode");
    QTest::addColumn<QString>("text");
    // Codes 1 to 4, 6 and 7 each have a tip text; 5 and 0 leave the tip empty.
    QTest::newRow("1") << 1 << QStringLiteral("Insufficient disk space");
    QTest::newRow("2") << 2
                       << QStringLiteral("The file system is not supported for backup. Please select one in ext4, "
                                         "btrfs, xfs, reiserfs format.");
    QTest::newRow("3") << 3 << QStringLiteral("Invalid path");
    QTest::newRow("4") << 4 << QStringLiteral("The storage location cannot be in source disk, please reselect");
    QTest::newRow("6") << 6 << QStringLiteral("Cannot back up data to the read-only device");
    QTest::newRow("7") << 7
                       << QStringLiteral("This directory cannot be used to store backup files, please select a "
                                         "different directory.");
    QTest::newRow("5 is not the page's") << 5 << QString();
    QTest::newRow("0") << 0 << QString();
}

void TestSysBackupWidgetV20::daemonErrorsShowTheirText()
{
    QFETCH(int, retCode);
    QFETCH(QString, text);
    // A backup is started first so that the loading state is there to be undone.
    chooserEdit()->setText(QStringLiteral("/media/disk"));
    QTest::mouseClick(backUp(), Qt::LeftButton);
    QTRY_VERIFY(loading()->isVisible());

    m_page->showBackupError(retCode);
    QCOMPARE(tips(), text);
    // Every code, including 0 and 5, brings Back Up back and hides the loading widget.
    QVERIFY(backUp()->isVisible());
    QVERIFY(!loading()->isVisible());
}

void TestSysBackupWidgetV20::rebootQuestionDecides_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("reboot");
    // Answer 1 is the reboot button, 0 the cancel button and -1 a closed dialog; only 1 leads to a
    // reboot.
    QTest::newRow("Reboot and Backup") << 1 << true;
    QTest::newRow("Cancel") << 0 << false;
    QTest::newRow("closed") << -1 << false;
}

void TestSysBackupWidgetV20::rebootQuestionDecides()
{
    QFETCH(int, answer);
    QFETCH(bool, reboot);
    setDialogAnswers({{QStringLiteral("SysBackupWidget_doSuccessVDialog"), answer}});
    QSignalSpy reboots(m_page.get(), &SysBackupWidgetV20::requestReboot);
    QSignalSpy cancels(m_page.get(), &SysBackupWidgetV20::cancelBackup);
    // ignoreMessage also makes the test fail if the dialog never logs that it was run.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^VDialog::exec SysBackupWidget_doSuccessVDialog")));
    m_page->doSuccess();
    QCOMPARE(reboots.size(), reboot ? 1 : 0);
    QCOMPARE(cancels.size(), reboot ? 0 : 1);
}

void TestSysBackupWidgetV20::cancelQuestionRebootsOrRunsTheCancelHelper_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QList<QStringList>>("reboots");
    QTest::addColumn<QList<QStringList>>("helpers");
    // Rebooting calls systemctl reboot -i and nothing through pkexec; cancelling runs the cancel
    // helper through pkexec and never calls systemctl.
    QTest::newRow("Reboot and Backup") << 1 << QList<QStringList>{{"reboot", "-i"}} << QList<QStringList>();
    QTest::newRow("Cancel") << 0 << QList<QStringList>()
                            << QList<QStringList>{{"/bin/corvel-recovery-tool", "-a", "cancel_backup"}};
}

void TestSysBackupWidgetV20::cancelQuestionRebootsOrRunsTheCancelHelper()
{
    QFETCH(int, answer);
    FakeTools tools;
    // Both fakes match any arguments; the test checks only which calls were made, not how the page
    // reacts to their results.
    tools.add(QStringLiteral("systemctl"), QStringLiteral("*"), {});
    tools.add(QStringLiteral("pkexec"), QStringLiteral("*"), {}, 3, "not authorised");
    setDialogAnswers({{QStringLiteral("SysBackupWidget_CancelBackupVDialog"), answer}});
    QTest::ignoreMessage(QtInfoMsg,
                         QRegularExpression(QStringLiteral("^VDialog::exec SysBackupWidget_CancelBackupVDialog")));
    m_page->onCancelBackup();
    QTEST(tools.calls(QStringLiteral("systemctl")), "reboots");
    QTEST(tools.calls(QStringLiteral("pkexec")), "helpers");
}

// Assistive technology finds the chosen directory under the line edit's
// name, and the focus lands on that field.
void TestSysBackupWidgetV20::directoryFieldIsReachedByItsName()
{
    // The window must be active for the focus part of the check to hold.
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    const QString directory = QStringLiteral("/media/backup");
    chooserEdit()->setText(directory);
    // namedFieldMiss returns an empty string when the field is found under that name with the text
    // and focus; otherwise it returns a description used as the failure message.
    const QString miss = namedFieldMiss(m_page.get(), QStringLiteral("SystemBackup_directoryChooseWidgetlineEdit"), directory, chooserEdit());
    QVERIFY2(miss.isEmpty(), qPrintable(miss));
}

VEKTA_TEST_MAIN(TestSysBackupWidgetV20)
#include "tst_sysbackupwidgetv20.moc"
