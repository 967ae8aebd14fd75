// The restore page's table and its row actions: order and numbering of the
// rows, the three tabs, the end of a deletion, the empty page, and what a
// press on a row's Restore or Delete button asks polkit for.

#include "authorityutils.h"
#include "defaultemptyrestorewidget.h"
#include "immuactionwidget.h"
#include "immurestorewidget.h"
#include "polkitactions.h"
#include "polkitsimscript.h"
#include "showrecorder.h"
#include "simprocess.h"
#include "sysroot.h"
#include "testaccount.h"
#include "vektatestmain.h"
#include "vbuttonbox.h"
#include "vguiapplicationhelper.h"
#include "vlabel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QJsonDocument>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>

#include <memory>

using Vekta::Gui::VGuiApplicationHelper;


namespace {

// Builds a backup record whose remark is "note " plus the identifier and whose size is 1, so each
// row is easy to tell apart. The default operateType 23 is the kind the restore and delete data
// rows call an immutable system backup.
BackupInfo record(const QString &id, quint64 startTime, int operateType = 23)
{
    BackupInfo info;
    info.operateID = id;
    info.startTime = startTime;
    info.operateType = operateType;
    info.SystemVersion = QStringLiteral("25.1060");
    info.username = QStringLiteral("demo");
    info.remark = QStringLiteral("note ") + id;
    info.size = 1;
    return info;
}

// Returns the first child of type T whose accessible name equals name, or nullptr when none
// matches. Tests look widgets up this way because their object names are not used here.
template<typename T>
T *named(QWidget *root, const QString &name)
{
    const auto widgets = root->findChildren<T *>();
    for (T *widget : widgets) {
        if (widget->accessibleName() == name)
            return widget;
    }
    return nullptr;
}

// Finds a row's Restore or Delete button by its tool tip, the only label these buttons are looked
// up by. Returns nullptr when no button carries that tip.
QPushButton *button(QWidget *action, const QString &toolTip)
{
    const auto buttons = action->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->toolTip() == toolTip)
            return button;
    }
    return nullptr;
}

// What @p widget paints over what lies beneath it, as on the screen.
QImage drawn(QWidget *widget)
{
    // The image starts transparent and render() is given only DrawChildren, not
    // DrawWindowBackground. Two widgets therefore compare equal only if they paint the same pixels
    // themselves.
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

void setDialogAnswers(const QJsonObject &answers)
{
    // The compact JSON maps a dialog's accessible name to the answer it is to return. Going by the
    // system restore rows, 1 is Restore, 0 is Cancel and -1 is a closed dialog. init() clears the
    // variable, so answers never leak into the next test.
    qputenv("YRA_TEST_DIALOG_ANSWERS", QJsonDocument(answers).toJson(QJsonDocument::Compact));
}

} // namespace

// Drives the restore page against a polkit simulator that is started once for the whole run. Each
// test gets a fresh, shown page over a temporary system root.
class TestRestoreTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void newestBackupIsOnTopAndRowsAreNumbered();
    void cellsShowTheRecord();
    void cloneTimeIsInMillisecondsAndItsRowOffersOnlyDelete();
    void removedRowLeavesTheOtherNumbers();
    void duplicateIdentifiersAreBothShownAndBothRemoved();
    void pressingATabRebuildsItsTable();
    void selectingTheSystemTabKeepsTheRows();
    void systemTabShowsSystemBackupsOnlyToAdministrators();
    void deletionFinishedAfterATabSwitchLeavesTheListThatHeldIt();
    void endedDeletionBringsTheButtonsBack();
    void rowsAreInertWhileADeletionRuns();
    void onlyRowWidgetsInSightAreShown();
    void rowWidgetsOutOfSightAreNeverShown();
    void tabGoesThroughEveryRowsButtonsAndBackPastTheTable();
    void rowButtonsLookAsTheirStyleSheetSays_data();
    void rowButtonsLookAsTheirStyleSheetSays();

    void homeSpaceCheck_data();
    void homeSpaceCheck();
    void restoreAsksForTheActionOfItsKind_data();
    void restoreAsksForTheActionOfItsKind();
    void deleteAsksForTheActionOfItsKind_data();
    void deleteAsksForTheActionOfItsKind();
    void systemRestoreIsEmittedOnlyWhenConfirmed_data();
    void systemRestoreIsEmittedOnlyWhenConfirmed();
    void unreadableHomeRefusesADataRestore();
    void refusedAuthorisationChangesNothing();

    void emptyPagePictureFollowsTheTheme();
    void createBackupIsAskedOncePerPress();

private:
    QStandardItemModel *model() const;
    ImmuActionWidget *action(int row) const;
    QStringList column(int column) const;
    void press(QAbstractButton *tab);

    // Simulated polkit service that owns the org.freedesktop.PolicyKit1 name. It lives from
    // initTestCase to cleanupTestCase, and init() resets its script before every test.
    std::unique_ptr<SimProcess> m_polkit;
    // Recreated in init() and destroyed in cleanup(), so no rows or tab state carry over from one
    // test to the next.
    std::unique_ptr<ImmuRestoreWidget> m_page;
    // Temporary system root. Its home directory lets data restores read free space, except where a
    // test points SysRoot elsewhere.
    QTemporaryDir m_root;
};

void TestRestoreTable::initTestCase()
{
    // QSignalSpy stores signal arguments as QVariant, and value<BackupInfo>() reads them back.
    // Both need BackupInfo registered as a metatype first.
    qRegisterMetaType<BackupInfo>();
    m_polkit = std::make_unique<SimProcess>(QStringLiteral(YRA_POLKIT_SIM),
                                            QStringLiteral("org.freedesktop.PolicyKit1"));
    // Fails the whole test case at once when the simulator cannot start, since every authorisation
    // test depends on it.
    QVERIFY(m_polkit->start());
    // Creates the home directory under the temporary root so the free space of the data-restore
    // target can be read.
    QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("home")));
}

void TestRestoreTable::init()
{
    // Drops the calls recorded by the previous test, then grants both the admin and the
    // common-user action by default. refusedAuthorisationChangesNothing replaces this script with
    // one that grants nothing.
    QVERIFY(m_polkit->control().reset());
    QVERIFY(m_polkit->control().updateScript(PolkitSimScript::checks(
        {PolkitSimScript::forAction(ADMIN_AUTH_ACTION_ID, PolkitSimScript::granted()),
         PolkitSimScript::forAction(COMMON_USER_AUTH_ACTION_ID, PolkitSimScript::granted())})));
    // Points the code's system root at the temporary directory. unreadableHomeRefusesADataRestore
    // overrides this for its own run, and it is set again here before the next test.
    qputenv(SysRoot::EnvironmentVariable, m_root.path().toLocal8Bit());
    qunsetenv("YRA_TEST_DIALOG_ANSWERS");
    // The flag is static and outlives every widget. If a previous test left a deletion running,
    // all rows of the new page would ignore presses.
    ImmuActionWidget::s_deleteRunning = false;
    // Some tests switch to the dark theme. Resetting to light keeps pictures and style comparisons
    // independent of test order.
    VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::LightType);
    m_page = std::make_unique<ImmuRestoreWidget>();
    // The page is shown so that row widgets in sight can become visible and the window can take
    // keyboard focus.
    m_page->show();
}

void TestRestoreTable::cleanup()
{
    m_page.reset();
}

void TestRestoreTable::cleanupTestCase()
{
    m_polkit.reset();
}

QStandardItemModel *TestRestoreTable::model() const
{
    // Assumes the page holds one QTreeView. qobject_cast yields null if its model is not a
    // QStandardItemModel.
    return qobject_cast<QStandardItemModel *>(m_page->findChild<QTreeView *>()->model());
}

ImmuActionWidget *TestRestoreTable::action(int row) const
{
    auto *view = m_page->findChild<QTreeView *>();
    // Row widgets are index widgets placed on the ActionColumn cell of each row, not items of the
    // model.
    return qobject_cast<ImmuActionWidget *>(view->indexWidget(model()->index(row, ImmuRestoreWidget::ActionColumn)));
}

QStringList TestRestoreTable::column(int column) const
{
    QStringList texts;
    // Reads the given column top to bottom in the model's row order, which is the order shown on
    // screen.
    for (int row = 0; row < model()->rowCount(); ++row)
        texts << model()->item(row, column)->text();
    return texts;
}

void TestRestoreTable::press(QAbstractButton *tab)
{
    QVERIFY(tab);
    // A real mouse click, so the tab's own click handling runs, including the table rebuild that
    // programmatic checking would skip.
    QTest::mouseClick(tab, Qt::LeftButton);
}

void TestRestoreTable::newestBackupIsOnTopAndRowsAreNumbered()
{
    // Start times 10, 30 and 20 are given out of order. The table must show 30, 20, 10 and number
    // them 1, 2, 3.
    m_page->setDataBackupInfoList({record(QStringLiteral("{10}"), 10, 2), record(QStringLiteral("{30}"), 30, 2),
                                   record(QStringLiteral("{20}"), 20, 2)});
    press(named<QAbstractButton>(m_page.get(), QStringLiteral("yra-recovery-gui-DataBackup")));

    QCOMPARE(column(ImmuRestoreWidget::KeyColumn), (QStringList{"{30}", "{20}", "{10}"}));
    QCOMPARE(column(ImmuRestoreWidget::NumberColumn), (QStringList{"1", "2", "3"}));
    // Column 0 is the number column, and its text is centred.
    QCOMPARE(model()->item(0, 0)->data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // The page's own list stays sorted, oldest first.
    QStringList kept;
    // Reads the page's own list back. It is sorted ascending by start time, the reverse of the
    // table.
    for (const BackupInfo &info : m_page->dataBackupInfoList())
        kept << info.operateID;
    QCOMPARE(kept, (QStringList{"{10}", "{20}", "{30}"}));
}

void TestRestoreTable::cellsShowTheRecord()
{
    // The start time is in seconds. The expected cell text is that time formatted as
    // year-month-day hour:minute:second.
    BackupInfo info = record(QStringLiteral("{a}"), 1762992000);
    info.status = 1;
    QList<BackupInfo> list{info};
    m_page->setData(list);
    // Nine columns: the row's number, key, time, system version, user name, status, remark, an
    // empty action cell and the identifier again.
    QCOMPARE(model()->columnCount(), 9);
    QCOMPARE(model()->rowCount(), 1);
    const QStringList row{"1", "{a}", "2025-11-13 00:00:00", "25.1060", "demo", "1", "note {a}", "", "{a}"};
    for (int column = 0; column < row.size(); ++column)
        QCOMPARE(model()->item(0, column)->text(), row.at(column));
    // The action cell's accessible text is the identifier followed by _deleteWidget.
    QCOMPARE(model()->item(0, ImmuRestoreWidget::ActionColumn)->data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("{a}_deleteWidget"));
    auto *view = m_page->findChild<QTreeView *>();
    // The key, status and last columns stay hidden; only the others are seen.
    for (int column : {1, 5, 8})
        QVERIFY(view->isColumnHidden(column));
    QVERIFY(action(0));
}

void TestRestoreTable::cloneTimeIsInMillisecondsAndItsRowOffersOnlyDelete()
{
    // The clone's time, 1761609600000, is in milliseconds, that is 1761609600 seconds. That is one
    // second after the system backup's 1761609599, so the clone comes first.
    QList<BackupInfo> list{record(QStringLiteral("{clone}"), 1761609600000, 10),
                           record(QStringLiteral("{system}"), 1761609599)};
    m_page->setData(list);
    QCOMPARE(column(ImmuRestoreWidget::KeyColumn), (QStringList{"{clone}", "{system}"}));
    QCOMPARE(column(ImmuRestoreWidget::TimeColumn), (QStringList{"2025-10-28 00:00:00", "2025-10-27 23:59:59"}));

    // Row 0, the clone, never offers Restore. The system backup in row 1 does.
    QVERIFY(button(action(0), QStringLiteral("Restore"))->isHidden());
    QVERIFY(!button(action(1), QStringLiteral("Restore"))->isHidden());
    // Ending a deletion for the clone brings back its Delete button but must not bring back its
    // Restore button.
    m_page->setDeleteWidgetStatus(true, false, QStringLiteral("{clone}"));
    QVERIFY(button(action(0), QStringLiteral("Restore"))->isHidden());
    QVERIFY(!button(action(0), QStringLiteral("Delete"))->isHidden());
}

void TestRestoreTable::removedRowLeavesTheOtherNumbers()
{
    // Start times 1, 2 and 3 give the rows {3}, {2}, {1}, numbered 1, 2, 3.
    QList<BackupInfo> list{record(QStringLiteral("{1}"), 1), record(QStringLiteral("{2}"), 2),
                           record(QStringLiteral("{3}"), 3)};
    m_page->setData(list);
    // After {2} is removed, the remaining rows keep their numbers: {3} stays 1 and {1} stays 3.
    // They are not renumbered 1, 2.
    m_page->removeBackupInfo(QStringLiteral("{2}"));
    QCOMPARE(column(ImmuRestoreWidget::KeyColumn), (QStringList{"{3}", "{1}"}));
    QCOMPARE(column(ImmuRestoreWidget::NumberColumn), (QStringList{"1", "3"}));
}

void TestRestoreTable::duplicateIdentifiersAreBothShownAndBothRemoved()
{
    // Two records share the identifier {same}. Both get a row, and one removal by that identifier
    // takes away both rows and both list entries.
    m_page->setDataBackupInfoList({record(QStringLiteral("{same}"), 1, 2), record(QStringLiteral("{other}"), 2, 2),
                                   record(QStringLiteral("{same}"), 3, 2)});
    press(named<QAbstractButton>(m_page.get(), QStringLiteral("yra-recovery-gui-DataBackup")));
    QCOMPARE(model()->rowCount(), 3);

    m_page->removeBackupInfo(QStringLiteral("{same}"));
    QCOMPARE(column(ImmuRestoreWidget::KeyColumn), (QStringList{"{other}"}));
    QCOMPARE(m_page->dataBackupInfoList().size(), 1);
    QCOMPARE(m_page->dataBackupInfoList().first().operateID, QStringLiteral("{other}"));
}

void TestRestoreTable::pressingATabRebuildsItsTable()
{
    // The data list and the clone list are filled independently, and each tab builds its table
    // from its own list.
    m_page->setDataBackupInfoList({record(QStringLiteral("{d}"), 1, 2)});
    m_page->setGhostBackupInfoList({record(QStringLiteral("{c}"), 1000, 10)});
    auto *data = named<QAbstractButton>(m_page.get(), QStringLiteral("yra-recovery-gui-DataBackup"));
    press(named<QAbstractButton>(m_page.get(), QStringLiteral("yra-recovery-gui-SystemClone")));
    QCOMPARE(column(ImmuRestoreWidget::KeyColumn), (QStringList{"{c}"}));
    press(data);
    QCOMPARE(column(ImmuRestoreWidget::KeyColumn), (QStringList{"{d}"}));

    // The checked tab again: its rows are made anew.
    QPointer<ImmuActionWidget> before = action(0);
    m_page->setDataBackupInfoList({record(QStringLiteral("{d}"), 1, 2), record(QStringLiteral("{e}"), 2, 2)});
    // Pressing the tab that is already checked still rebuilds from the list set just before.
    press(data);
    QCOMPARE(column(ImmuRestoreWidget::KeyColumn), (QStringList{"{e}", "{d}"}));
    // QTRY_VERIFY runs the event loop and retries, so a deletion finished later on that loop still
    // counts.
    QTRY_VERIFY(before.isNull());
}

void TestRestoreTable::selectingTheSystemTabKeepsTheRows()
{
    m_page->setSystemBackupInfoList({record(QStringLiteral("{s}"), 1)});
    m_page->setDataBackupInfoList({record(QStringLiteral("{d}"), 1, 2)});
    press(named<QAbstractButton>(m_page.get(), QStringLiteral("yra-recovery-gui-DataBackup")));
    // selectSystemBackupTab only checks button id 0; the table keeps the data rows already built.
    // Rows change only through a press.
    m_page->selectSystemBackupTab();
    auto *tabs = m_page->findChild<Vekta::Widget::VButtonBox *>();
    QCOMPARE(tabs->checkedId(), 0);
    QCOMPARE(column(ImmuRestoreWidget::KeyColumn), (QStringList{"{d}"}));
}

void TestRestoreTable::systemTabShowsSystemBackupsOnlyToAdministrators()
{
    m_page->setSystemBackupInfoList({record(QStringLiteral("{s}"), 1)});
    press(named<QAbstractButton>(m_page.get(), QStringLiteral("yra-recovery-gui-SystemBackup")));
    // Which rows the system tab shows depends on the account running the test. Only an
    // administrator sees the system backup.
    QCOMPARE(column(ImmuRestoreWidget::KeyColumn),
             TestAccount::isAdministrator() ? QStringList{"{s}"} : QStringList());
}

void TestRestoreTable::deletionFinishedAfterATabSwitchLeavesTheListThatHeldIt()
{
    m_page->setDataBackupInfoList({record(QStringLiteral("{d}"), 1, 2)});
    m_page->setGhostBackupInfoList({record(QStringLiteral("{c}"), 1000, 10)});
    press(named<QAbstractButton>(m_page.get(), QStringLiteral("yra-recovery-gui-DataBackup")));
    QSignalSpy deletions(m_page.get(), &ImmuRestoreWidget::notifyDeleteBackupInfo);
    // Stands in for polkit granting the common-user action with type 7, the data backup's delete
    // kind in deleteAsksForTheActionOfItsKind. The grant emits one deletion request and marks a
    // deletion as running.
    action(0)->doCommonAuthorityTask(true, 7);
    QCOMPARE(deletions.size(), 1);
    QVERIFY(ImmuActionWidget::s_deleteRunning);

    // Switching to the clone tab replaces the table, so the row that started the deletion no
    // longer exists.
    press(named<QAbstractButton>(m_page.get(), QStringLiteral("yra-recovery-gui-SystemClone")));
    // The finished deletion is still taken from the data list it came from. The clone list and the
    // clone table are left as they were, and the running flag is cleared.
    m_page->removeBackupInfo(QStringLiteral("{d}"));
    QVERIFY(m_page->dataBackupInfoList().isEmpty());
    QCOMPARE(m_page->ghostBackupInfoList().size(), 1);
    QVERIFY(!ImmuActionWidget::s_deleteRunning);
    QCOMPARE(column(ImmuRestoreWidget::KeyColumn), (QStringList{"{c}"}));
}

void TestRestoreTable::endedDeletionBringsTheButtonsBack()
{
    // {d} has start time 1 and {s} has 2. Newest first, {s} is row 0 and {d} is row 1.
    QList<BackupInfo> list{record(QStringLiteral("{d}"), 1, 2), record(QStringLiteral("{s}"), 2)};
    m_page->setData(list);
    QSignalSpy deletions(m_page.get(), &ImmuRestoreWidget::notifyDeleteBackupInfo);

    // A data backup's deletion hides only its Delete button ...
    ImmuActionWidget *data = action(1);
    // A granted common-user task of type 7 starts the data backup's deletion.
    data->doCommonAuthorityTask(true, 7);
    QVERIFY(!button(data, QStringLiteral("Restore"))->isHidden());
    QVERIFY(button(data, QStringLiteral("Delete"))->isHidden());
    QCOMPARE(deletions.size(), 1);
    // The signal's first argument carries the BackupInfo of the row being deleted.
    QCOMPARE(deletions.first().first().value<BackupInfo>().operateID, QStringLiteral("{d}"));
    // Ending the deletion of {d} shows its Delete button again and clears the running flag.
    m_page->setDeleteWidgetStatus(true, false, QStringLiteral("{d}"));
    QVERIFY(!button(data, QStringLiteral("Delete"))->isHidden());
    QVERIFY(!ImmuActionWidget::s_deleteRunning);

    // ... a system backup's hides both.
    ImmuActionWidget *system = action(0);
    // A granted admin task of type 10 deletes the system backup. This hides Restore as well as
    // Delete until the deletion ends.
    system->doAdminAuthorityTask(true, 10);
    QVERIFY(button(system, QStringLiteral("Restore"))->isHidden());
    QVERIFY(button(system, QStringLiteral("Delete"))->isHidden());
    m_page->setDeleteWidgetStatus(true, false, QStringLiteral("{s}"));
    QVERIFY(!button(system, QStringLiteral("Restore"))->isHidden());
    QVERIFY(!button(system, QStringLiteral("Delete"))->isHidden());

    // An identifier of no row still ends the deletion.
    system->doAdminAuthorityTask(true, 11);
    // The flag must not stay set just because no row carries the identifier. Otherwise every row
    // would stay inert.
    m_page->setDeleteWidgetStatus(true, false, QStringLiteral("{gone}"));
    QVERIFY(!ImmuActionWidget::s_deleteRunning);
}

void TestRestoreTable::rowsAreInertWhileADeletionRuns()
{
    QList<BackupInfo> list{record(QStringLiteral("{d}"), 1, 2), record(QStringLiteral("{s}"), 2)};
    m_page->setData(list);
    // Starts a deletion and leaves it running, so the running flag stays set.
    action(1)->doCommonAuthorityTask(true, 7);
    // Rebuilt meanwhile: the fresh rows are inert too.
    m_page->setData(list);
    for (int row = 0; row < 2; ++row) {
        QTest::mouseClick(button(action(row), QStringLiteral("Restore")), Qt::LeftButton);
        QTest::mouseClick(button(action(row), QStringLiteral("Delete")), Qt::LeftButton);
        // A press that would ask polkit makes an AuthorityUtils child on the row. Its absence
        // shows the press was dropped.
        QVERIFY(!action(row)->findChild<AuthorityUtils *>());
    }
    // Gives any asynchronous D-Bus call time to reach the simulator before its recorded calls are
    // checked.
    QTest::qWait(50);
    QVERIFY(m_polkit->control().calls(QStringLiteral("CheckAuthorization")).isEmpty());
}

void TestRestoreTable::onlyRowWidgetsInSightAreShown()
{
    QList<BackupInfo> list;
    // Forty rows with start times 0 to 39, so row 0 is {39} and row 39 is {0}.
    for (int i = 0; i < 40; ++i)
        list << record(QStringLiteral("{%1}").arg(i), quint64(i));
    // A fixed page size makes the rows in sight the same on every run. At this size the first row
    // is in sight and the last is not.
    m_page->resize(984, 650);
    m_page->setData(list);
    QCoreApplication::processEvents();
    QTRY_VERIFY(action(0)->isVisible());
    QVERIFY(!action(39)->isVisible());

    auto *view = m_page->findChild<QTreeView *>();
    // After scrolling to the bottom, the last row's widget becomes visible and the first one hides
    // again. The last row's geometry then lies inside the viewport.
    view->scrollToBottom();
    QTRY_VERIFY(action(39)->isVisible());
    QVERIFY(!action(0)->isVisible());
    QVERIFY(action(39)->geometry().intersects(view->viewport()->rect()));
}

// The table, which takes no focus itself, is filled after the page is shown;
// Tab reaches every row's buttons in order and goes on past the table, and
// Backtab goes back the same way.
void TestRestoreTable::tabGoesThroughEveryRowsButtonsAndBackPastTheTable()
{
    // Keyboard focus moves only inside the active window, so the test waits for it before pressing
    // Tab.
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    m_page->setDataBackupInfoList({record(QStringLiteral("{10}"), 10, 2), record(QStringLiteral("{30}"), 30, 2),
                                   record(QStringLiteral("{20}"), 20, 2)});
    press(named<QAbstractButton>(m_page.get(), QStringLiteral("yra-recovery-gui-DataBackup")));
    auto *view = m_page->findChild<QTreeView *>();

    // Expected focus order: the clone tab, the table header, Restore then Delete for each row from
    // top to bottom, then the new-backup button.
    QWidgetList order{named<QWidget>(m_page.get(), QStringLiteral("yra-recovery-gui-SystemClone")), view->header()};
    for (int row = 0; row < 3; ++row)
        order << button(action(row), QStringLiteral("Restore")) << button(action(row), QStringLiteral("Delete"));
    order << named<QWidget>(m_page.get(), QStringLiteral("yra_ImmuRestoreWidget_newBackupButton"));
    // A missing widget would make the focus comparisons fail in ways that are hard to read, so
    // lookups are checked first.
    QVERIFY(!order.contains(nullptr));

    order.first()->setFocus(Qt::TabFocusReason);
    for (int at = 1; at < order.size(); ++at) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order.at(at));
    }
    // Backtab walks the same list in reverse, from the next-to-last entry back to the first.
    for (int at = order.size() - 2; at >= 0; --at) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), order.at(at));
    }
}

// Showing a row widget polishes and lays it out: a long table shows only
// those of the rows in sight, never all of them to hide most again.
void TestRestoreTable::rowWidgetsOutOfSightAreNeverShown()
{
    // Installed on each row widget after setData. It collects into shown the widgets it records.
    ShowRecorder shows;
    QList<BackupInfo> list;
    for (int i = 0; i < 40; ++i)
        list << record(QStringLiteral("{%1}").arg(i), quint64(i));
    m_page->resize(984, 650);
    m_page->setData(list);
    for (int row = 0; row < 40; ++row)
        action(row)->installEventFilter(&shows);
    QTRY_VERIFY(action(0)->isVisible());
    QCoreApplication::processEvents();

    // Row 39 is out of sight at this size, so it must never have been shown. Each widget that was
    // shown is still visible, so none was shown only to be hidden again.
    QVERIFY(!shows.shown.contains(action(39)));
    for (QObject *shown : std::as_const(shows.shown))
        QVERIFY(static_cast<QWidget *>(shown)->isVisible());
}

void TestRestoreTable::rowButtonsLookAsTheirStyleSheetSays_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("picture");

    // Restore has one picture and is checked under the light theme only. Delete has one picture
    // for each theme.
    QTest::newRow("restore") << int(VGuiApplicationHelper::LightType) << "Restore" << "other_restore.svg";
    QTest::newRow("delete, light") << int(VGuiApplicationHelper::LightType) << "Delete" << "delete.svg";
    QTest::newRow("delete, dark") << int(VGuiApplicationHelper::DarkType) << "Delete" << "delete_dark.svg";
}

// The buttons share one style per picture in place of a style sheet each,
// and look and measure as the sheet made them.
void TestRestoreTable::rowButtonsLookAsTheirStyleSheetSays()
{
    QFETCH(int, theme);
    QFETCH(QString, toolTip);
    QFETCH(QString, picture);
    VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::ColorType(theme));

    // A standalone row widget under the theme chosen by the data row. Its buttons use the shared
    // style.
    ImmuActionWidget widget;
    QPushButton *shared = button(&widget, toolTip);
    QPushButton sheet;
    // A plain button given the style sheet the shared style must match, with the picture from the
    // data row.
    sheet.setStyleSheet(QStringLiteral("QPushButton {color: #0081FF;border: none;background-color: transparent;"
                                       "image:url(:/resources/icons/%1);}")
                            .arg(picture));
    QCOMPARE(shared->sizeHint(), sheet.sizeHint());
    // Compares the two buttons at their size hint and at a fixed 40 by 30, so scaling of the
    // picture is covered too.
    for (const QSize &size : {shared->sizeHint(), QSize(40, 30)}) {
        shared->resize(size);
        sheet.resize(size);
        QCOMPARE(drawn(shared), drawn(&sheet));
    }
}

void TestRestoreTable::homeSpaceCheck_data()
{
    QTest::addColumn<quint64>("size");
    QTest::addColumn<qint64>("available");
    QTest::addColumn<bool>("room");

    // Without a size, a data restore needs strictly more than 1073741824 bytes free. Exactly that
    // amount is refused, and one byte more is accepted.
    QTest::newRow("no size, 1 GiB free") << quint64(0) << qint64(1073741824) << false;
    QTest::newRow("no size, 1 GiB and a byte free") << quint64(0) << qint64(1073741825) << true;
    // With a size, free space equal to the size is enough. One byte less is not.
    QTest::newRow("size equal to the free space") << quint64(5000) << qint64(5000) << true;
    QTest::newRow("size one above the free space") << quint64(5000) << qint64(4999) << false;
    QTest::newRow("size beyond a signed count") << quint64(1) << qint64(0) << false;
    // A free-space reading of -1 means unreadable and always refuses, with or without a size.
    QTest::newRow("unreadable, with a size") << quint64(5000) << qint64(-1) << false;
    QTest::newRow("unreadable, without a size") << quint64(0) << qint64(-1) << false;
}

void TestRestoreTable::homeSpaceCheck()
{
    QFETCH(quint64, size);
    QFETCH(qint64, available);
    QFETCH(bool, room);
    QCOMPARE(ImmuActionWidget::hasRoomForDataRestore(size, available), room);
}

void TestRestoreTable::restoreAsksForTheActionOfItsKind_data()
{
    QTest::addColumn<int>("operateType");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("authorityType");

    // Types 23 and 2 ask polkit, as admin with type 14 and as common user with type 5. Types 0 and
    // 10 ask nothing on Restore.
    QTest::newRow("immutable system backup") << 23 << "admin" << 14;
    QTest::newRow("data backup") << 2 << "common" << 5;
    QTest::newRow("classic system backup") << 0 << "" << -1;
    QTest::newRow("system clone") << 10 << "" << -1;
}

void TestRestoreTable::restoreAsksForTheActionOfItsKind()
{
    QFETCH(int, operateType);
    QFETCH(QString, kind);
    QFETCH(int, authorityType);
    // The restore dialog answers 1, Restore, so a granted request goes on to emit its signal.
    setDialogAnswers({{QStringLiteral("ImmuActionWidget_RestoreDialog"), 1}});

    ImmuActionWidget widget;
    widget.setBackupInfo(record(QStringLiteral("{r}"), 1, operateType));
    QSignalSpy system(&widget, &ImmuActionWidget::immuSystemRestoreClicked);
    QSignalSpy data(&widget, &ImmuActionWidget::immuDataRestoreClicked);
    QTest::mouseClick(button(&widget, QStringLiteral("Restore")), Qt::LeftButton);

    // The AuthorityUtils child exists only when the press asked polkit.
    auto *authority = widget.findChild<AuthorityUtils *>();
    if (kind.isEmpty()) {
        QVERIFY(!authority);
        return;
    }
    QVERIFY(authority);
    // Listens on whichever answer signal matches the kind asked for. The signal carries the grant
    // and the type of the request.
    QSignalSpy answers(authority, kind == QLatin1String("admin") ? &AuthorityUtils::notifyAdminAuthority
                                                                 : &AuthorityUtils::notifyCommonUserAuthority);
    // The simulator answers asynchronously, so the test waits up to ten seconds.
    QVERIFY(answers.wait(10000));
    QCOMPARE(answers.first(), (QList<QVariant>{true, authorityType}));
    // An admin grant leads to the system restore signal, a common-user grant to the data restore
    // signal.
    QSignalSpy &emitted = kind == QLatin1String("admin") ? system : data;
    QTRY_COMPARE(emitted.size(), 1);
    QCOMPARE(emitted.first().first().value<BackupInfo>().operateID, QStringLiteral("{r}"));
}

void TestRestoreTable::deleteAsksForTheActionOfItsKind_data()
{
    QTest::addColumn<int>("operateType");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("authorityType");
    QTest::addColumn<bool>("restoreHidden");

    // Delete asks as admin for system kinds: type 11 for type 0, and type 10 for types 10 and 23.
    // A data backup asks as common user with type 7. A deletion record, type 4, asks nothing.
    QTest::newRow("classic system backup") << 0 << "admin" << 11 << true;
    QTest::newRow("data backup") << 2 << "common" << 7 << false;
    QTest::newRow("system clone") << 10 << "admin" << 10 << true;
    QTest::newRow("immutable system backup") << 23 << "admin" << 10 << true;
    QTest::newRow("deletion record") << 4 << "" << -1 << false;
}

void TestRestoreTable::deleteAsksForTheActionOfItsKind()
{
    QFETCH(int, operateType);
    QFETCH(QString, kind);
    QFETCH(int, authorityType);
    QFETCH(bool, restoreHidden);

    ImmuActionWidget widget;
    widget.setBackupInfo(record(QStringLiteral("{x}"), 1, operateType));
    // The widget is shown for this test, unlike the standalone widgets in the restore tests.
    widget.show();
    QSignalSpy deletions(&widget, &ImmuActionWidget::deleteBackupInfo);
    QTest::mouseClick(button(&widget, QStringLiteral("Delete")), Qt::LeftButton);

    auto *authority = widget.findChild<AuthorityUtils *>();
    if (kind.isEmpty()) {
        QVERIFY(!authority);
        // A press that asks nothing must not start a deletion either.
        QVERIFY(!ImmuActionWidget::s_deleteRunning);
        return;
    }
    QVERIFY(authority);
    QSignalSpy answers(authority, kind == QLatin1String("admin") ? &AuthorityUtils::notifyAdminAuthority
                                                                 : &AuthorityUtils::notifyCommonUserAuthority);
    QVERIFY(answers.wait(10000));
    QCOMPARE(answers.first(), (QList<QVariant>{true, authorityType}));
    QTRY_COMPARE(deletions.size(), 1);
    QVERIFY(ImmuActionWidget::s_deleteRunning);
    // After a granted deletion, Delete is hidden for every kind. Restore stays visible only for
    // the data backup.
    QCOMPARE(button(&widget, QStringLiteral("Restore"))->isHidden(), restoreHidden);
    QVERIFY(button(&widget, QStringLiteral("Delete"))->isHidden());
}

void TestRestoreTable::systemRestoreIsEmittedOnlyWhenConfirmed_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("emitted");
    // Restore answers 1 and emits once; Cancel (0) and a closed dialog (-1) emit nothing.
    QTest::newRow("Restore") << 1 << 1;
    QTest::newRow("Cancel") << 0 << 0;
    QTest::newRow("closed") << -1 << 0;
}

void TestRestoreTable::systemRestoreIsEmittedOnlyWhenConfirmed()
{
    QFETCH(int, answer);
    QFETCH(int, emitted);
    setDialogAnswers({{QStringLiteral("ImmuActionWidget_RestoreDialog"), answer}});
    ImmuActionWidget widget;
    widget.setBackupInfo(record(QStringLiteral("{s}"), 1));
    QSignalSpy restores(&widget, &ImmuActionWidget::immuSystemRestoreClicked);
    // Stands in for a granted admin answer of type 14, which then shows the restore dialog with
    // the preset answer.
    widget.doAdminAuthorityTask(true, 14);
    QCOMPARE(restores.size(), emitted);
    // A grant meant for the other kind of request is ignored.
    widget.doCommonAuthorityTask(true, 14);
    widget.doAdminAuthorityTask(true, 5);
    QCOMPARE(restores.size(), emitted);
}

void TestRestoreTable::unreadableHomeRefusesADataRestore()
{
    QTemporaryDir noHome;
    // The empty temporary directory has no home directory, so the free space cannot be read and
    // the check refuses the restore.
    qputenv(SysRoot::EnvironmentVariable, noHome.path().toLocal8Bit());
    setDialogAnswers({{QStringLiteral("ImmuActionWidget_DataRestoreSpaceDialog"), -1}});
    ImmuActionWidget widget;
    widget.setBackupInfo(record(QStringLiteral("{d}"), 1, 2));
    QSignalSpy restores(&widget, &ImmuActionWidget::immuDataRestoreClicked);
    // The refusal dialog logs its name, title and message when it runs. The expected message is
    // declared so the test does not fail on it.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral(
        "VDialog::exec ImmuActionWidget_DataRestoreSpaceDialog \"Data Restore\" \"Unable to read the free space.*")));
    // A granted common-user answer of type 5 is a data restore request. It must stop at the space
    // dialog and emit nothing.
    widget.doCommonAuthorityTask(true, 5);
    QCOMPARE(restores.size(), 0);
}

void TestRestoreTable::refusedAuthorisationChangesNothing()
{
    // An empty script grants nothing, so the simulator refuses every action.
    QVERIFY(m_polkit->control().updateScript(PolkitSimScript::checks({})));
    ImmuActionWidget widget;
    widget.setBackupInfo(record(QStringLiteral("{s}"), 1));
    QSignalSpy deletions(&widget, &ImmuActionWidget::deleteBackupInfo);
    QTest::mouseClick(button(&widget, QStringLiteral("Delete")), Qt::LeftButton);
    // The AuthorityUtils child exists only once Delete is pressed, so it is looked up after the
    // click.
    QSignalSpy answers(widget.findChild<AuthorityUtils *>(), &AuthorityUtils::notifyAdminAuthority);
    QVERIFY(answers.wait(10000));
    // The default record is type 23, so its deletion asks as admin with type 10 and is refused.
    QCOMPARE(answers.first(), (QList<QVariant>{false, 10}));
    QCOMPARE(deletions.size(), 0);
    QVERIFY(!ImmuActionWidget::s_deleteRunning);
}

void TestRestoreTable::emptyPagePictureFollowsTheTheme()
{
    DefaultEmptyRestoreWidget page;
    auto *icon = named<Vekta::Widget::VLabel>(&page, QStringLiteral("DefaultEmptyRestoreWidget_NoBackupFilesIcon"));
    QVERIFY(icon);
    // cacheKey identifies the pixmap's data. Comparing keys shows whether the label holds another
    // picture or the same one.
    const qint64 light = icon->pixmap().cacheKey();
    QVERIFY(!icon->pixmap().isNull());
    VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::DarkType);
    const qint64 dark = icon->pixmap().cacheKey();
    QVERIFY(dark != light);
    VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::LightType);
    // The pictures are read once.
    QCOMPARE(icon->pixmap().cacheKey(), light);
}

void TestRestoreTable::createBackupIsAskedOncePerPress()
{
    DefaultEmptyRestoreWidget empty;
    QSignalSpy fromEmpty(&empty, &DefaultEmptyRestoreWidget::notifyShowBackupPage);
    // One click must give exactly one request, on the empty page as on the restore page.
    QTest::mouseClick(named<QPushButton>(&empty, QStringLiteral("yra_DefaultEmptyRestoreWidget_newBackupButton")),
                      Qt::LeftButton);
    QCOMPARE(fromEmpty.size(), 1);

    QSignalSpy fromPage(m_page.get(), &ImmuRestoreWidget::notifyShowBackupPage);
    QTest::mouseClick(named<QPushButton>(m_page.get(), QStringLiteral("yra_ImmuRestoreWidget_newBackupButton")),
                      Qt::LeftButton);
    QCOMPARE(fromPage.size(), 1);
}

VEKTA_ACCOUNT_TEST_MAIN(TestRestoreTable)
#include "tst_restoretable.moc"
