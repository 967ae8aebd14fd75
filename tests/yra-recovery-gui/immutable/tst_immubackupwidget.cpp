// The backup module's start page and its cards: the choice of a backup way,
// the checks before a system clone, and the navigation card of the window.

#include "immubackupframe.h"
#include "immubackupleftframe.h"
#include "immubackupwidget.h"
#include "sysrootfixture.h"
#include "vektatestmain.h"
#include "vlistview.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>

using Vekta::Gui::VPalette;
using Vekta::Widget::VListView;

namespace {

// Walks every push button under the page and returns the first whose accessible name is
// yraBackup_Next, or nullptr when none is. The callers use the result without a check, so the page
// must carry that button.
QPushButton *nextButton(ImmuBackupWidget &page)
{
    for (QPushButton *button : page.findChildren<QPushButton *>()) {
        if (button->accessibleName() == QLatin1String("yraBackup_Next"))
            return button;
    }
    return nullptr;
}

// Returns the widget set into the given row's cell of the first VListView under the page.
// qobject_cast yields nullptr when that cell holds no ImmuBackupFrame, which threeCardsInOneRow
// checks before reading a card's size.
ImmuBackupFrame *card(ImmuBackupWidget &page, int row)
{
    auto *view = page.findChild<VListView *>();
    return qobject_cast<ImmuBackupFrame *>(view->indexWidget(view->model()->index(row, 0)));
}

// A press and release on a card, as the user clicks it.
void click(QWidget *widget)
{
    // The click lands on the middle of the widget's own rect with no keyboard modifiers.
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Delivers a bare event of the given type at once through sendEvent, so the widget has handled it
// before this returns. The event carries no position, so only a handler that looks at the type
// alone is driven by it.
void hover(QWidget *widget, QEvent::Type type)
{
    QEvent event(type);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

// Each slot builds its own ImmuBackupWidget. Only the fixture tree is shared, and it is written
// once in initTestCase for the whole run.
class TestImmuBackupWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void threeCardsInOneRow();
    void nextWaitsForACardAndEmitsItsWay_data();
    void nextWaitsForACardAndEmitsItsWay();
    void systemCloneIsRefusedOnEncryptedSystems_data();
    void systemCloneIsRefusedOnEncryptedSystems();
    void navigationCardKeepsItsHighlightWhileSelected();

private:
    // A fixture file tree that lives for the whole test case, so the fstab written in initTestCase
    // is there for every slot.
    SysRootFixture m_tree;
};

void TestImmuBackupWidget::initTestCase()
{
    // A full-disk installation, on which a clone can be made.
    m_tree.write(QStringLiteral("/etc/fstab"), "UUID=a /persistent ext4 defaults 0 1\n"
                                               "UUID=b /sysroot ext4 defaults 0 1\n");
    // Dialogs without a name answer at once, and say what they showed.
    qputenv("YRA_TEST_DIALOG_ANSWERS", R"({"": -1})");
}

void TestImmuBackupWidget::threeCardsInOneRow()
{
    ImmuBackupWidget page;
    // At 828 pixels of width the three 218-pixel cards, 654 pixels together, leave 174 pixels to
    // spare, and all three are expected in one row.
    page.resize(828, 600);
    page.show();
    // Waiting for exposure lets the view lay out its items, so the cell widgets and visual rects
    // exist before they are read.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QStringList titles{QStringLiteral("System Backup"), QStringLiteral("Data Backup"),
                             QStringLiteral("System Clone")};
    auto *view = page.findChild<VListView *>();
    for (int row = 0; row < 3; ++row) {
        QVERIFY(card(page, row));
        QCOMPARE(card(page, row)->size(), QSize(218, 218));
        // A shared row shows as the same top edge: every card's y equals the first card's y.
        QCOMPARE(view->visualRect(view->model()->index(row, 0)).y(),
                 view->visualRect(view->model()->index(0, 0)).y());
    }
    QCOMPARE(view->model()->index(0, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("yra_SystemBackup"));
    QCOMPARE(view->model()->index(1, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("yra_DataBackup"));
    // Only the first two rows set an accessible text, so the third row's role data is an invalid
    // QVariant.
    QVERIFY(!view->model()->index(2, 0).data(Qt::AccessibleTextRole).isValid());
}

void TestImmuBackupWidget::nextWaitsForACardAndEmitsItsWay_data()
{
    // Each data row pairs a card row with the signal the page must send after Next. SIGNAL() gives
    // the string form of the signature that QSignalSpy's const char* constructor takes.
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("system backup") << 0 << QByteArray(SIGNAL(notifySystemBackup()));
    QTest::newRow("data backup") << 1 << QByteArray(SIGNAL(notifyDataBackup()));
    QTest::newRow("system clone") << 2 << QByteArray(SIGNAL(notifySystemClone()));
}

void TestImmuBackupWidget::nextWaitsForACardAndEmitsItsWay()
{
    QFETCH(int, row);
    QFETCH(QByteArray, signal);
    ImmuBackupWidget page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The spy is attached before any click, so everything it records comes from this case's
    // presses.
    QSignalSpy spy(&page, signal.constData());
    // While no card is checked, Next stays disabled.
    QVERIFY(!nextButton(page)->isEnabled());

    // Another card is clicked first, (row + 1) % 3, which is row 0 when row is 2. That proves the
    // second click moves the check rather than adding one: exactly one card is left checked.
    click(card(page, (row + 1) % 3));
    click(card(page, row));
    QVERIFY(nextButton(page)->isEnabled());
    for (int other = 0; other < 3; ++other)
        QCOMPARE(card(page, other)->isChecked(), other == row);
    // Clicking the checked card keeps it checked.
    click(card(page, row));
    QVERIFY(card(page, row)->isChecked());

    QTest::mouseClick(nextButton(page), Qt::LeftButton);
    // A single press of Next sends the chosen card's signal exactly once.
    QCOMPARE(spy.size(), 1);
}

void TestImmuBackupWidget::systemCloneIsRefusedOnEncryptedSystems_data()
{
    // The warning depends on lvmOnCrypt alone: true gives the encrypted-partition text, false with
    // encryptedOrLvm set gives the general text.
    QTest::addColumn<bool>("lvmOnCrypt");
    QTest::addColumn<bool>("encryptedOrLvm");
    QTest::addColumn<QString>("warning");
    QTest::newRow("LVM in an encrypted container")
        << true << true << "Your system contains encrypted partition, system clone is not supported.";
    QTest::newRow("encrypted or LVM") << false << true << "System clone is not supported in the current environment.";
}

void TestImmuBackupWidget::systemCloneIsRefusedOnEncryptedSystems()
{
    QFETCH(bool, lvmOnCrypt);
    QFETCH(bool, encryptedOrLvm);
    QFETCH(QString, warning);
    ImmuBackupWidget page;
    // Both flags are set before the page is shown, so they are in place when the clone card is
    // chosen.
    page.setLvmOnCrypt(lvmOnCrypt);
    page.setEncryptedOrLvm(encryptedOrLvm);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QSignalSpy spy(&page, &ImmuBackupWidget::notifySystemClone);

    click(card(page, 2));
    // ignoreMessage also fails the case if the line is never logged. The double space is the empty
    // dialog name that the {"": -1} answer from initTestCase covers, so the dialog returns -1 at
    // once instead of waiting. The empty quotes that follow are the title, then comes the warning.
    QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("VDialog::exec  \"\" \"%1\" -> -1").arg(warning)));
    QTest::mouseClick(nextButton(page), Qt::LeftButton);
    // A refused clone sends no signal and leaves the clone card checked.
    QCOMPARE(spy.size(), 0);
    QVERIFY(card(page, 2)->isChecked());
}

void TestImmuBackupWidget::navigationCardKeepsItsHighlightWhileSelected()
{
    ImmuBackupLeftFrame card(QStringLiteral("Backup"), QString(), QString());
    card.setItemLayout(1002);
    card.initLayout();
    // The card has no background colour while it is neither hovered nor selected.
    QCOMPARE(card.backgroundColorType(), VPalette::NoType);

    hover(&card, QEvent::HoverEnter);
    QCOMPARE(card.backgroundColorType(), VPalette::StrongBackground);
    hover(&card, QEvent::HoverLeave);
    QCOMPARE(card.backgroundColorType(), VPalette::NoType);

    // Once the card is selected, leaving after a hover ends on ItemBackground and not on NoType:
    // the selection colour wins over the plain state.
    card.setSelected(true);
    hover(&card, QEvent::HoverEnter);
    hover(&card, QEvent::HoverLeave);
    QCOMPARE(card.backgroundColorType(), VPalette::ItemBackground);

    // ItemFrame::clicked carries a bool. A disabled card sends nothing on a click, and an enabled
    // one sends one emission whose first argument is true.
    QSignalSpy clicked(&card, &ItemFrame::clicked);
    card.setEnabled(false);
    QTest::mouseClick(&card, Qt::LeftButton);
    QCOMPARE(clicked.size(), 0);
    card.setEnabled(true);
    QTest::mouseClick(&card, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first().first().toBool(), true);
}

VEKTA_TEST_MAIN(TestImmuBackupWidget)
#include "tst_immubackupwidget.moc"
