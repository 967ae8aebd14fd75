// The classic window's data backup pages on their own: the page of paths
// from the home directory with its destinations and note, and the two pages
// of the user-data selection with their check boxes.

#include "baseheaderview.h"
#include "databackupwidget.h"
#include "dialoghand.h"
#include "selectfiletreeview.h"
#include "sysrootfixture.h"
#include "userdatabackupselectwidget.h"
#include "userdatabackupwidget.h"
#include "utils.h"
#include "vektatestmain.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStandardPaths>

namespace {

// Returns the first descendant of type T, in findChildren order, whose accessible name matches
// exactly, or nullptr when none does.
template <class T = QWidget>
T *named(QWidget *root, const QString &accessibleName)
{
    for (T *widget : root->findChildren<T *>()) {
        if (widget->accessibleName() == accessibleName)
            return widget;
    }
    return nullptr;
}

// Only name, file system, uuid and the data-backup flag vary; size and used are fixed byte
// strings, 120 × 1024³ and 8 × 1024³, which the page shows as "(8.0 GB/120.0 GB)".
QJsonObject partition(const QString &name, const QString &fsType, const QString &uuid, bool dataBackup)
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("fsType"), fsType},
            {QStringLiteral("uuid"), uuid},
            {QStringLiteral("size"), QStringLiteral("128849018880")},
            {QStringLiteral("used"), QStringLiteral("8589934592")},
            {QStringLiteral("fsTypeSupportedDataBackup"), dataBackup}};
}

// Puts the partitions under a single disk, /dev/sdb, in the "disks" array; an empty array gives a
// disk with no partitions, which is the page's "nothing inserted" case.
QJsonObject disks(const QJsonArray &partitions)
{
    return {{QStringLiteral("disks"),
             QJsonArray{QJsonObject{{QStringLiteral("disk"), QStringLiteral("/dev/sdb")},
                                    {QStringLiteral("partitions"), partitions}}}}};
}

// The ext4 partition supports data backup and comes first, so it is the default destination; the
// vfat one does not, and choosing it must raise the unsupported-device dialog.
const QJsonObject TwoDestinations =
    disks({partition(QStringLiteral("sdb1"), QStringLiteral("ext4"), QStringLiteral("uuid-usb"), true),
           partition(QStringLiteral("sdb2"), QStringLiteral("vfat"), QStringLiteral("uuid-vfat"), false)});

// Creates the parent folders, then an empty file. A failing QVERIFY here returns only from this
// helper, so the calling test still runs on.
void makeFile(const QString &path)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Builds a FileItem from a name, a kind and optional children; kind 1 is the one the selection
// page labels "File".
FileItem entry(const QString &name, int kind, const QList<FileItem> &children = {})
{
    return FileItem{name, kind, children};
}

} // namespace

// Each test starts with a fresh fake root, a fresh dialog hand and the two home files from init;
// the data backup page exists only after openPage, while the selection and confirmation tests
// build their own pages.
class TestDataBackupPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void homeCheckTakesWholePathComponents_data();
    void homeCheckTakesWholePathComponents();
    void listedPathsAreNotAddedTwice();
    void deletingARowFromItsOwnButtonLeavesTheOthers();
    void destinationsAreTheDaemonsPartitions();
    void noPartitionLeavesNothingToAddOrStart();
    void controlsGoTogetherAndResetMakesThePageNew();
    void noteKeepsFortyCharacters_data();
    void noteKeepsFortyCharacters();

    void selectionFollowsChildrenAndParents();
    void checkAllReachesRowsAndTheirChildren();
    void itemsNotToBackUpAreTheUnticked();
    void confirmationPageShowsItsDestinationAndStartsWithTheNote();

private:
    /// The data backup page with the destinations, shown.
    void openPage();
    void add(const QString &dir, const QStringList &names);
    QStandardItemModel *pathModel() const;
    QPushButton *button(const QString &name) const;

    // Fake system root whose /etc/fstab decides which paths count as the user's home; tests
    // rewrite it to add a bind mount.
    std::unique_ptr<SysRootFixture> m_root;
    // Null until openPage; pathModel and button dereference it, so they may only be called after
    // openPage.
    std::unique_ptr<DataBackupWidget> m_page;
    // Answers the page's file dialog with the folder and names passed to choose, and collects the
    // text of every message the page shows in messages.
    std::unique_ptr<DialogHand> m_hand;
    QString m_home;
};

void TestDataBackupPages::init()
{
    // The default fstab has only the root entry and no bind mount, so only paths under m_home
    // itself are the user's.
    m_root = std::make_unique<SysRootFixture>();
    m_root->write(QStringLiteral("/etc/fstab"), "UUID=uuid-root / ext4 defaults 0 1\n");
    m_hand = std::make_unique<DialogHand>();
    m_home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    // Documents and notes.txt exist in the home from the start, so any test can pick them through
    // the file dialog without creating them first.
    makeFile(m_home + QStringLiteral("/Documents/report.txt"));
    makeFile(m_home + QStringLiteral("/notes.txt"));
}

void TestDataBackupPages::cleanup()
{
    // Reverse order of creation: the page goes before the dialog hand and the root fixture it was
    // built against.
    m_page.reset();
    m_hand.reset();
    m_root.reset();
}

void TestDataBackupPages::openPage()
{
    // A new page on each call; the destinations are set before show, and the first partition
    // becomes the current one.
    m_page = std::make_unique<DataBackupWidget>();
    m_page->setPartitionData(TwoDestinations);
    m_page->show();
}

void TestDataBackupPages::add(const QString &dir, const QStringList &names)
{
    // The dialog is primed before the click, because the add button opens it at once. Rows and
    // messages can appear after the click returns, so callers wait with QTRY_.
    m_hand->choose(dir, names);
    QTest::mouseClick(button(QStringLiteral("yra_DataBackupWidget_addIconButton")), Qt::LeftButton);
}

QStandardItemModel *TestDataBackupPages::pathModel() const
{
    // Null when the view is missing or its model is not a QStandardItemModel.
    auto *view = named<QTreeView>(m_page.get(), QStringLiteral("yra_DataBackupWidget_tableView"));
    return view ? qobject_cast<QStandardItemModel *>(view->model()) : nullptr;
}

QPushButton *TestDataBackupPages::button(const QString &name) const
{
    return named<QPushButton>(m_page.get(), name);
}

void TestDataBackupPages::homeCheckTakesWholePathComponents_data()
{
    // folder is relative to the work folder, the parent of the home; "%1" stands for the current
    // user name.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("added");
    // Relative to the work folder: "home" is the account's home, "bind" the
    // source that the fstab binds to /home.
    QTest::newRow("a folder of the own home") << "home/Documents" << true;
    QTest::newRow("the own home itself") << "home" << true;
    // Shares the home's leading characters but is a sibling folder, so a plain string-prefix test
    // would wrongly accept it.
    QTest::newRow("a home sharing the first letters") << "home2/Documents" << false;
    // The fstab binds work/bind to /home, so work/bind/<user> is the user's home reached through
    // the mount and must be accepted.
    QTest::newRow("the home through the bind mount of /home") << "bind/%1/Music" << true;
    // The user name followed by "x" is another account's home under the mount, only a prefix match
    // of the user's.
    QTest::newRow("another home of the bind-mounted /home") << "bind/%1x/Music" << false;
    // The bind source is /home itself, the parent of every home, not the user's own.
    QTest::newRow("the bind mount's source itself") << "bind" << false;
}

void TestDataBackupPages::homeCheckTakesWholePathComponents()
{
    QFETCH(QString, folder);
    QFETCH(bool, added);
    // canonicalPath resolves links and is empty for a missing folder; the home exists because init
    // created files in it.
    const QString work = QDir(m_home + QStringLiteral("/..")).canonicalPath();
    const QString bindSource = work + QStringLiteral("/bind");
    // The root line is kept and a bind line added, mounting the work folder's "bind" onto /home.
    m_root->write(QStringLiteral("/etc/fstab"), "UUID=uuid-root / ext4 defaults 0 1\n" + bindSource.toUtf8()
                                                    + " /home none defaults,bind 0 0\n");
    if (folder.contains(QLatin1String("%1")))
        folder = folder.arg(Utils::getCurrentUserName());
    const QString path = work + QLatin1Char('/') + folder;
    // The folder must exist, since the page checks the real path it is handed.
    QVERIFY(QDir().mkpath(path));

    openPage();
    // Splits the path the way a file dialog returns it: work/home/Documents becomes the folder
    // work/home with the single name Documents.
    add(QFileInfo(path).path(), {QFileInfo(path).fileName()});
    // Waits until the page has either listed the row or shown a message, whichever outcome this
    // row expects.
    QTRY_VERIFY(pathModel()->rowCount() == 1 || !m_hand->messages.isEmpty());
    if (added) {
        QVERIFY(m_hand->messages.isEmpty());
        QVERIFY(button(QStringLiteral("yra_DataBackupWidget_StartBackup"))->isEnabled());
        QCOMPARE(m_page->getSelectedPaths(), QStringList{path});
    } else {
        QCOMPARE(m_hand->messages, QStringList{QStringLiteral("DataBackupWidget_AddPathHomeWarningDialog: Please "
                                                              "select data in the current user's home directory")});
        QCOMPARE(pathModel()->rowCount(), 0);
        QVERIFY(!button(QStringLiteral("yra_DataBackupWidget_StartBackup"))->isEnabled());
    }
    // The work folder outlives each data row, so the extra folders are removed; the home itself
    // stays for the next test.
    QDir(bindSource).removeRecursively();
    QDir(work + QStringLiteral("/home2")).removeRecursively();
}

void TestDataBackupPages::listedPathsAreNotAddedTwice()
{
    openPage();
    // Music is made only here, to be the one new entry in the third add.
    makeFile(m_home + QStringLiteral("/Music/a.ogg"));
    add(m_home, {QStringLiteral("Documents"), QStringLiteral("notes.txt")});
    QTRY_COMPARE(pathModel()->rowCount(), 2);
    // One listed entry: named; a second beside a new one: the first named,
    // followed by dots; and the new one is listed all the same.
    add(m_home, {QStringLiteral("Documents")});
    QTRY_COMPARE(m_hand->messages.size(), 1);
    // Two listed names with one new one: one message naming only the first listed entry with "
    // ..." after it, and Music is still added, giving three rows.
    add(m_home, {QStringLiteral("Documents"), QStringLiteral("notes.txt"), QStringLiteral("Music")});
    QTRY_COMPARE(pathModel()->rowCount(), 3);
    const QString message = QStringLiteral("DataBackupWidget_pathExistErrMsgDialog: The selected directory is in "
                                           "included in %1/Documents")
                                .arg(m_home);
    QCOMPARE(m_hand->messages, QStringList({message, message + QStringLiteral(" ...")}));
    QCOMPARE(m_page->getSelectedPaths().size(), 3);
}

void TestDataBackupPages::deletingARowFromItsOwnButtonLeavesTheOthers()
{
    openPage();
    add(m_home, {QStringLiteral("Documents"), QStringLiteral("notes.txt")});
    QTRY_COMPARE(pathModel()->rowCount(), 2);
    QPushButton *start = button(QStringLiteral("yra_DataBackupWidget_StartBackup"));
    // Column 1 holds the path, so row 1's text is what getSelectedPaths must return once row 0 is
    // gone.
    const QString kept = pathModel()->item(1, 1)->text();

    // The row, and with it the widget whose button is being handled, goes.
    auto *view = named<QTreeView>(m_page.get(), QStringLiteral("yra_DataBackupWidget_tableView"));
    // Column 2 of each row carries a widget holding that row's delete button.
    QWidget *firstCell = view->indexWidget(pathModel()->index(0, 2));
    QVERIFY(firstCell);
    // QPointer turns null once the cell widget is destroyed; QTRY_VERIFY lets the event loop run
    // in case it is deleted later rather than at once.
    QPointer<QWidget> guard(firstCell);
    QTest::mouseClick(named<QPushButton>(firstCell, QStringLiteral("BackupPathDeleteWidget_deleteBtn")), Qt::LeftButton);
    QTRY_COMPARE(pathModel()->rowCount(), 1);
    QTRY_VERIFY(!guard);
    QCOMPARE(m_page->getSelectedPaths(), QStringList{kept});
    // One row left keeps Start enabled; after the last row goes, Start must turn off.
    QVERIFY(start->isEnabled());

    QWidget *lastCell = view->indexWidget(pathModel()->index(0, 2));
    QTest::mouseClick(named<QPushButton>(lastCell, QStringLiteral("BackupPathDeleteWidget_deleteBtn")), Qt::LeftButton);
    QTRY_COMPARE(pathModel()->rowCount(), 0);
    QVERIFY(!start->isEnabled());
}

void TestDataBackupPages::destinationsAreTheDaemonsPartitions()
{
    openPage();
    auto *combo = named<QComboBox>(m_page.get(), QStringLiteral("yra_DataBackupWidget_ComboBox"));
    QCOMPARE(combo->count(), 2);
    // Each entry reads "disk(fsType),  name,  (used/size)" with the byte counts turned into GB
    // with one decimal.
    QCOMPARE(combo->itemText(0), QStringLiteral("/dev/sdb(ext4),  sdb1,  (8.0 GB/120.0 GB)"));
    QCOMPARE(combo->itemText(1), QStringLiteral("/dev/sdb(vfat),  sdb2,  (8.0 GB/120.0 GB)"));
    // The ext4 entry is current by default, so its uuid is the destination and no message appears.
    QCOMPARE(m_page->getDestUUID(), QStringLiteral("uuid-usb"));
    QVERIFY(m_hand->messages.isEmpty());

    combo->setCurrentIndex(1);
    // An unsupported partition leaves the destination empty and shows the format warning.
    QCOMPARE(m_page->getDestUUID(), QString());
    QCOMPARE(m_hand->messages,
             QStringList{QStringLiteral("DataBackupWidget_deviceUnsupportedVDialog: The file system of the device is "
                                        "unsupported. Please select one in ext4, btrfs, xfs format.")});
}

void TestDataBackupPages::noPartitionLeavesNothingToAddOrStart()
{
    openPage();
    add(m_home, {QStringLiteral("Documents")});
    QTRY_COMPARE(pathModel()->rowCount(), 1);
    // With a path already listed, a disk without partitions still disables both adding and
    // starting.
    m_page->setPartitionData(disks({}));
    auto *tips = named<QLabel>(m_page.get(), QStringLiteral("yra_DataBackupWidget_Tips"));
    QCOMPARE(tips->text(), QStringLiteral("Please insert a removable disk, supported format: ext4, btrfs, xfs"));
    QCOMPARE(tips->styleSheet(), QStringLiteral("QLabel {color: #FF5736;}"));
    QVERIFY(!button(QStringLiteral("yra_DataBackupWidget_addIconButton"))->isEnabled());
    QVERIFY(!button(QStringLiteral("yra_DataBackupWidget_StartBackup"))->isEnabled());
    QCOMPARE(m_page->getDestUUID(), QString());
    QVERIFY(m_hand->messages.isEmpty());
}

void TestDataBackupPages::controlsGoTogetherAndResetMakesThePageNew()
{
    openPage();
    add(m_home, {QStringLiteral("Documents")});
    QTRY_COMPARE(pathModel()->rowCount(), 1);
    auto *note = named<QLineEdit>(m_page.get(), QStringLiteral("yra_DataBackupWidget_NoteContents"));
    // The note may be the line edit itself or a container holding one, so the child line edit is
    // the fallback.
    if (!note)
        note = named(m_page.get(), QStringLiteral("yra_DataBackupWidget_NoteContents"))->findChild<QLineEdit *>();
    note->setText(QStringLiteral("Weekly"));
    QCOMPARE(m_page->getNote(), QStringLiteral("Weekly"));

    // The last name is a row's delete button, which exists because one row was added above.
    const QStringList controls{QStringLiteral("yra_DataBackupWidget_StartBackup"),
                               QStringLiteral("yra_DataBackupWidget_Cancel"),
                               QStringLiteral("yra_DataBackupWidget_addIconButton"),
                               QStringLiteral("yra_DataBackupWidget_ComboBox"),
                               QStringLiteral("yra_DataBackupWidget_NoteContents"),
                               QStringLiteral("BackupPathDeleteWidget_deleteBtn")};
    m_page->setControlsEnabled(false);
    m_page->startSpinner();
    for (const QString &name : controls)
        QVERIFY2(!named(m_page.get(), name)->isEnabled(), qPrintable(name));
    QVERIFY(named(m_page.get(), QStringLiteral("yra_DataBackupWidget_VSpinner"))->isVisible());

    QSignalSpy started(m_page.get(), &DataBackupWidget::start);
    // reset empties the rows and the note, hides the spinner and enables Cancel, add, combo and
    // note again; mid(1, 4) skips Start, which stays off with no rows, and the delete button,
    // which went with its row.
    m_page->reset();
    QCOMPARE(pathModel()->rowCount(), 0);
    QCOMPARE(m_page->getNote(), QString());
    QVERIFY(!named(m_page.get(), QStringLiteral("yra_DataBackupWidget_VSpinner"))->isVisible());
    QVERIFY(!button(QStringLiteral("yra_DataBackupWidget_StartBackup"))->isEnabled());
    for (const QString &name : controls.mid(1, 4))
        QVERIFY2(named(m_page.get(), name)->isEnabled(), qPrintable(name));

    add(m_home, {QStringLiteral("notes.txt")});
    QTRY_COMPARE(pathModel()->rowCount(), 1);
    note->setText(QStringLiteral("Monthly"));
    // Start emits start with the note's text as its first argument.
    QTest::mouseClick(button(QStringLiteral("yra_DataBackupWidget_StartBackup")), Qt::LeftButton);
    QCOMPARE(started.size(), 1);
    QCOMPARE(started.first().first().toString(), QStringLiteral("Monthly"));
}

void TestDataBackupPages::noteKeepsFortyCharacters_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("cursorAfter");
    // The body always sets 35 'a' characters, so before must match it; with a limit of 40, only 5
    // of the 10 pasted characters fit.
    const QString before = QString(35, QLatin1Char('a'));
    const QString digits = QStringLiteral("0123456789");
    // Ten characters pasted into a note of 35: the five just before the
    // cursor, the end of the paste, are dropped.
    QTest::newRow("data page, at the end") << "data" << 35 << digits << before + QStringLiteral("01234") << 40;
    // Cursor at 10: the first five digits go in after ten 'a's, the other 25 'a's follow, and the
    // cursor ends at 10 + 5 = 15.
    QTest::newRow("data page, inside")
        << "data" << 10 << digits
        << QString(10, QLatin1Char('a')) + QStringLiteral("01234") + QString(25, QLatin1Char('a')) << 15;
    QTest::newRow("confirmation page") << "confirmation" << 35 << digits << before + QStringLiteral("01234") << 40;
    // The cut would end inside the emoji (two code units): it takes the
    // emoji whole.
    QTest::newRow("data page, emoji across the limit")
        << "data" << 35 << QStringLiteral("0123\U0001F600xy") << before + QStringLiteral("0123") << 39;
}

void TestDataBackupPages::noteKeepsFortyCharacters()
{
    QFETCH(QString, page);
    QFETCH(int, cursor);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QFETCH(int, cursorAfter);
    // The page type only decides which widget and note name are used; both pages hold the note's
    // line edit inside a named container.
    std::unique_ptr<QWidget> widget;
    QString name;
    if (page == QLatin1String("data")) {
        widget = std::make_unique<DataBackupWidget>();
        name = QStringLiteral("yra_DataBackupWidget_NoteContents");
    } else {
        widget = std::make_unique<UserDataBackupWidget>();
        name = QStringLiteral("yra_UserDataBackup_NoteContents");
    }
    auto *edit = named(widget.get(), name)->findChild<QLineEdit *>();
    QVERIFY(edit);
    edit->setText(QString(35, QLatin1Char('a')));
    edit->setCursorPosition(cursor);
    // insert at the cursor stands in for a paste.
    edit->insert(pasted);
    QCOMPARE(edit->text(), kept);
    QCOMPARE(edit->cursorPosition(), cursorAfter);
}

void TestDataBackupPages::selectionFollowsChildrenAndParents()
{
    UserDataBackupSelectWidget page;
    // Documents has two file children and notes.txt sits beside it; every row starts ticked.
    page.setItems({entry(QStringLiteral("Documents"), 0,
                         {entry(QStringLiteral("a.txt"), 1), entry(QStringLiteral("b.txt"), 1)}),
                   entry(QStringLiteral("notes.txt"), 1)});
    page.show();
    auto *view = named<SelectFileTreeView>(&page, QStringLiteral("yra_UserDataBackupSelect_TreeView"));
    auto *model = qobject_cast<QStandardItemModel *>(view->model());
    QCOMPARE(model->objectName(), QStringLiteral("ID_UserDataBackupSelectWidget"));
    // Children need to be expanded to get a visual rect for the clicks.
    view->expandAll();
    QStandardItem *parent = model->item(0, 0);
    QStandardItem *first = parent->child(0, 0);
    QStandardItem *second = parent->child(1, 0);
    // The header's tri-state box follows the top-level rows.
    auto *header = qobject_cast<BaseHeaderView *>(view->header());
    QPushButton *next = named<QPushButton>(&page, QStringLiteral("yra_UserDataBackupSelect_Next"));
    // A click on a row's text (its type cell) toggles the row.
    auto clickText = [view](const QModelIndex &index) {
        const QRect cell = view->visualRect(index.siblingAtColumn(1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    };

    // One child off makes its parent and the header partly checked; Next stays enabled while
    // anything is ticked.
    clickText(second->index());
    QCOMPARE(second->checkState(), Qt::Unchecked);
    QCOMPARE(parent->checkState(), Qt::PartiallyChecked);
    QCOMPARE(header->checkState(), int(Qt::PartiallyChecked));
    QVERIFY(next->isEnabled());

    // With both children off, the parent goes off; the header stays partial because notes.txt is
    // still ticked.
    clickText(first->index());
    QCOMPARE(parent->checkState(), Qt::Unchecked);

    // A click on a box keeps what the view has set.
    first->setCheckState(Qt::Checked);
    Q_EMIT view->clicked(first->index());
    QCOMPARE(first->checkState(), Qt::Checked);
    QCOMPARE(parent->checkState(), Qt::PartiallyChecked);

    // A parent's click takes its children along.
    clickText(parent->index());
    QCOMPARE(parent->checkState(), Qt::Unchecked);
    QCOMPARE(first->checkState(), Qt::Unchecked);
    QCOMPARE(second->checkState(), Qt::Unchecked);
    QCOMPARE(header->checkState(), int(Qt::PartiallyChecked));

    // The last ticked row going off leaves the header unchecked and disables Next.
    clickText(model->item(1, 0)->index());
    QCOMPARE(header->checkState(), int(Qt::Unchecked));
    QVERIFY(!next->isEnabled());
}

void TestDataBackupPages::checkAllReachesRowsAndTheirChildren()
{
    UserDataBackupSelectWidget page;
    page.setItems({entry(QStringLiteral("Documents"), 0, {entry(QStringLiteral("a.txt"), 1)}),
                   entry(QStringLiteral("notes.txt"), 1)});
    auto *view = named<SelectFileTreeView>(&page, QStringLiteral("yra_UserDataBackupSelect_TreeView"));
    auto *model = qobject_cast<QStandardItemModel *>(view->model());
    QPushButton *next = named<QPushButton>(&page, QStringLiteral("yra_UserDataBackupSelect_Next"));

    // checkAllChanged is the header's signal; the page sets every top-level row and every child to
    // the given state.
    Q_EMIT view->checkAllChanged(Qt::Unchecked);
    QCOMPARE(model->item(0, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(model->item(0, 0)->child(0, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(model->item(1, 0)->checkState(), Qt::Unchecked);
    QVERIFY(!next->isEnabled());
    // Two entries, one per top-level row; the child is not listed on its own.
    QCOMPARE(page.getExcludeItems().size(), 2);

    Q_EMIT view->checkAllChanged(Qt::Checked);
    QCOMPARE(model->item(0, 0)->child(0, 0)->checkState(), Qt::Checked);
    QVERIFY(next->isEnabled());
    QVERIFY(page.getExcludeItems().isEmpty());
}

void TestDataBackupPages::itemsNotToBackUpAreTheUnticked()
{
    UserDataBackupSelectWidget page;
    // A and C2 have kind 0, B and C1 are files; C is a parent with two children.
    page.setItems({entry(QStringLiteral("A"), 0), entry(QStringLiteral("B"), 1),
                   entry(QStringLiteral("C"), 0, {entry(QStringLiteral("C1"), 1), entry(QStringLiteral("C2"), 0)})});
    auto *view = named<SelectFileTreeView>(&page, QStringLiteral("yra_UserDataBackupSelect_TreeView"));
    auto *model = qobject_cast<QStandardItemModel *>(view->model());
    QCOMPARE(model->item(1, 1)->text(), QStringLiteral("File"));
    QCOMPARE(model->item(2, 0)->data(Qt::UserRole + 10).toInt(), 2);
    QCOMPARE(model->item(0, 0)->data(Qt::UserRole + 10).toInt(), 1);
    // Emitting clicked on B and on C2 leaves those two out of the backup, as the list below shows.
    Q_EMIT view->clicked(model->item(1, 0)->index());
    Q_EMIT view->clicked(model->item(2, 0)->child(1, 0)->index());

    // Unticked top-level items come in model order; a parent with only some children unticked is
    // listed with just those children, so C carries C2 but not C1.
    const QList<FileItem> excluded = page.getExcludeItems();
    QCOMPARE(excluded.size(), 2);
    QCOMPARE(excluded.at(0), entry(QStringLiteral("B"), 1));
    QVERIFY(excluded.at(0).children.isEmpty());
    QCOMPARE(excluded.at(1), entry(QStringLiteral("C"), 0));
    QCOMPARE(excluded.at(1).children, QList<FileItem>{entry(QStringLiteral("C2"), 0)});
}

void TestDataBackupPages::confirmationPageShowsItsDestinationAndStartsWithTheNote()
{
    UserDataBackupWidget page;
    page.setItems({entry(QStringLiteral("Documents"), 0, {entry(QStringLiteral("a.txt"), 1)})});
    // Only the text is given, so the combo holds that one entry, disabled, and the destination
    // uuid stays empty.
    page.setPartitionList(QStringLiteral("/dev/sdb(ext4),  sdb1,  (8.0 GB/120.0 GB)"));
    page.setNote(QStringLiteral("Before the trip"));
    auto *combo = named<QComboBox>(&page, QStringLiteral("yra_UserDataBackup_ComboBox"));
    QCOMPARE(combo->count(), 1);
    QCOMPARE(combo->currentText(), QStringLiteral("/dev/sdb(ext4),  sdb1,  (8.0 GB/120.0 GB)"));
    QVERIFY(!combo->isEnabled());
    QCOMPARE(page.getDestUUID(), QString());

    QSignalSpy started(&page, &UserDataBackupWidget::start);
    QSignalSpy cancelled(&page, &UserDataBackupWidget::cancel);
    // Back Up emits start with the note set above; Cancel emits cancel; each click gives exactly
    // one signal.
    QTest::mouseClick(named<QPushButton>(&page, QStringLiteral("yra_UserDataBackup_BackUp")), Qt::LeftButton);
    QTest::mouseClick(named<QPushButton>(&page, QStringLiteral("yra_UserDataBackup_Cancel")), Qt::LeftButton);
    QCOMPARE(started.size(), 1);
    QCOMPARE(started.first().first().toString(), QStringLiteral("Before the trip"));
    QCOMPARE(cancelled.size(), 1);
}

VEKTA_TEST_MAIN(TestDataBackupPages)
#include "tst_databackuppages.moc"
