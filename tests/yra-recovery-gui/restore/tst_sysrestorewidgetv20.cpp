// The V20 restore page on its own: the directory test of "Restore from
// backup file", the restore points and the directory a chosen point sends,
// the daemon's error texts, and the reboot question with the reboot behind
// fake systemctl.

#include "accessibletree.h"
#include "faketools.h"
#include "pagetesthelpers.h"
#include "restorepoints.h"
#include "simprocess.h"
#include "sysrestorewidgetv20.h"
#include "vektatestmain.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using PageTest::named;

// Exercises the restore page against a temporary partition holding two backups and a directory
// with an upper-case system.ZEM, with a disk-service simulator scripted with uuid-a and the
// partition's path. initTestCase builds the partition and starts the simulator once; init writes a
// fresh restore-point record for uuid-a naming /v20/new and /v20/old and creates a new page, so
// each case starts from two points and an idle page. The cases set the directory field or click
// the restore-point table, press Restore Now, and read the requestManualRestore signal, the tip
// line, the visible widgets and the fake systemctl calls. cleanup drops the page, the tree and the
// dialog answers after each case.
class TestSysRestoreWidgetV20 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void restoreWaitsForADirectoryWithAnImage_data();
    void restoreWaitsForADirectoryWithAnImage();
    void backupFileSendsTheDirectory();
    void restorePointSendsItsDirectoryWhicheverCellWasClicked_data();
    void restorePointSendsItsDirectoryWhicheverCellWasClicked();
    void withoutRestorePointsNothingCanBeChosen();
    void cancelledRestoreReloadsTheRestorePoints();
    void daemonErrorsShowTheirText_data();
    void daemonErrorsShowTheirText();
    void rebootQuestionRebootsOrCancels_data();
    void rebootQuestionRebootsOrCancels();
    void directoryFieldIsReachedByItsName();

private:
    QPushButton *restoreNow() const { return named<QPushButton>(m_page.get(), QStringLiteral("SystemRestore_RestoreNow")); }
    QWidget *loading() const { return named(m_page.get(), QStringLiteral("SystemRestore_loadingWidget")); }
    QLineEdit *chooserEdit() const
    {
        return named<QLineEdit>(m_page.get(), QStringLiteral("SystemRestore_directoryChooseWidgetlineEdit"));
    }
    // Takes the first item view found under the page; the cases use it as the restore-point table.
    QAbstractItemView *pointView() const { return m_page->findChild<QAbstractItemView *>(); }
    void choosePoints();
    void clickCell(int row, int column);

    // Directory the disk-service script ties to uuid-a; the record's paths /v20/new and /v20/old
    // resolve under it.
    QTemporaryDir m_partition;
    std::unique_ptr<SysRootFixture> m_tree;
    // Started once in initTestCase and kept running for all cases.
    std::unique_ptr<SimProcess> m_disks;
    std::unique_ptr<SysRestoreWidgetV20> m_page;
};

void TestSysRestoreWidgetV20::initTestCase()
{
    // makeBackup fills v20/new and v20/old with what the page accepts as a backup; the "a backup"
    // row relies on v20/new.
    QVERIFY(RestorePoints::makeBackup(m_partition.filePath(QStringLiteral("v20/new"))));
    QVERIFY(RestorePoints::makeBackup(m_partition.filePath(QStringLiteral("v20/old"))));
    QVERIFY(QDir().mkpath(m_partition.filePath(QStringLiteral("upper"))));
    // An empty system.ZEM with an upper-case suffix, for the row that expects such a directory not
    // to enable Restore Now.
    QFile upper(m_partition.filePath(QStringLiteral("upper/system.ZEM")));
    QVERIFY(upper.open(QIODevice::WriteOnly));
    m_disks = std::make_unique<SimProcess>(QStringLiteral(YRA_UDISKS2_SIM), RestorePoints::DiskService);
    // The script ties uuid-a to the partition path, which is how a record entry like /v20/new
    // becomes a full path under m_partition in the signals below.
    m_disks->setScript(RestorePoints::diskScript(QStringLiteral("uuid-a"), m_partition.path()));
    QVERIFY(m_disks->start());
}

void TestSysRestoreWidgetV20::init()
{
    m_tree = std::make_unique<SysRootFixture>();
    // The cases then expect row 0 of the table to be /v20/new and row 1 /v20/old.
    RestorePoints::writeRecord(*m_tree, QStringLiteral("uuid-a"),
                               {{QStringLiteral("1700000000"), QStringLiteral("/v20/new")},
                                {QStringLiteral("1600000000"), QStringLiteral("/v20/old")}});
    m_page = std::make_unique<SysRestoreWidgetV20>();
    m_page->resize(800, 600);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestSysRestoreWidgetV20::cleanup()
{
    m_page.reset();
    m_tree.reset();
    qunsetenv("YRA_TEST_DIALOG_ANSWERS");
}

void TestSysRestoreWidgetV20::choosePoints()
{
    named<QRadioButton>(m_page.get(), QStringLiteral("SystemRestore_RestoreFromARestorePointRadioButton"))->click();
    // Picking restore points must show the table before any cell is clicked.
    QVERIFY(pointView()->isVisible());
}

void TestSysRestoreWidgetV20::clickCell(int row, int column)
{
    QAbstractItemView *view = pointView();
    const QModelIndex index = view->model()->index(row, column);
    // visualRect is empty for cells scrolled out of view, so the cell is scrolled in first and
    // clicked at its centre on the viewport, where the view takes mouse input.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

void TestSysRestoreWidgetV20::restoreWaitsForADirectoryWithAnImage_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("a backup") << QStringLiteral("v20/new") << true;
    QTest::newRow("capital suffix") << QStringLiteral("upper") << false;
    QTest::newRow("missing") << QStringLiteral("nothing") << false;
    // The empty row sets an empty text rather than m_partition.filePath of an empty name, which
    // would name the partition itself.
    QTest::newRow("empty") << QString() << false;
}

void TestSysRestoreWidgetV20::restoreWaitsForADirectoryWithAnImage()
{
    QFETCH(QString, directory);
    // Restore Now starts disabled on a fresh page with an empty field.
    QVERIFY(!restoreNow()->isEnabled());
    chooserEdit()->setText(directory.isEmpty() ? QString() : m_partition.filePath(directory));
    QTEST(restoreNow()->isEnabled(), "enabled");
}

void TestSysRestoreWidgetV20::backupFileSendsTheDirectory()
{
    QSignalSpy requests(m_page.get(), &SysRestoreWidgetV20::requestManualRestore);
    chooserEdit()->setText(m_partition.filePath(QStringLiteral("v20/old")));
    QTest::mouseClick(restoreNow(), Qt::LeftButton);
    // The request may arrive after the click returns, so the count is polled.
    QTRY_COMPARE(requests.size(), 1);
    // The signal carries the directory as it was typed, the full path under the partition.
    QCOMPARE(requests.first().first().toString(), m_partition.filePath(QStringLiteral("v20/old")));
    QVERIFY(loading()->isVisible());
    QVERIFY(!restoreNow()->isVisible());
}

void TestSysRestoreWidgetV20::restorePointSendsItsDirectoryWhicheverCellWasClicked_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("directory");
    QTest::newRow("its directory") << 0 << 0 << QStringLiteral("v20/new");
    // Row 1 clicked in its date column still sends /v20/old, the same as a click in the directory
    // column.
    QTest::newRow("its date") << 1 << 1 << QStringLiteral("v20/old");
}

void TestSysRestoreWidgetV20::restorePointSendsItsDirectoryWhicheverCellWasClicked()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, directory);
    QSignalSpy requests(m_page.get(), &SysRestoreWidgetV20::requestManualRestore);
    choosePoints();
    QCOMPARE(pointView()->model()->rowCount(), 2);
    QVERIFY(!restoreNow()->isEnabled());
    clickCell(row, column);
    QVERIFY(restoreNow()->isEnabled());
    // The check mark sits in column 1 of the clicked row, whichever column took the click.
    QCOMPARE(pointView()->model()->index(row, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QTest::mouseClick(restoreNow(), Qt::LeftButton);
    QTRY_COMPARE(requests.size(), 1);
    QCOMPARE(requests.first().first().toString(), m_partition.filePath(directory));
}

void TestSysRestoreWidgetV20::withoutRestorePointsNothingCanBeChosen()
{
    // The record is emptied after init already filled the table, so the two rows stay, but a click
    // on one of them no longer enables Restore Now.
    m_tree->write(RestorePoints::RecordFile, "{}");
    choosePoints();
    QCOMPARE(pointView()->model()->rowCount(), 2);
    clickCell(0, 1);
    QVERIFY(!restoreNow()->isEnabled());
}

void TestSysRestoreWidgetV20::cancelledRestoreReloadsTheRestorePoints()
{
    choosePoints();
    clickCell(0, 0);
    QTest::mouseClick(restoreNow(), Qt::LeftButton);
    QTRY_VERIFY(loading()->isVisible());

    // The newer point is dropped from the record while the page is busy.
    RestorePoints::writeRecord(*m_tree, QStringLiteral("uuid-a"),
                               {{QStringLiteral("1600000000"), QStringLiteral("/v20/old")}});
    // onCancelSuccess hands the page back and refreshRestorePoints rereads the record: one row
    // remains, showing the full path of /v20/old, and Restore Now is shown but disabled because no
    // row is checked.
    m_page->onCancelSuccess();
    m_page->refreshRestorePoints();
    QVERIFY(!loading()->isVisible());
    QVERIFY(restoreNow()->isVisible());
    QVERIFY(!restoreNow()->isEnabled());
    QCOMPARE(pointView()->model()->rowCount(), 1);
    QCOMPARE(pointView()->model()->index(0, 0).data().toString(), m_partition.filePath(QStringLiteral("v20/old")));
}

void TestSysRestoreWidgetV20::daemonErrorsShowTheirText_data()
{
    QTest::addColumn<int>("retCode");
    QTest::addColumn<QString>("text");
    QTest::newRow("3") << 3 << QStringLiteral("Invalid path");
    // Code 5 has this page's own text, unlike the reset page; code 1 leaves the tip empty.
    QTest::newRow("5") << 5 << QStringLiteral("Backup file is invalid");
    QTest::newRow("1") << 1 << QString();
}

void TestSysRestoreWidgetV20::daemonErrorsShowTheirText()
{
    QFETCH(int, retCode);
    chooserEdit()->setText(m_partition.filePath(QStringLiteral("v20/new")));
    QTest::mouseClick(restoreNow(), Qt::LeftButton);
    // The page must be busy before showError, so the checks below see it return.
    QTRY_VERIFY(loading()->isVisible());
    m_page->showError(retCode);
    QTEST(PageTest::tips(m_page.get()), "text");
    QVERIFY(restoreNow()->isVisible());
    QVERIFY(!loading()->isVisible());
}

void TestSysRestoreWidgetV20::rebootQuestionRebootsOrCancels_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QList<QStringList>>("reboots");
    QTest::addColumn<int>("cancels");
    QTest::newRow("Reboot and Restore") << 1 << QList<QStringList>{{"reboot", "-i"}} << 0;
    QTest::newRow("Cancel") << 0 << QList<QStringList>() << 1;
    // The "closed" row answers -1 and is handled like Cancel: no reboot and one cancelRestore
    // signal.
    QTest::newRow("closed") << -1 << QList<QStringList>() << 1;
}

void TestSysRestoreWidgetV20::rebootQuestionRebootsOrCancels()
{
    QFETCH(int, answer);
    FakeTools tools;
    // Each systemctl call is taken by the fake and recorded instead of run.
    tools.add(QStringLiteral("systemctl"), QStringLiteral("*"), {});
    PageTest::setDialogAnswers({{QStringLiteral("SysRestoreWidget_doSuccessDialog"), answer}});
    QSignalSpy cancels(m_page.get(), &SysRestoreWidgetV20::cancelRestore);
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^VDialog::exec SysRestoreWidget_doSuccessDialog")));
    m_page->doSuccess();
    QTEST(tools.calls(QStringLiteral("systemctl")), "reboots");
    QTEST(int(cancels.size()), "cancels");
}

// Assistive technology finds the chosen directory under the line edit's
// name, and the focus lands on that field.
void TestSysRestoreWidgetV20::directoryFieldIsReachedByItsName()
{
    // The window must be active for the focus check to hold.
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    const QString directory = QStringLiteral("/media/backup");
    chooserEdit()->setText(directory);
    // An empty result passes; a non-empty one is printed as the reason for the failure.
    const QString miss = namedFieldMiss(m_page.get(), QStringLiteral("SystemRestore_directoryChooseWidgetlineEdit"), directory, chooserEdit());
    QVERIFY2(miss.isEmpty(), qPrintable(miss));
}

VEKTA_TEST_MAIN(TestSysRestoreWidgetV20)
#include "tst_sysrestorewidgetv20.moc"
