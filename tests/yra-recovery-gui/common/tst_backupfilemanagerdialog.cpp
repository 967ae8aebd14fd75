// The classic window's backup-file manager: rows in order and numbered, the
// three kinds, clone times in milliseconds, the end of a deletion, what a
// row's delete button asks polkit for, the row widgets in sight, and the
// deletions of the manager and of the running window's restore page, which
// share the table and its row widget's code, running apart.

#include "authorityutils.h"
#include "backupfiledelegate.h"
#include "backupfilemanagerdialog.h"
#include "deletewidget.h"
#include "immuactionwidget.h"
#include "immurestorewidget.h"
#include "polkitactions.h"
#include "polkitsimscript.h"
#include "showrecorder.h"
#include "simprocess.h"
#include "testaccount.h"
#include "vektatestmain.h"
#include "vcombobox.h"
#include "vguiapplicationhelper.h"
#include "vspinner.h"

#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTreeView>

#include <memory>

using Vekta::Widget::VComboBox;

namespace {

// Each record has status 2 and the remark "note " followed by its id, so column 6 of the row for
// {30} reads "note {30}". The default operateType 0 is the type the data table below calls a
// system backup.
BackupInfo record(const QString &id, quint64 startTime, int operateType = 0)
{
    BackupInfo info;
    info.operateID = id;
    info.startTime = startTime;
    info.operateType = operateType;
    info.SystemVersion = QStringLiteral("20.1070");
    info.username = QStringLiteral("demo");
    info.remark = QStringLiteral("note ") + id;
    info.status = 2;
    return info;
}

// The delete button of a row of the manager or of the restore page (whose
// rows have a Restore button first).
QPushButton *deleteButton(QWidget *row)
{
    // The delete button is found by its "Delete" tooltip, not by its place among the buttons. This
    // holds for restore-page rows too, where Restore comes first. Null is returned when no button
    // has that tooltip.
    const auto buttons = row->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->toolTip() == QLatin1String("Delete"))
            return button;
    }
    return nullptr;
}

// Column 7, headed "Action", holds each row's action widget as an index widget.
QWidget *actionCell(QTreeView *table, int row)
{
    return table->indexWidget(table->model()->index(row, 7));
}

QWidget *spinner(QWidget *row)
{
    // The spinner is the first VSpinner under the row. The tests expect it to show in place of the
    // delete button while a deletion runs.
    return row->findChild<Vekta::Widget::VSpinner *>();
}

// What @p widget paints over what lies beneath it, as on the screen.
QImage drawn(QWidget *widget)
{
    // The image starts transparent, and DrawChildren without DrawWindowBackground renders only
    // what the widget and its children paint. Two images therefore compare equal only when the
    // painted pixels match one for one.
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

class TestBackupFileManagerDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // BackupInfo must be a registered meta type for QSignalSpy to hold it as an argument and
        // for value<BackupInfo>() to read it back.
        qRegisterMetaType<BackupInfo>();
        // The polkit simulator starts once for the whole case under the PolicyKit1 bus name.
        // init() resets it before each test function.
        m_polkit = std::make_unique<SimProcess>(QStringLiteral(YRA_POLKIT_SIM),
                                                QStringLiteral("org.freedesktop.PolicyKit1"));
        QVERIFY(m_polkit->start());
    }

    void init()
    {
        // Each test starts from an empty call log and a script granting both actions. Both static
        // deletion-running flags are cleared because they outlive the widgets, and a flag left set
        // by one test would make the next test's rows ignore clicks.
        QVERIFY(m_polkit->control().reset());
        QVERIFY(m_polkit->control().updateScript(PolkitSimScript::checks(
            {PolkitSimScript::forAction(ADMIN_AUTH_ACTION_ID, PolkitSimScript::granted()),
             PolkitSimScript::forAction(COMMON_USER_AUTH_ACTION_ID, PolkitSimScript::granted())})));
        DeleteWidget::s_deleteRunning = false;
        ImmuActionWidget::s_deleteRunning = false;
        m_dialog = std::make_unique<BackupFileManagerDialog>();
    }

    void cleanup() { m_dialog.reset(); }
    void cleanupTestCase() { m_polkit.reset(); }

    void emptyListsGiveAnEmptyTable()
    {
        m_dialog->showDialog();
        QCOMPARE(model()->rowCount(), 0);
        // The table has nine columns even with no rows.
        QCOMPARE(model()->columnCount(), 9);
        QCOMPARE(model()->horizontalHeaderItem(7)->text(), QStringLiteral("Action"));
    }

    void newestBackupIsOnTopAndRowsAreNumbered()
    {
        // The three records go in out of order (10, 30, 20). The table sorts by startTime with the
        // newest first, column 8 carries the operateID, and column 0 numbers the rows 1 to 3 by
        // position. Columns 1, 5 and 8 are hidden.
        m_dialog->setDataBackupInfoList({record(QStringLiteral("{10}"), 10, 2), record(QStringLiteral("{30}"), 30, 2),
                                         record(QStringLiteral("{20}"), 20, 2)});
        // Index 1 of the kind combo shows the data list, the one holding operateType 2 records.
        combo()->setCurrentIndex(1);
        QCOMPARE(column(8), (QStringList{QStringLiteral("{30}"), QStringLiteral("{20}"), QStringLiteral("{10}")}));
        QCOMPARE(column(0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        QCOMPARE(column(6).first(), QStringLiteral("note {30}"));
        QCOMPARE(model()->item(0, 7)->data(Qt::AccessibleTextRole).toString(), QStringLiteral("{30}_deleteWidget"));
        QVERIFY(qobject_cast<DeleteWidget *>(row(0)));
        for (int hidden : {1, 5, 8})
            QVERIFY(view()->isColumnHidden(hidden));
        QVERIFY(qobject_cast<BackupFileDelegate *>(view()->itemDelegate()));
    }

    // All rows go in with one insertion: a shown table lays its row widgets
    // out again on each one, which made a long list take quadratic time.
    void rebuildInsertsAllRowsAtOnce()
    {
        m_dialog->setDataBackupInfoList({record(QStringLiteral("{a}"), 1, 2), record(QStringLiteral("{b}"), 2, 2),
                                         record(QStringLiteral("{c}"), 3, 2)});
        // The spy is attached after show() and before the switch, so it counts only the insertions
        // of this rebuild: one signal for all three rows.
        m_dialog->show();
        QSignalSpy insertions(model(), &QAbstractItemModel::rowsInserted);
        combo()->setCurrentIndex(1);
        QCOMPARE(insertions.size(), 1);
        QCOMPARE(column(8), (QStringList{QStringLiteral("{c}"), QStringLiteral("{b}"), QStringLiteral("{a}")}));
    }

    void systemBackupsAreShownOnlyToAdministrators()
    {
        m_dialog->setSystemBackupInfoList({record(QStringLiteral("{s}"), 10)});
        m_dialog->showDialog();
        // The expected count depends on whether the account running the test is an administrator.
        QCOMPARE(model()->rowCount(), TestAccount::isAdministrator() ? 1 : 0);
    }

    void cloneTimeIsInMilliseconds()
    {
        // The same instant is given in seconds for the data backup and in milliseconds
        // (1700000000000) for the clone. The clone list at index 2 must therefore print the same
        // local time as the data list.
        m_dialog->setDataBackupInfoList({record(QStringLiteral("{d}"), 1700000000, 2)});
        m_dialog->setGhostBackupInfoList({record(QStringLiteral("{g}"), 1700000000000ULL, 10)});
        combo()->setCurrentIndex(1);
        const QString dataTime = column(2).first();
        QCOMPARE(dataTime, QDateTime::fromSecsSinceEpoch(1700000000).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        combo()->setCurrentIndex(2);
        QCOMPARE(column(2).first(), dataTime);
    }

    void removedRowLeavesTheOtherNumbersAndTheListThatHeldIt()
    {
        // {2} appears twice, and removing it drops both rows. Newest first, the rows were {2}@4 =
        // 1, {3}@3 = 2, {2}@2 = 3 and {1}@1 = 4. The survivors keep their numbers, 2 and 4, with
        // no renumbering. The removal also clears the running flag.
        m_dialog->setDataBackupInfoList({record(QStringLiteral("{1}"), 1, 2), record(QStringLiteral("{2}"), 2, 2),
                                         record(QStringLiteral("{3}"), 3, 2), record(QStringLiteral("{2}"), 4, 2)});
        m_dialog->setGhostBackupInfoList({record(QStringLiteral("{g}"), 1000, 10)});
        combo()->setCurrentIndex(1);
        DeleteWidget::s_deleteRunning = true;
        m_dialog->removeBackupInfo(QStringLiteral("{2}"));
        QVERIFY(!DeleteWidget::s_deleteRunning);
        QCOMPARE(column(8), (QStringList{QStringLiteral("{3}"), QStringLiteral("{1}")}));
        QCOMPARE(column(0), (QStringList{QStringLiteral("2"), QStringLiteral("4")}));

        // A deletion that ends while another kind is on show still leaves the
        // list that held the backup.
        m_dialog->removeBackupInfo(QStringLiteral("{g}"));
        combo()->setCurrentIndex(2);
        QCOMPARE(model()->rowCount(), 0);
        combo()->setCurrentIndex(1);
        QCOMPARE(column(8), (QStringList{QStringLiteral("{3}"), QStringLiteral("{1}")}));
    }

    void failedDeletionBringsTheButtonBack()
    {
        m_dialog->setDataBackupInfoList({record(QStringLiteral("{a}"), 1, 2), record(QStringLiteral("{b}"), 2, 2)});
        combo()->setCurrentIndex(1);
        m_dialog->show();
        // Row 1 is {a}, since {b} with the later start time sits on top. Calling the
        // common-authority slot with a grant of type 7 stands for polkit's answer.
        auto *widget = qobject_cast<DeleteWidget *>(row(1));
        QSignalSpy relayed(m_dialog.get(), &BackupFileManagerDialog::notifyDeleteBackupInfo);
        widget->doCommonAuthorityTask(true, 7);
        // The dialog relays the row's request as notifyDeleteBackupInfo. From then on, the button
        // is hidden and the spinner shown until the status call below.
        QCOMPARE(relayed.size(), 1);
        QCOMPARE(relayed.first().first().value<BackupInfo>().operateID, QStringLiteral("{a}"));
        QVERIFY(DeleteWidget::s_deleteRunning);
        QVERIFY(deleteButton(widget)->isHidden());
        QVERIFY(!spinner(widget)->isHidden());

        // A status call for {a} with false as its second argument is the failed end: the flag
        // clears, the button returns and the row stays.
        m_dialog->setDeleteWidgetStatus(true, false, QStringLiteral("{a}"));
        QVERIFY(!DeleteWidget::s_deleteRunning);
        QVERIFY(!deleteButton(widget)->isHidden());
        QVERIFY(spinner(widget)->isHidden());
        QCOMPARE(model()->rowCount(), 2);
    }

    // For each backup type this gives the polkit request the delete button must make, admin or
    // common, and the authority type number that comes back with the grant. Type 4 asks nothing.
    void deleteAsksForTheActionOfItsKind_data()
    {
        QTest::addColumn<int>("operateType");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("authorityType");
        QTest::newRow("system backup") << 0 << "admin" << 11;
        QTest::newRow("data backup") << 2 << "common" << 7;
        QTest::newRow("system clone") << 10 << "admin" << 10;
        QTest::newRow("immutable system backup") << 23 << "admin" << 10;
        QTest::newRow("deletion record") << 4 << "" << -1;
    }

    void deleteAsksForTheActionOfItsKind()
    {
        QFETCH(int, operateType);
        QFETCH(QString, kind);
        QFETCH(int, authorityType);
        DeleteWidget widget;
        widget.setBackupInfo(record(QStringLiteral("{x}"), 1, operateType));
        widget.show();
        QSignalSpy deletions(&widget, &DeleteWidget::deleteBackupInfo);
        // The click creates an AuthorityUtils child that sends one CheckAuthorization to the
        // simulator. The answer then arrives as a (granted, type) signal, and only after it does
        // the row emit deleteBackupInfo. That is why the deletion is awaited with QTRY.
        QTest::mouseClick(deleteButton(&widget), Qt::LeftButton);

        auto *authority = widget.findChild<AuthorityUtils *>();
        if (kind.isEmpty()) {
            QVERIFY(!authority);
            QVERIFY(!DeleteWidget::s_deleteRunning);
            return;
        }
        QVERIFY(authority);
        QSignalSpy answers(authority, kind == QLatin1String("admin") ? &AuthorityUtils::notifyAdminAuthority
                                                                     : &AuthorityUtils::notifyCommonUserAuthority);
        QVERIFY(answers.wait(10000));
        QCOMPARE(answers.first(), (QList<QVariant>{true, authorityType}));
        QTRY_COMPARE(deletions.size(), 1);
        QCOMPARE(deletions.first().first().value<BackupInfo>().operateID, QStringLiteral("{x}"));
        QVERIFY(DeleteWidget::s_deleteRunning);
        QVERIFY(deleteButton(&widget)->isHidden());
        QVERIFY(!spinner(&widget)->isHidden());
        QCOMPARE(m_polkit->control().calls(QStringLiteral("CheckAuthorization")).size(), 1);
    }

    void refusedAuthorisationChangesNothingAndAsksAgain()
    {
        // With an empty list of checks the simulator does not grant, and the answer arrives as
        // (false, 7).
        QVERIFY(m_polkit->control().updateScript(PolkitSimScript::checks({})));
        DeleteWidget widget;
        widget.setBackupInfo(record(QStringLiteral("{x}"), 1, 2));
        widget.show();
        QSignalSpy deletions(&widget, &DeleteWidget::deleteBackupInfo);
        QTest::mouseClick(deleteButton(&widget), Qt::LeftButton);
        auto *authority = widget.findChild<AuthorityUtils *>();
        QVERIFY(authority);
        QSignalSpy answers(authority, &AuthorityUtils::notifyCommonUserAuthority);
        QVERIFY(answers.wait(10000));
        QCOMPARE(answers.first(), (QList<QVariant>{false, 7}));
        // The extra event pass lets the row handle the refusal before the checks: no deletion,
        // button back, spinner hidden. A second click then makes a second polkit call.
        QCoreApplication::processEvents();
        QCOMPARE(deletions.size(), 0);
        QVERIFY(!deleteButton(&widget)->isHidden());
        QVERIFY(spinner(&widget)->isHidden());

        QTest::mouseClick(deleteButton(&widget), Qt::LeftButton);
        QVERIFY(answers.wait(10000));
        QCOMPARE(m_polkit->control().calls(QStringLiteral("CheckAuthorization")).size(), 2);
    }

    void answersOfAnotherTypeAreIgnored()
    {
        DeleteWidget widget;
        // A type 0 record waits for an admin answer of type 11. Wrong types (7, 14), the common
        // channel with 11, and a refused admin 11 must each leave it idle with the flag unset.
        widget.setBackupInfo(record(QStringLiteral("{x}"), 1, 0));
        QSignalSpy deletions(&widget, &DeleteWidget::deleteBackupInfo);
        widget.doAdminAuthorityTask(true, 7);
        widget.doAdminAuthorityTask(true, 14);
        widget.doCommonAuthorityTask(true, 11);
        widget.doAdminAuthorityTask(false, 11);
        QCOMPARE(deletions.size(), 0);
        QVERIFY(!DeleteWidget::s_deleteRunning);
    }

    // The delete button shares one style per picture with the restore
    // table's rows, and looks and measures as its style sheet made it, in
    // either theme.
    void deleteButtonLooksAsItsStyleSheetSays()
    {
        using Vekta::Gui::VGuiApplicationHelper;
        const QList<QPair<VGuiApplicationHelper::ColorType, QString>> themes{
            {VGuiApplicationHelper::DarkType, QStringLiteral("delete_dark.svg")},
            {VGuiApplicationHelper::LightType, QStringLiteral("delete.svg")}};
        // One widget lives across both themes, so its button must follow each theme switch. The
        // reference button is styled with the same sheet and icon, and after both take the same
        // size their pictures must match pixel for pixel.
        DeleteWidget widget;
        for (const auto &theme : themes) {
            VGuiApplicationHelper::instance()->setThemeType(theme.first);
            QPushButton sheet;
            sheet.setStyleSheet(QStringLiteral("QPushButton {color: #0081FF;border: none;background-color: "
                                               "transparent;image:url(:/resources/icons/%1);}")
                                    .arg(theme.second));
            QCOMPARE(deleteButton(&widget)->sizeHint(), sheet.sizeHint());
            deleteButton(&widget)->resize(sheet.sizeHint());
            sheet.resize(sheet.sizeHint());
            QCOMPARE(drawn(deleteButton(&widget)), drawn(&sheet));
        }
    }

    void rowsAreInertWhileADeletionRunsAlsoAfterARebuild()
    {
        m_dialog->setDataBackupInfoList({record(QStringLiteral("{a}"), 1, 2), record(QStringLiteral("{b}"), 2, 2)});
        combo()->setCurrentIndex(1);
        m_dialog->show();
        // A deletion starts in row 0. Switching the combo away and back rebuilds every row widget,
        // and the static flag still makes the new row 1 ignore its click: it creates no
        // AuthorityUtils and makes no polkit call.
        qobject_cast<DeleteWidget *>(row(0))->doCommonAuthorityTask(true, 7);
        combo()->setCurrentIndex(0);
        combo()->setCurrentIndex(1);
        QTest::mouseClick(deleteButton(row(1)), Qt::LeftButton);
        QVERIFY(!row(1)->findChild<AuthorityUtils *>());
        QVERIFY(m_polkit->control().calls(QStringLiteral("CheckAuthorization")).isEmpty());
    }

    // Only the rows in sight get their delete widgets shown; a long list
    // never shows those further down.
    void rowsInSightShowTheirDeleteWidgetsAndNoOthers()
    {
        ShowRecorder shows;
        QList<BackupInfo> list;
        // The 40 rows are more than the view shows at once, so some lie below its viewport. The
        // recorder, filtered onto each row widget, lists in shown the rows it saw shown.
        for (int i = 0; i < 40; ++i)
            list << record(QStringLiteral("{%1}").arg(i), quint64(i), 2);
        m_dialog->setDataBackupInfoList(list);
        m_dialog->showDialog();
        combo()->setCurrentIndex(1);
        for (int r = 0; r < 40; ++r)
            row(r)->installEventFilter(&shows);
        // The first row becoming visible marks the end of the layout, and one more event pass lets
        // the other rows settle before visibility is compared.
        QTRY_VERIFY(row(0)->isVisible());
        QCoreApplication::processEvents();

        const QRect sight = view()->viewport()->rect();
        int inSight = 0;
        for (int r = 0; r < 40; ++r) {
            const bool seen = view()->visualRect(model()->index(r, 0)).intersects(sight);
            inSight += seen ? 1 : 0;
            QVERIFY2(row(r)->isVisible() == seen, qPrintable(QStringLiteral("row %1").arg(r)));
            if (seen)
                QVERIFY(deleteButton(row(r))->isVisible());
        }
        // A row must be visible exactly when its rect meets the viewport. More than one and fewer
        // than all 40 rows must be in sight, the last row must never have been shown, and every
        // shown row must still be visible.
        QVERIFY(inSight > 1 && inSight < 40);
        QVERIFY(!shows.shown.contains(row(39)));
        for (QObject *shown : std::as_const(shows.shown))
            QVERIFY(static_cast<QWidget *>(shown)->isVisible());
    }

    // The manager's rows and the restore page's share their code, not their
    // deletion-running flag: a deletion running in one table neither keeps
    // the other's rows from deleting nor ends when the other's deletion does.
    void deletionsOfTheManagerAndOfTheRestorePageRunApart_data()
    {
        QTest::addColumn<bool>("managerFirst");
        QTest::newRow("manager deleting") << true;
        QTest::newRow("restore page deleting") << false;
    }

    void deletionsOfTheManagerAndOfTheRestorePageRunApart()
    {
        QFETCH(bool, managerFirst);
        m_dialog->setDataBackupInfoList({record(QStringLiteral("{m-1}"), 1, 2), record(QStringLiteral("{m-2}"), 2, 2)});
        combo()->setCurrentIndex(1);
        m_dialog->show();
        ImmuRestoreWidget page;
        QList<BackupInfo> pageList{record(QStringLiteral("{p-1}"), 1, 2), record(QStringLiteral("{p-2}"), 2, 2)};
        // The page is made large enough that row 1 of both tables is laid out in sight before
        // their delete buttons are clicked.
        page.resize(984, 650);
        page.setData(pageList);
        page.show();
        auto *pageView = page.findChild<QTreeView *>();

        QTreeView *first = managerFirst ? view() : pageView;
        QTreeView *second = managerFirst ? pageView : view();
        // The lambda ends the deletion in the second table, the one whose row is clicked below, by
        // removing its backup there.
        const auto ended = [&](const QString &operateID) {
            if (managerFirst)
                page.removeBackupInfo(operateID);
            else
                m_dialog->removeBackupInfo(operateID);
        };
        QTRY_VERIFY(actionCell(first, 1)->isVisible() && actionCell(second, 1)->isVisible());

        // A deletion runs in the first table.
        static_cast<BackupRowActionWidget *>(actionCell(first, 0))->doCommonAuthorityTask(true, 7);
        QVERIFY(deleteButton(actionCell(first, 0))->isHidden());

        // The second table's row deletes all the same.
        auto *secondRow = static_cast<BackupRowActionWidget *>(actionCell(second, 0));
        QSignalSpy deletions(secondRow, &BackupRowActionWidget::deleteBackupInfo);
        QTest::mouseClick(deleteButton(secondRow), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(deletions.size(), 1, 10000);
        ended(deletions.first().first().value<BackupInfo>().operateID);

        // Its end leaves the first table's deletion running: its other row
        // stays inert.
        const qsizetype asked = m_polkit->control().calls(QStringLiteral("CheckAuthorization")).size();
        QTest::mouseClick(deleteButton(actionCell(first, 1)), Qt::LeftButton);
        QVERIFY(!actionCell(first, 1)->findChild<AuthorityUtils *>());
        QCOMPARE(m_polkit->control().calls(QStringLiteral("CheckAuthorization")).size(), asked);
        // Only the first table's flag is still set afterwards: the DeleteWidget flag when the
        // manager deleted first, and the ImmuActionWidget flag otherwise.
        QVERIFY(DeleteWidget::s_deleteRunning == managerFirst);
        QVERIFY(ImmuActionWidget::s_deleteRunning == !managerFirst);
    }

private:
    QTreeView *view() const
    {
        // The view is the dialog's first QTreeView. model() takes it as a QStandardItemModel,
        // row() reads column 7's index widget, and column() reads the text of each row in one
        // column.
        return m_dialog->findChild<QTreeView *>();
    }
    QStandardItemModel *model() const { return qobject_cast<QStandardItemModel *>(view()->model()); }
    VComboBox *combo() const { return m_dialog->findChild<VComboBox *>(); }
    QWidget *row(int row) const { return view()->indexWidget(model()->index(row, 7)); }
    QStringList column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < model()->rowCount(); ++row)
            texts.append(model()->item(row, column)->text());
        return texts;
    }

    // The simulator lives for the whole case, while the dialog is remade in init() and dropped in
    // cleanup().
    std::unique_ptr<SimProcess> m_polkit;
    std::unique_ptr<BackupFileManagerDialog> m_dialog;
};

VEKTA_ACCOUNT_TEST_MAIN(TestBackupFileManagerDialog)
#include "tst_backupfilemanagerdialog.moc"
