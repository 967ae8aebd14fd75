// The classic backup module's own pages on their own: the start page in the
// two layouts of the settings file, and the system backup page's
// destination, location lock and note.

#include "accessibletree.h"
#include "backupwidget.h"
#include "itemframe.h"
#include "notelengthlimit.h"
#include "sysrootfixture.h"
#include "systembackupwidget.h"
#include "vektatestmain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Returns the first descendant of type T whose accessible name equals name, searching the whole
// widget tree below root, or nullptr when none matches; the tests turn that nullptr into a boolean
// to check whether a widget exists at all.
template<typename T = QWidget>
T *named(QWidget *root, const QString &name)
{
    const auto widgets = root->findChildren<T *>();
    for (T *widget : widgets) {
        if (widget->accessibleName() == name)
            return widget;
    }
    return nullptr;
}

// QVERIFY returns from this helper on a null widget, so the failure is recorded but the calling
// test goes on; the press lands on the widget's centre, not its corner.
void click(QWidget *widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Returns the widget placed on column 0 of the given row of the backup list, or nullptr when the
// page has no list view with that name.
QWidget *card(BackupWidget &page, int row)
{
    auto *view = named<QAbstractItemView>(&page, QStringLiteral("yraBackup_BackupListView"));
    return view ? view->indexWidget(view->model()->index(row, 0)) : nullptr;
}

// Builds a destination description with partition name sdb1; size and used are strings, and the
// tests pass either raw byte counts or texts with units.
QJsonObject partition(const QString &size, const QString &used)
{
    return {{QStringLiteral("name"), QStringLiteral("sdb1")}, {QStringLiteral("size"), size},
            {QStringLiteral("used"), used}};
}

} // namespace

// m_root lives as long as this test object, across every test function, so each test that builds a
// BackupWidget writes or removes the settings file itself first.
class TestClassicBackupPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startPageLayoutFollowsTheSettingsFile_data();
    void startPageLayoutFollowsTheSettingsFile();
    void nextNamesOnlyTheChosenWay_data();
    void nextNamesOnlyTheChosenWay();
    void helpShowsAboveItsIconWhileTheMouseIsOnIt();
    void destinationWithoutSizeKeepsStartDisabled();
    void destinationShowsItsUsage_data();
    void destinationShowsItsUsage();
    void lockedLocationStaysLockedWhenADestinationComes();
    void noteKeepsFortyCharacters_data();
    void noteKeepsFortyCharacters();
    void noteKeepsWholeCharactersAtItsLimit_data();
    void noteKeepsWholeCharactersAtItsLimit();
    void noteIsTypedIntoByItsName();

private:
    SysRootFixture m_root;
};

// Both the missing file and the unknown id 2002 expect the same 600 by 85 rows as id 1001; only
// 1002 gives the 180 by 180 cards and the left label.
void TestClassicBackupPages::startPageLayoutFollowsTheSettingsFile_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("cards");
    QTest::addColumn<QSize>("cardSize");
    QTest::newRow("no settings file") << QByteArray() << false << QSize(600, 85);
    QTest::newRow("rows") << QByteArray("[layout]\nui_layout_backup=1001\n") << false << QSize(600, 85);
    QTest::newRow("cards") << QByteArray("[layout]\nui_layout_backup=1002\n") << true << QSize(180, 180);
    QTest::newRow("unknown id") << QByteArray("[layout]\nui_layout_backup=2002\n") << false << QSize(600, 85);
}

void TestClassicBackupPages::startPageLayoutFollowsTheSettingsFile()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, cards);
    QFETCH(QSize, cardSize);
    // An empty row value means the file is removed rather than written empty, so the first row
    // covers a settings file that does not exist.
    if (settings.isEmpty())
        m_root.remove(QStringLiteral("/etc/yra-recovery/yra-recovery.ini"));
    else
        m_root.write(QStringLiteral("/etc/yra-recovery/yra-recovery.ini"), settings);

    // The page is built only after the file is in place, so the layout it chooses follows this
    // row's file.
    BackupWidget page;
    QCOMPARE(page.accessibleName(), QStringLiteral("backupWidget"));
    QCOMPARE(page.getBackupUiLayoutType(), cards ? 1002 : 1001);
    QCOMPARE(card(page, 0)->size(), cardSize);
    QCOMPARE(card(page, 1)->size(), cardSize);
    // The left label exists only in the cards layout; named gives nullptr otherwise, which
    // converts to false.
    QCOMPARE(bool(named(&page, QStringLiteral("yraBackup_LeftLabel"))), cards);
    auto *view = named<QAbstractItemView>(&page, QStringLiteral("yraBackup_BackupListView"));
    // In both layouts row 0 is the system backup and row 1 the data backup;
    // nextNamesOnlyTheChosenWay relies on this order.
    QCOMPARE(view->model()->index(0, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("yra_SystemBackup"));
    QCOMPARE(view->model()->index(1, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("yra_DataBackup"));
    // Next starts disabled, before any card is chosen.
    QVERIFY(!named(&page, QStringLiteral("yraBackup_Next"))->isEnabled());
}

// pressed lists the rows clicked, in order, and the last one decides; for {1, 0} the data card is
// chosen, then the system card, so only notifySystemBackup fires.
void TestClassicBackupPages::nextNamesOnlyTheChosenWay_data()
{
    QTest::addColumn<QList<int>>("pressed");
    QTest::addColumn<bool>("system");
    QTest::newRow("system") << QList<int>{0} << true;
    QTest::newRow("data") << QList<int>{1} << false;
    QTest::newRow("data, then system") << QList<int>{1, 0} << true;
    // Clicking the chosen card a second time leaves it checked rather than unchecking it.
    QTest::newRow("system twice") << QList<int>{0, 0} << true;
}

void TestClassicBackupPages::nextNamesOnlyTheChosenWay()
{
    QFETCH(QList<int>, pressed);
    QFETCH(bool, system);
    // Forces the cards layout, in which the test expects each row widget to be an ItemFrame with a
    // checked state.
    m_root.write(QStringLiteral("/etc/yra-recovery/yra-recovery.ini"), "[layout]\nui_layout_backup=1002\n");
    BackupWidget page;
    page.show();
    QSignalSpy systemSpy(&page, &BackupWidget::notifySystemBackup);
    QSignalSpy dataSpy(&page, &BackupWidget::notifyDataBackup);
    for (int row : pressed)
        click(card(page, row));

    // Exactly one card ends checked: the one pressed last.
    const int chosen = pressed.last();
    for (int row = 0; row < 2; ++row)
        QCOMPARE(qobject_cast<ItemFrame *>(card(page, row))->isChecked(), row == chosen);
    QPushButton *next = named<QPushButton>(&page, QStringLiteral("yraBackup_Next"));
    QVERIFY(next->isEnabled());
    click(next);
    // One click on Next emits exactly one of the two signals, exactly once.
    QCOMPARE(systemSpy.size(), system ? 1 : 0);
    QCOMPARE(dataSpy.size(), system ? 0 : 1);
}

void TestClassicBackupPages::helpShowsAboveItsIconWhileTheMouseIsOnIt()
{
    m_root.write(QStringLiteral("/etc/yra-recovery/yra-recovery.ini"), "[layout]\nui_layout_backup=1002\n");
    BackupWidget page;
    // A fixed size and an exposed window give the help icon real screen coordinates for the
    // position check below.
    page.resize(800, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QLabel *help = named<QLabel>(&page, QStringLiteral("yraBackup_HelpTips"));
    // The icon is made without a parent and adopted by the page's layout.
    QVERIFY(help);
    // The page itself reports the icon's Enter through its enter signal.
    QSignalSpy enterSpy(&page, &BackupWidget::enter);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(help, &enter);
    QCOMPARE(enterSpy.size(), 1);
    QWidget *dialog = nullptr;
    // The test holds no pointer to the help dialog, so it looks for a visible top-level widget of
    // that class; if several match, the last one is kept.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("HelpDialog") && widget->isVisible())
            dialog = widget;
    }
    QVERIFY(dialog);
    // For an icon at (500, 400) and a 200 by 60 dialog, the expected position is (300, 330).
    const QPoint icon = help->mapToGlobal(QPoint(0, 0));
    // Right of Next: it ends at the icon's left edge, 10 pixels above it.
    QCOMPARE(dialog->pos(), QPoint(icon.x() - dialog->width(), icon.y() - dialog->height() - 10));

    // The same pointer is used after Leave, so the dialog is expected to be hidden, not destroyed.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(help, &leave);
    QVERIFY(!dialog->isVisible());
}

void TestClassicBackupPages::destinationWithoutSizeKeepsStartDisabled()
{
    SystemBackupWidget page;
    // A destination whose size and used are both "0" must not enable the backup button or show the
    // partition label and the manage control.
    page.setDestPartition(partition(QStringLiteral("0"), QStringLiteral("0")));
    QVERIFY(!named(&page, QStringLiteral("yraBackup_SystemBackupBackUp"))->isEnabled());
    QVERIFY(named(&page, QStringLiteral("yraBackup_PartitionTextLabel"))->isHidden());
    QVERIFY(named(&page, QStringLiteral("yraBackup_Manage"))->isHidden());
    // The location button says a destination came all the same.
    QVERIFY(named(&page, QStringLiteral("yraBackup_SystemBackupChange")));
}

void TestClassicBackupPages::destinationShowsItsUsage_data()
{
    // Bytes: 536870912 of 1073741824 is 50 percent and reads 512.0 MB/1.0 GB, so units step by
    // 1024 with one decimal; texts: 5.0 GB of 20.0 GB is 25 percent.
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("used");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("text");
    QTest::newRow("bytes") << QStringLiteral("1073741824") << QStringLiteral("536870912") << 50
                           << QStringLiteral("Size: 512.0 MB/1.0 GB");
    QTest::newRow("size texts") << QStringLiteral("20.0 GB") << QStringLiteral("5.0 GB") << 25
                                << QStringLiteral("Size: 5.0 GB/20.0 GB");
}

void TestClassicBackupPages::destinationShowsItsUsage()
{
    QFETCH(QString, size);
    QFETCH(QString, used);
    QFETCH(int, percent);
    QFETCH(QString, text);
    SystemBackupWidget page;
    page.setDestPartition(partition(size, used));
    // findChild takes the first progress bar found, which the test treats as the usage bar.
    QCOMPARE(page.findChild<QProgressBar *>()->value(), percent);
    QCOMPARE(named<QLabel>(&page, QStringLiteral("yraBackup_SystemBackupSize"))->text(), text);
    QCOMPARE(named<QLabel>(&page, QStringLiteral("yraBackup_PartitionTextLabel"))->text(), QStringLiteral("sdb1"));
    QVERIFY(!named(&page, QStringLiteral("yraBackup_PartitionTextLabel"))->isHidden());
    QVERIFY(named(&page, QStringLiteral("yraBackup_SystemBackupBackUp"))->isEnabled());

    // Clearing the destination disables the backup button again, and a widget named
    // yraBackup_SelectBackupDirectory is then present instead of the yraBackup_SystemBackupChange
    // one seen when a destination is set.
    page.clearDestPartition();
    QVERIFY(!named(&page, QStringLiteral("yraBackup_SystemBackupBackUp"))->isEnabled());
    QVERIFY(named(&page, QStringLiteral("yraBackup_SelectBackupDirectory")));
}

void TestClassicBackupPages::lockedLocationStaysLockedWhenADestinationComes()
{
    SystemBackupWidget page;
    QSignalSpy chooser(&page, &SystemBackupWidget::notifySetDestPartition);
    // The lock is set before the destination arrives, and setDestPartition must not undo it.
    page.setLocationChangeEnabled(false);
    page.setDestPartition(partition(QStringLiteral("1073741824"), QStringLiteral("0")));
    auto *location = named<QPushButton>(&page, QStringLiteral("yraBackup_SystemBackupChange"));
    QVERIFY(location);
    QVERIFY(!location->isEnabled());
    // While locked, the location button's style sheet carries this specific colour.
    QVERIFY(location->styleSheet().contains(QLatin1String("rgb(193, 194, 195)")));
    QCOMPARE(named<QLabel>(&page, QStringLiteral("yraBackup_SystemBackupOStreeTips"))->text(),
             QStringLiteral("The system uses atomic updates and you cannot change the backup location for system "
                            "backup."));
    // Unlocking enables the button and empties the explanatory tip.
    page.setLocationChangeEnabled(true);
    QVERIFY(location->isEnabled());
    QCOMPARE(named<QLabel>(&page, QStringLiteral("yraBackup_SystemBackupOStreeTips"))->text(), QString());
    click(location);
    QCOMPARE(chooser.size(), 1);
    // notifySetDestPartition carries the page itself as its first argument.
    QCOMPARE(chooser.first().first().value<QWidget *>(), &page);
}

void TestClassicBackupPages::noteKeepsFortyCharacters_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursorAfter");
    // A full 40-character note ignores "xyz" and keeps the cursor at 10; at 38 characters "bcdef"
    // keeps only "bc", giving 40 characters with the cursor at 40.
    const QString full = QString(40, QLatin1Char('a'));
    QTest::newRow("typed into a full note") << full << 10 << QStringLiteral("xyz") << full << 10;
    QTest::newRow("at the end") << QString(38, QLatin1Char('a')) << 38 << QStringLiteral("bcdef")
                                << QString(38, QLatin1Char('a')) + QStringLiteral("bc") << 40;
}

void TestClassicBackupPages::noteKeepsFortyCharacters()
{
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(int, cursorAfter);

    // The limit itself, on a line edit without a maximum of its own.
    QLineEdit edit;
    // The limit is parented to the edit, so it is deleted with it; it acts only through the
    // textChanged connection made by hand here, since a bare QLineEdit has none.
    auto *limit = new NoteLengthLimit(&edit, 40);
    connect(&edit, &QLineEdit::textChanged, limit, &NoteLengthLimit::enforce);
    edit.setText(before);
    edit.setCursorPosition(cursor);
    // insert is one change of 3 characters; 40 plus 3 gives 43, and enforce brings the text back
    // to 40 with the cursor at 10.
    edit.insert(typed);
    QCOMPARE(edit.text(), after);
    QCOMPARE(edit.cursorPosition(), cursorAfter);

    // The page's note, typed by the user.
    SystemBackupWidget page;
    QSignalSpy start(&page, &SystemBackupWidget::start);
    // The line edit is looked up below the widget that carries the note's name.
    auto *note = named(&page, QStringLiteral("yraBackup_SystemBackuptextEdit"))->findChild<QLineEdit *>();
    // keyClicks types one character at a time, unlike the single insert above; from 38 characters,
    // b makes 39, c makes 40, and d, e and f are refused.
    page.setNote(before);
    note->setCursorPosition(cursor);
    QTest::keyClicks(note, typed);
    QCOMPARE(note->text(), after);
    // A destination is needed before the backup button is enabled; start then carries the note
    // text as its first argument.
    page.setDestPartition(partition(QStringLiteral("1073741824"), QStringLiteral("0")));
    click(named(&page, QStringLiteral("yraBackup_SystemBackupBackUp")));
    QCOMPARE(start.size(), 1);
    QCOMPARE(start.first().first().toString(), after);
}

void TestClassicBackupPages::noteKeepsWholeCharactersAtItsLimit_data()
{
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("after");
    // 39 letters leave room for one UTF-16 unit, while the emoji takes two, so it never fits; in
    // every row the note keeps the longest start of the input made of whole characters that fits,
    // such as "b" from "b" plus emoji.
    const QString letters = QString(39, QLatin1Char('a'));
    const QString emoji = QStringLiteral("\U0001F600");
    QTest::newRow("emoji typed at the end") << 39 << emoji << false << letters;
    QTest::newRow("emoji pasted at the end") << 39 << emoji << true << letters;
    QTest::newRow("emoji and a letter pasted inside") << 10 << emoji + QLatin1Char('x') << true << letters;
    QTest::newRow("paste whose end is an emoji")
        << 39 << QStringLiteral("b") + emoji << true << letters + QLatin1Char('b');
}

// One key or one paste beyond the limit keeps its characters whole: half of
// an emoji would reach the daemon as a "?".
void TestClassicBackupPages::noteKeepsWholeCharactersAtItsLimit()
{
    QFETCH(int, cursor);
    QFETCH(QString, input);
    QFETCH(bool, pasted);
    QFETCH(QString, after);
    SystemBackupWidget page;
    QSignalSpy start(&page, &SystemBackupWidget::start);
    auto *note = named(&page, QStringLiteral("yraBackup_SystemBackuptextEdit"))->findChild<QLineEdit *>();
    QVERIFY(note);
    page.setNote(QString(39, QLatin1Char('a')));
    note->setCursorPosition(cursor);
    if (pasted) {
        // The paste goes through the application's shared clipboard, whose text this test
        // replaces.
        QGuiApplication::clipboard()->setText(input);
        QTest::keySequence(note, QKeySequence::Paste);
    } else {
        // The whole character in one key event, as a keyboard layout or an
        // input method sends it.
        QTest::sendKeyEvent(QTest::Click, note, Qt::Key_unknown, input, Qt::NoModifier);
    }
    QCOMPARE(note->text(), after);
    // QString::size counts UTF-16 units, so the limit of 40 is measured in units, not in visible
    // characters.
    QVERIFY(note->text().size() <= 40);

    page.setDestPartition(partition(QStringLiteral("1073741824"), QStringLiteral("0")));
    click(named(&page, QStringLiteral("yraBackup_SystemBackupBackUp")));
    QCOMPARE(start.size(), 1);
    QCOMPARE(start.first().first().toString(), after);
}

// The note's name is on the field that takes the text, so that assistive
// technology and test robots type into it by that name.
void TestClassicBackupPages::noteIsTypedIntoByItsName()
{
    SystemBackupWidget page;
    QSignalSpy start(&page, &SystemBackupWidget::start);
    // The note is reached through its accessibility interface rather than through widgets; the
    // node with this name must be editable text that accepts insertText.
    QAccessibleInterface *note = findAccessible(&page, QStringLiteral("yraBackup_SystemBackuptextEdit"));
    QVERIFY(note);
    QCOMPARE(note->role(), QAccessible::EditableText);
    QVERIFY(note->editableTextInterface());
    note->editableTextInterface()->insertText(0, QStringLiteral("Before the update"));
    QCOMPARE(note->text(QAccessible::Value), QStringLiteral("Before the update"));
    page.setDestPartition(partition(QStringLiteral("1073741824"), QStringLiteral("0")));
    click(named(&page, QStringLiteral("yraBackup_SystemBackupBackUp")));
    QCOMPARE(start.size(), 1);
    QCOMPARE(start.first().first().toString(), QStringLiteral("Before the update"));
}

VEKTA_TEST_MAIN(TestClassicBackupPages)
#include "tst_classicbackuppages.moc"
