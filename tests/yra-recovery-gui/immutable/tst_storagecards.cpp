// The storage cards and the system backup page: the usage share and its
// colours, the theme, the partition the page shows and when it allows the
// start, and the note's limit.

#include "faketools.h"
#include "ghostitemframe.h"
#include "immusystembackupwidget.h"
#include "spaceitemframe.h"
#include "sysbackupitemframe.h"
#include "tipswidget.h"
#include "vcoloredprogressbar.h"
#include "vektatestmain.h"
#include "vguiapplicationhelper.h"
#include "vspinner.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VColoredProgressBar;
using Vekta::Widget::VSpinner;

namespace {

// Sizes are built from binary gigabytes, and the page is expected to print such a count as "GB"
// with one decimal, so 25 * GiB reads "25.0 GB".
constexpr quint64 GiB = 1073741824;

// The Available chip's style sheet is compared as an exact string, so the spacing and the rgba
// figures must match the card's own text character for character.
const QString LightChip = QStringLiteral("background-color: rgba(48, 48, 48, 0.2); color: palette(text);");
const QString DarkChip = QStringLiteral("background-color: rgba(150, 150, 150, 0.8); color: palette(text);");

// Callers take the first entry as the Used chip and index 1 as the Available chip, so a card must
// hold at least two SpaceItemFrame children.
QList<SpaceItemFrame *> chips(QWidget *card)
{
    return card->findChildren<SpaceItemFrame *>(); // Used, then Available
}

// The Used chip shows its state through the Active Base palette role, not through a style sheet.
QColor usedChipColor(QWidget *card)
{
    return chips(card).first()->palette().color(QPalette::Active, QPalette::Base);
}

// The same grey as the light Available chip; the Used chip is expected to take it when nothing
// counts as used.
QColor faintGrey()
{
    QColor grey(48, 48, 48);
    grey.setAlphaF(0.2f);
    return grey;
}

// The first label of @p parent whose text begins with @p prefix.
QString labelStartingWith(QWidget *parent, const QString &prefix)
{
    // Search order follows findChildren. An empty result means no label text starts with the
    // prefix, which the tests use to prove a label is blank or absent.
    for (QLabel *label : parent->findChildren<QLabel *>()) {
        if (label->text().startsWith(prefix))
            return label->text();
    }
    return QString();
}

// Widgets are matched by accessible name rather than object name. Tests dereference the result
// unchecked, so each name they pass must exist on the page.
template <typename T>
T *named(QWidget *parent, const QString &name)
{
    for (T *widget : parent->findChildren<T *>()) {
        if (widget->accessibleName() == name)
            return widget;
    }
    return nullptr;
}

// Returns its argument unchanged, so a data row can be written as a brace list that becomes a
// QJsonObject.
QJsonObject partition(const QJsonObject &values)
{
    return values;
}

} // namespace

// Builds cards and pages directly, without a running window, and inspects their child widgets,
// palettes and style sheets.
class TestStorageCards : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void usageColours_data();
    void usageColours();
    void availableChipFollowsTheTheme();
    void spaceTextWaitsForTheCardsWidgets();
    void tipLineShowsWhatItsStatusNames();

    void pageShowsThePartition_data();
    void pageShowsThePartition();
    void pageWithoutAUsableSizeShowsItsEmptyState();
    void storagePathNamesTheSnapshotStoreOfAnImmutableSystem();
    void pageFollowsTheTheme();

    void noteKeepsAtMostFortyCharacters_data();
    void noteKeepsAtMostFortyCharacters();
    void hugePasteIsCutInOneStep();
    void startCarriesTheNote();

private:
    // Stands in for the command-line tools the page runs; init registers the immutable-mode tool
    // before every test.
    FakeTools m_tools;
};

void TestStorageCards::init()
{
    // Theme tests switch to dark, and pageFollowsTheTheme leaves it dark, so each test starts
    // again from light.
    VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::LightType);
    // The page reads immutable mode from this tool's "-s" output;
    // storagePathNamesTheSnapshotStoreOfAnImmutableSystem shows what changes when the tool is
    // hidden.
    m_tools.add(QStringLiteral("corvel-immutable-ctl"), QStringLiteral("-s"), "Immutable mode:true\n");
}

// The colour switches between 49% (green) and 50% (red). Zero or a negative share leaves the Used
// chip faint grey. An invalid bar colour marks a row whose bar is not checked.
void TestStorageCards::usageColours_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QColor>("chip");
    QTest::addColumn<QColor>("bar");
    const QColor green(35, 196, 108);
    const QColor red(255, 69, 58);
    QTest::newRow("negative") << -5 << faintGrey() << QColor();
    QTest::newRow("empty") << 0 << faintGrey() << green;
    QTest::newRow("1%") << 1 << green << green;
    QTest::newRow("49%") << 49 << green << green;
    QTest::newRow("50%") << 50 << red << red;
    QTest::newRow("full") << 100 << red << red;
}

void TestStorageCards::usageColours()
{
    QFETCH(int, percent);
    QFETCH(QColor, chip);
    QFETCH(QColor, bar);
    // initUI and initLayout must run before any setter, because setters called earlier are lost,
    // as spaceTextWaitsForTheCardsWidgets shows.
    SysBackupItemFrame card(QStringLiteral("Storage"), QStringLiteral("where backups go"), QString());
    card.initUI();
    card.initLayout();
    card.setUsagePercent(percent);

    QCOMPARE(usedChipColor(&card), chip);
    auto *usage = card.findChild<VColoredProgressBar *>();
    // For the negative row the bar's value and brush are left unchecked.
    if (bar.isValid()) {
        QCOMPARE(usage->value(), percent);
        QCOMPARE(usage->brushForValue(percent).color(), bar);
    }
}

void TestStorageCards::availableChipFollowsTheTheme()
{
    GhostItemFrame card{QString(), QString(), QString()};
    card.initUI();
    card.initLayout();
    // The chip restyles on each theme change without a new initUI, and back again, while keeping
    // its fixed 12x12 size.
    QCOMPARE(chips(&card).at(1)->styleSheet(), LightChip);
    VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::DarkType);
    QCOMPARE(chips(&card).at(1)->styleSheet(), DarkChip);
    VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::LightType);
    QCOMPARE(chips(&card).at(1)->styleSheet(), LightChip);
    QCOMPARE(chips(&card).at(1)->size(), QSize(12, 12));
}

// Text set before initUI is dropped: after setup neither label shows it, and only the second
// setSpaceText, made after setup, appears. The device text is not set again, so it stays absent.
void TestStorageCards::spaceTextWaitsForTheCardsWidgets()
{
    SysBackupItemFrame card(QStringLiteral("Storage"), QString(), QString());
    card.setSpaceText(QStringLiteral("Available: 1.0 GB/2.0 GB"));
    card.setDeviceText(QStringLiteral("/dev/sda3"));
    card.initUI();
    card.initLayout();
    QCOMPARE(labelStartingWith(&card, QStringLiteral("Available:")), QString());
    QCOMPARE(labelStartingWith(&card, QStringLiteral("/dev/")), QString());
    card.setSpaceText(QStringLiteral("Available: 1.0 GB/2.0 GB"));
    QCOMPARE(labelStartingWith(&card, QStringLiteral("Available:")), QStringLiteral("Available: 1.0 GB/2.0 GB"));
}

void TestStorageCards::tipLineShowsWhatItsStatusNames()
{
    GhostItemFrame card{QString(), QString(), QString()};
    card.initUI();
    card.initLayout();
    // The card is shown and exposed so that isVisible on the spinner means something.
    card.resize(788, 198);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    auto *tips = card.findChild<TipsWidget *>();
    QVERIFY(tips);
    card.setTipsText(QStringLiteral("Calculating..."));
    card.setTipsStatus(TipsWidget::Spinning);
    card.setTipsSpinnerRunning(true);
    auto *spinner = tips->findChild<VSpinner *>();
    QVERIFY(spinner->isVisible() && spinner->isPlaying());
    // With a spinning status the tips layout holds three items, the spinner among them.
    QCOMPARE(tips->layout()->count(), 3);

    card.setTipsSpinnerRunning(false);
    // The raw status 3 empties the layout and hides the stopped spinner; TextOnly then rebuilds it
    // with a single label.
    card.setTipsStatus(3);
    QCOMPARE(tips->layout()->count(), 0);
    QVERIFY(!spinner->isVisible());
    card.setTipsStatus(TipsWidget::TextOnly);
    QCOMPARE(tips->layout()->count(), 1);
    QCOMPARE(labelStartingWith(tips, QStringLiteral("Calc")), QStringLiteral("Calculating..."));
}

// Used share is (size - free) / size, cut to a whole number. Rows: 100 GiB with 25 free gives 75.
// Texts "20GB" and "10.5GB" give 9.5 / 20 = 47.5, shown as 47. When free exceeds size the share is
// 0, not a wrapped value. In the last row, GiB - 1 free bytes print as "1024.0 MB" and leave too
// little room to start. An empty name falls back to the trimmed disk field.
void TestStorageCards::pageShowsThePartition_data()
{
    QTest::addColumn<QJsonObject>("partition");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("space");
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("startAllowed");

    auto bytes = [](quint64 count) { return QString::number(count); };
    QTest::newRow("three quarters used")
        << partition({{"name", "sda3"}, {"size", bytes(100 * GiB)}, {"free", bytes(25 * GiB)}}) << 75
        << "Available: 25.0 GB/100.0 GB" << "/dev/sda3" << true;
    QTest::newRow("40% used") << partition({{"name", "sda3"}, {"size", bytes(100 * GiB)}, {"free", bytes(60 * GiB)}})
                              << 40 << "Available: 60.0 GB/100.0 GB" << "/dev/sda3" << true;
    QTest::newRow("name from disk, sizes as unit texts")
        << partition({{"name", ""}, {"disk", "  sda3 "}, {"size", "20GB"}, {"free", "10.5GB"}}) << 47
        << "Available: 10.5 GB/20.0 GB" << "/dev/sda3" << true;
    QTest::newRow("more free than size is empty, not wrapped")
        << partition({{"name", "sdb1"}, {"size", bytes(10 * GiB)}, {"free", bytes(12 * GiB)}}) << 0
        << "Available: 12.0 GB/10.0 GB" << "/dev/sdb1" << true;
    QTest::newRow("too little free") << partition({{"name", "sda3"}, {"size", bytes(4 * GiB)}, {"free", bytes(GiB - 1)}})
                                     << 75 << "Available: 1024.0 MB/4.0 GB" << "/dev/sda3" << false;
}

void TestStorageCards::pageShowsThePartition()
{
    QFETCH(QJsonObject, partition);
    QFETCH(int, percent);
    QFETCH(QString, space);
    QFETCH(QString, device);
    QFETCH(bool, startAllowed);
    // The page is never shown; setDestPartition alone fills the card and decides whether the start
    // button is enabled.
    ImmuSystemBackupWidget page;
    page.setDestPartition(partition);

    auto *card = page.findChild<SysBackupItemFrame *>();
    QCOMPARE(card->findChild<VColoredProgressBar *>()->value(), percent);
    QCOMPARE(labelStartingWith(card, QStringLiteral("Available: ")), space);
    QCOMPARE(labelStartingWith(card, QStringLiteral("/dev/")), device);
    QCOMPARE(named<QPushButton>(&page, QStringLiteral("yraBackup_SystemBackupBackUp"))->isEnabled(), startAllowed);
    // The tips label carries the shortage message only when the start is refused, and stays empty
    // otherwise.
    QCOMPARE(named<QLabel>(&page, QStringLiteral("yraBackup_SystemBackupTips"))->text(),
             startAllowed ? QString() : QStringLiteral("Insufficient disk space. Please clean up first."));
}

void TestStorageCards::pageWithoutAUsableSizeShowsItsEmptyState()
{
    ImmuSystemBackupWidget page;
    page.setDestPartition({{QStringLiteral("name"), QStringLiteral("sda3")},
                           {QStringLiteral("size"), QString::number(100 * GiB)},
                           {QStringLiteral("free"), QString::number(60 * GiB)}});
    page.setTips(QStringLiteral("kept"));
    // A size that is not a number, with no free field, resets the card to its empty state: 0%,
    // grey chip, "Available: 0/0", no device label and a disabled start. The tip set just before
    // is still kept.
    page.setDestPartition({{QStringLiteral("name"), QStringLiteral("sda3")}, {QStringLiteral("size"), QStringLiteral("lots")}});

    auto *card = page.findChild<SysBackupItemFrame *>();
    QCOMPARE(card->findChild<VColoredProgressBar *>()->value(), 0);
    QCOMPARE(usedChipColor(card), faintGrey());
    QCOMPARE(labelStartingWith(card, QStringLiteral("Available: ")), QStringLiteral("Available: 0/0"));
    QCOMPARE(labelStartingWith(card, QStringLiteral("/dev/")), QString());
    QVERIFY(!named<QPushButton>(&page, QStringLiteral("yraBackup_SystemBackupBackUp"))->isEnabled());
    QCOMPARE(named<QLabel>(&page, QStringLiteral("yraBackup_SystemBackupTips"))->text(), QStringLiteral("kept"));
}

void TestStorageCards::storagePathNamesTheSnapshotStoreOfAnImmutableSystem()
{
    {
        // The inner scope destroys this page before the tool is hidden, so the two pages see
        // different tool answers.
        ImmuSystemBackupWidget page;
        QCOMPARE(labelStartingWith(&page, QStringLiteral("(")), QStringLiteral("(0/40)"));
        QVERIFY(named<QPushButton>(&page, QStringLiteral("yraBackup_SystemBackupBackUp"))->isEnabled());
        // With the tool reporting immutable mode, the storage path is the snapshot store and the
        // start is enabled with no partition known.
        QVERIFY(page.findChildren<QLineEdit *>().first()->text() == QStringLiteral("/persistent/ostree/snapshot"));
    }
    // Once the tool is hidden the page gets no immutable answer, so the path stays empty and the
    // start begins disabled.
    m_tools.hide(QStringLiteral("corvel-immutable-ctl"));
    ImmuSystemBackupWidget page;
    QVERIFY(page.findChildren<QLineEdit *>().first()->text().isEmpty());
    QPushButton *start = named<QPushButton>(&page, QStringLiteral("yraBackup_SystemBackupBackUp"));
    QVERIFY(!start->isEnabled());
    // Enough free space allows the start even without a storage path.
    page.setDestPartition({{QStringLiteral("name"), QStringLiteral("sda3")},
                           {QStringLiteral("size"), QString::number(100 * GiB)},
                           {QStringLiteral("free"), QString::number(60 * GiB)}});
    QVERIFY(start->isEnabled());
}

void TestStorageCards::pageFollowsTheTheme()
{
    ImmuSystemBackupWidget page;
    auto *note = named<QTextEdit>(&page, QStringLiteral("yraBackup_SystemBackuptextEdit"));
    auto *card = page.findChild<SysBackupItemFrame *>();
    // In light mode only the style sheet's leading background is pinned; the dark string is
    // checked whole.
    QVERIFY(note->styleSheet().startsWith(QStringLiteral("background-color: rgba(255, 255, 255, 1);")));
    QCOMPARE(card->palette().color(QPalette::Active, QPalette::Window), QColor(255, 255, 255));

    VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::DarkType);
    QCOMPARE(note->styleSheet(), QStringLiteral("background-color: rgba(40, 40, 40, 1); border: none; "
                                                "border-radius: 8px;color: palette(text);"));
    QCOMPARE(card->palette().color(QPalette::Active, QPalette::Window), QColor(40, 40, 40));
    QCOMPARE(chips(card).at(1)->styleSheet(), DarkChip);
}

// The limit counts UTF-16 code units, so an emoji counts two. Extra text is dropped where it was
// inserted, not at the end: "++" put at 0 of a full note leaves the original forty. "a😀b" at 38
// keeps only "a", since 40 units would split the emoji. A program-set 39 + emoji (41 units) loses
// the whole emoji.
void TestStorageCards::noteKeepsAtMostFortyCharacters_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    const QString forty = QStringLiteral("0123456789abcdefghijABCDEFGHIJ0123456789");
    const QString fortyFive = forty + QStringLiteral("vwxyz");
    QTest::newRow("45 pasted into an empty note") << QString() << 0 << fortyFive << forty;
    QTest::newRow("typed in the middle of a full note") << forty << 10 << QStringLiteral("#") << forty;
    QTest::newRow("pasted at the start of a full note") << forty << 0 << QStringLiteral("++") << forty;
    QTest::newRow("room left") << QStringLiteral("abc") << 3 << QStringLiteral("de") << QStringLiteral("abcde");
    // An emoji is two code units: the cut takes it whole, never half of it.
    const QString emoji = QStringLiteral("\U0001F600");
    const QString thirtyNine = forty.left(39);
    QTest::newRow("emoji typed after 39 characters") << thirtyNine << 39 << emoji << thirtyNine;
    QTest::newRow("paste whose cut ends inside an emoji")
        << forty.left(38) << 38 << (QStringLiteral("a") + emoji + QStringLiteral("b")) << (forty.left(38) + "a");
    QTest::newRow("emoji across the limit set by the program") << thirtyNine + emoji << 0 << QString() << thirtyNine;
}

void TestStorageCards::noteKeepsAtMostFortyCharacters()
{
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    ImmuSystemBackupWidget page;
    auto *note = named<QTextEdit>(&page, QStringLiteral("yraBackup_SystemBackuptextEdit"));
    // setNote places the text first; the cursor is then moved, and insertPlainText acts as typing
    // or pasting at that spot.
    page.setNote(before);
    QTextCursor position = note->textCursor();
    position.setPosition(cursor);
    note->setTextCursor(position);
    note->insertPlainText(typed);

    QCOMPARE(note->toPlainText(), after);
    // The counter label shows the kept length in code units as "(n/40)".
    QCOMPARE(labelStartingWith(&page, QStringLiteral("(")), QStringLiteral("(%1/40)").arg(after.size()));
}

void TestStorageCards::hugePasteIsCutInOneStep()
{
    ImmuSystemBackupWidget page;
    auto *note = named<QTextEdit>(&page, QStringLiteral("yraBackup_SystemBackuptextEdit"));
    QSignalSpy changes(note, &QTextEdit::textChanged);
    note->insertPlainText(QString(20000, QLatin1Char('x')));
    QCOMPARE(note->toPlainText(), QString(40, QLatin1Char('x')));
    // The paste, then one cut.
    QCOMPARE(changes.size(), 2);

    // A text set by the program leaves the cursor at 0: its first 40 stay.
    const QString numbered = QStringLiteral("0123456789").repeated(5);
    // Fifty characters set by the program come back as their first forty, with a full counter.
    page.setNote(numbered);
    QCOMPARE(note->toPlainText(), numbered.left(40));
    QCOMPARE(labelStartingWith(&page, QStringLiteral("(")), QStringLiteral("(40/40)"));
}

void TestStorageCards::startCarriesTheNote()
{
    ImmuSystemBackupWidget page;
    // The start signal's first argument carries the note text at the moment of the click.
    QSignalSpy started(&page, &ImmuSystemBackupWidget::start);
    QPushButton *start = named<QPushButton>(&page, QStringLiteral("yraBackup_SystemBackupBackUp"));
    // A click with an empty note still emits start, with an empty string.
    QTest::mouseClick(start, Qt::LeftButton);
    QTest::keyClicks(named<QTextEdit>(&page, QStringLiteral("yraBackup_SystemBackuptextEdit")),
                     QStringLiteral("Monthly"));
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(started.size(), 2);
    QCOMPARE(started.at(0).first().toString(), QString());
    QCOMPARE(started.at(1).first().toString(), QStringLiteral("Monthly"));
}

VEKTA_TEST_MAIN(TestStorageCards)
#include "tst_storagecards.moc"
