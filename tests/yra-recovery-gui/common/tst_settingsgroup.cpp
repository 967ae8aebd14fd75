// Option rows: row backgrounds by group style and theme, the error property,
// radio rows with their content and tip, and the group's stack operations.

#include "radioitem.h"
#include "settingsgroup.h"
#include "settingsitem.h"
#include "vektatestmain.h"
#include "widgettesthelpers.h"

#include "vguiapplicationhelper.h"
#include "vpalettehelper.h"
#include "vstyle.h"
#include "vtiplabel.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QSignalSpy>

#include <memory>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Gui::VPalette;
using Vekta::Widget::VPaletteHelper;
using Vekta::Widget::VStyle;
using Vekta::Widget::VTipLabel;

namespace {

// Counts how often it polishes a widget.
class CountingStyle : public QProxyStyle
{
public:
    // A Fusion-based proxy style, so the polishing and painting are those of a real style.
    CountingStyle()
        : QProxyStyle(QStringLiteral("Fusion"))
    {
    }
    using QProxyStyle::polish;
    // Counts each polish of a widget and then delegates. The using-declaration above keeps the
    // other polish overloads from being hidden by this override.
    void polish(QWidget *widget) override
    {
        ++polished;
        QProxyStyle::polish(widget);
    }
    // isErrRestylesOnlyWhenItChanges reads this count before and after each setIsErr call.
    int polished = 0;
};

// A shown group of @p style with two rows of 300 x 40.
struct Group {
    // Members are built in declaration order, so both rows exist before the group is constructed.
    // The 40-pixel minimum height gives each row a middle pixel that is well inside it.
    explicit Group(int style)
        : group(nullptr, style)
    {
        // 120 pixels of height fits the two 40-pixel rows along with the group's spacing.
        group.resize(320, 120);
        for (SettingsItem *row : {first, second}) {
            row->setMinimumHeight(40);
            group.appendItem(row);
        }
        group.show();
    }
    SettingsItem *first = new SettingsItem;
    SettingsItem *second = new SettingsItem;
    SettingsGroup group;
};

// What @p widget paints itself, on a transparent ground.
QImage ownPaint(QWidget *widget)
{
    // The transparent fill leaves every pixel the widget does not paint at alpha 0.
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Passing only DrawChildren, without DrawWindowBackground, keeps the parent's or window's
    // background out of the image.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Collects getItem(i) for every index. Entries that are not SettingsItems show up as null pointers
// in the list.
QList<QWidget *> rows(SettingsGroup &group)
{
    QList<QWidget *> result;
    for (int i = 0; i < group.itemCount(); ++i)
        result.append(group.getItem(i));
    return result;
}

} // namespace

class TestSettingsGroup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void rowsPaintTheirOwnRoundedBackgroundOnlyInStyleZero_data();
    void rowsPaintTheirOwnRoundedBackgroundOnlyInStyleZero();
    void rowBackgroundFollowsTheTheme();
    void isErrRestylesOnlyWhenItChanges();
    void radioRowsInAGroupAreExclusiveAndGateTheirContent();
    void replacedContentIsHandedBackAndNoLongerFollows();
    void tipTakesThePlaceOfTheRadioPartInRed();
    void stackOperationsKeepTheRowOrder();
    void itemLookupIsNullOutOfRangeAndOnARow_data();
    void itemLookupIsNullOutOfRangeAndOnARow();
    void clearDeletesTheRowsOfAStackOnly();
};

// The theme belongs to an application-wide helper, so each test gets the light theme back even
// when a test ends while in dark.
void TestSettingsGroup::cleanup()
{
    VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::LightType);
}

// Style 0 makes each row paint its own background. Style 1 leaves the rows unpainted.
void TestSettingsGroup::rowsPaintTheirOwnRoundedBackgroundOnlyInStyleZero_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("ownBackground");
    QTest::newRow("own backgrounds") << 0 << true;
    QTest::newRow("shared background") << 1 << false;
}

void TestSettingsGroup::rowsPaintTheirOwnRoundedBackgroundOnlyInStyleZero()
{
    QFETCH(int, style);
    QFETCH(bool, ownBackground);

    Group g(style);
    QVERIFY(QTest::qWaitForWindowExposed(&g.group));
    const QImage row = ownPaint(g.first);
    // A middle pixel with alpha above 0 means the row painted a background itself.
    const QColor middle = row.pixelColor(row.width() / 2, row.height() / 2);
    QCOMPARE(middle.alpha() > 0, ownBackground);
    if (ownBackground) {
        const QColor fill = VPaletteHelper::instance()->palette(g.first).color(VPalette::ItemBackground);
        // The colour is compared with a tolerance of 3 to absorb blending error, while the alpha
        // must match exactly.
        QVERIFY(WidgetTest::closeTo(middle, fill, 3));
        QCOMPARE(middle.alpha(), fill.alpha());
        // Rounded by 8: the very corner stays clear, a point 8 in is filled.
        QCOMPARE(row.pixelColor(0, 0).alpha(), 0);
        QVERIFY(row.pixelColor(8, 8).alpha() > 0);
    }
}

// Paints the same row in light and then in dark, and checks each against the application palette.
// Requiring the two colours to differ shows that the row really follows the theme.
void TestSettingsGroup::rowBackgroundFollowsTheTheme()
{
    Group g(0);
    QVERIFY(QTest::qWaitForWindowExposed(&g.group));
    QList<QColor> seen;
    for (auto theme : {VGuiApplicationHelper::LightType, VGuiApplicationHelper::DarkType}) {
        VGuiApplicationHelper::instance()->setThemeType(theme);
        const QImage row = ownPaint(g.first);
        const QColor middle = row.pixelColor(row.width() / 2, row.height() / 2);
        const QColor fill = VGuiApplicationHelper::instance()->applicationPalette().color(VPalette::ItemBackground);
        QVERIFY(WidgetTest::closeTo(middle, fill, 3));
        seen.append(middle);
    }
    QVERIFY(!WidgetTest::closeTo(seen.at(0), seen.at(1), 3));
}

void TestSettingsGroup::isErrRestylesOnlyWhenItChanges()
{
    SettingsItem item;
    CountingStyle style;
    item.setStyle(&style);
    QVERIFY(!item.isErr());
    QCOMPARE(item.property("isErr").toBool(), false);
    // The count is taken only now because setStyle itself polishes the widget.
    const int before = style.polished;

    // The flag is already false, so no polish may happen. The first change to true polishes once,
    // and setting true again does not.
    item.setIsErr(false);
    QCOMPARE(style.polished, before);
    item.setIsErr(true);
    QCOMPARE(style.polished, before + 1);
    QCOMPARE(item.property("isErr").toBool(), true);
    item.setIsErr(true);
    QCOMPARE(style.polished, before + 1);

    // A style sheet keyed on the property takes effect.
    item.setStyle(nullptr);
    item.setStyleSheet(QStringLiteral("SettingsItem[isErr=\"true\"] {background: #ff0000;}"));
    item.resize(40, 20);
    // A QWidget subclass paints a style-sheet background only with WA_StyledBackground set.
    item.setAttribute(Qt::WA_StyledBackground);
    QCOMPARE(WidgetTest::pixelAt(&item, QPoint(20, 10)), QColor(Qt::red));
    item.setIsErr(false);
    QVERIFY(WidgetTest::pixelAt(&item, QPoint(20, 10)) != QColor(Qt::red));
}

// Two radio rows with a line edit each. A row's content is enabled only while its radio is
// checked, and content sits below its radio.
void TestSettingsGroup::radioRowsInAGroupAreExclusiveAndGateTheirContent()
{
    SettingsGroup group(nullptr, 1);
    auto *keep = new RadioItem;
    auto *wipe = new RadioItem;
    keep->setText(QStringLiteral("Keep personal data"));
    wipe->setText(QStringLiteral("Format all partitions"));
    keep->setRadioAccessibleName(QStringLiteral("keep"));
    wipe->setRadioAccessibleName(QStringLiteral("wipe"));
    auto *keepOptions = new QLineEdit;
    auto *wipeOptions = new QLineEdit;
    keep->setContentWidget(keepOptions);
    wipe->setContentWidget(wipeOptions);
    // The radios live in different parent widgets, so Qt's auto-exclusivity does not link them.
    // The QButtonGroup, exclusive by default, does.
    QButtonGroup buttons;
    buttons.addButton(keep->radioButton());
    buttons.addButton(wipe->radioButton());
    group.appendItem(keep);
    group.appendItem(wipe);
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    // Neither radio is checked yet, so both contents start out disabled.
    QVERIFY(!keepOptions->isEnabled());
    QVERIFY(!wipeOptions->isEnabled());

    keep->setChecked(true);
    QVERIFY(keep->isChecked());
    QVERIFY(keepOptions->isEnabled());
    QVERIFY(!wipeOptions->isEnabled());

    // The radio is found by the accessible name "wipe" that was set on it above.
    QTest::mouseClick(WidgetTest::find<QRadioButton>(&group, QStringLiteral("wipe")), Qt::LeftButton);
    QVERIFY(wipe->isChecked());
    QVERIFY(!keep->isChecked());
    QVERIFY(!keepOptions->isEnabled());
    QVERIFY(wipeOptions->isEnabled());
    // The content lies under its radio.
    QVERIFY(wipeOptions->mapTo(&group, QPoint(0, 0)).y() > wipe->radioButton()->mapTo(&group, QPoint(0, 0)).y());
    QCOMPARE(wipe->radioButton()->text(), QStringLiteral("Format all partitions"));
}

// Replacing a row's content returns the old widget without a parent and hidden. From then on, only
// the new content follows the radio.
void TestSettingsGroup::replacedContentIsHandedBackAndNoLongerFollows()
{
    RadioItem row;
    auto *first = new QLineEdit;
    row.setContentWidget(first);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QVERIFY(first->isVisible());

    row.setChecked(true);
    auto *second = new QLineEdit;
    row.setContentWidget(second);
    // Once handed back, the old widget has no parent, so this pointer deletes it when the test
    // ends.
    std::unique_ptr<QLineEdit> handedBack(first);
    QCOMPARE(row.contentWidget(), second);
    QVERIFY(!first->parent());
    QVERIFY(first->isHidden());
    // The row is already checked, so the new content is enabled as soon as it is set.
    QVERIFY(second->isEnabled());
    // The content's grandparent is the row, so the content sits inside a container within the row.
    QCOMPARE(second->parentWidget()->parentWidget(), &row);

    const bool firstEnabled = first->isEnabled();
    row.setChecked(false);
    QVERIFY(!second->isEnabled());
    QCOMPARE(first->isEnabled(), firstEnabled);
}

// setItemVisible(false) hides the radio and content and shows the tip in their place. The tip's
// text is red in both the light and the dark theme.
void TestSettingsGroup::tipTakesThePlaceOfTheRadioPartInRed()
{
    RadioItem row;
    row.setText(QStringLiteral("Restore"));
    row.setTipText(QStringLiteral("No backup to restore from"));
    row.setRadioToolTip(QStringLiteral("Restores the last backup"));
    row.setContentWidget(new QLineEdit);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    auto *tip = row.findChild<VTipLabel *>();
    QVERIFY(tip);
    QVERIFY(!tip->isVisible());
    QVERIFY(tip->wordWrap());
    QCOMPARE(row.radioButton()->toolTip(), QStringLiteral("Restores the last backup"));

    row.setItemVisible(false);
    QVERIFY(tip->isVisible());
    QVERIFY(!row.radioButton()->isVisible());
    QVERIFY(!row.contentWidget()->isVisible());
    QCOMPARE(tip->text(), QStringLiteral("No backup to restore from"));
    QCOMPARE(VPaletteHelper::instance()->palette(tip).color(QPalette::Active, VPalette::TipText),
             QColor(Qt::red));
    // The dark theme must not change the tip's red. cleanup restores the light theme afterwards.
    VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::DarkType);
    QCOMPARE(VPaletteHelper::instance()->palette(tip).color(QPalette::Active, VPalette::TipText),
             QColor(Qt::red));

    row.setItemVisible(true);
    QVERIFY(!tip->isVisible());
    QVERIFY(row.radioButton()->isVisible());
    QVERIFY(row.contentWidget()->isVisible());
}

// Shows that insert, move and remove keep the other rows in order, and that removing a row does
// not unparent it.
void TestSettingsGroup::stackOperationsKeepTheRowOrder()
{
    Group g(0);
    auto *inserted = new SettingsItem;
    g.group.insertItem(1, inserted);
    QCOMPARE(rows(g.group), (QList<QWidget *>{g.first, inserted, g.second}));

    // Moving second to index 0 puts it first. Repeating the same move leaves the order unchanged.
    g.group.moveItem(g.second, 0);
    QCOMPARE(rows(g.group), (QList<QWidget *>{g.second, g.first, inserted}));
    g.group.moveItem(g.second, 0);
    QCOMPARE(rows(g.group), (QList<QWidget *>{g.second, g.first, inserted}));

    g.group.removeItem(g.first);
    QCOMPARE(rows(g.group), (QList<QWidget *>{g.second, inserted}));
    // A removed row is still a descendant of the group, so it is not deleted along with the list
    // entry.
    QVERIFY(g.group.isAncestorOf(g.first));

    // A plain widget and a row without background join the stack as well.
    auto *plain = new QLabel(QStringLiteral("note"));
    // The label counts as an item, but getItem returns null for it because it is not a
    // SettingsItem.
    g.group.appendWidget(plain);
    auto *bare = new SettingsItem;
    bare->setMinimumHeight(30);
    // The true argument makes the row paint nothing of its own even in style 0, which the middle
    // pixel's alpha of 0 below shows.
    g.group.appendItem(bare, true);
    QCOMPARE(g.group.itemCount(), 4);
    QVERIFY(!g.group.getItem(2));
    QCOMPARE(g.group.getItem(3), bare);
    QVERIFY(QTest::qWaitForWindowExposed(&g.group));
    QCOMPARE(ownPaint(bare).pixelColor(bare->width() / 2, bare->height() / 2).alpha(), 0);

    g.group.setSpacing(4);
    // setSpacing goes through to the group's QVBoxLayout.
    QCOMPARE(g.group.findChild<QVBoxLayout *>()->spacing(), 4);
}

// A vertical group answers indices 0 to count - 1. A horizontal group answers null even for index
// 0, though it still counts its rows.
void TestSettingsGroup::itemLookupIsNullOutOfRangeAndOnARow_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("found");

    QTest::newRow("first") << true << 0 << true;
    QTest::newRow("negative") << true << -1 << false;
    QTest::newRow("count") << true << 2 << false;
    QTest::newRow("horizontal") << false << 0 << false;
}

void TestSettingsGroup::itemLookupIsNullOutOfRangeAndOnARow()
{
    QFETCH(bool, vertical);
    QFETCH(int, index);
    QFETCH(bool, found);

    // The arguments are the orientation flag, the parent and the style.
    SettingsGroup group(vertical, nullptr, 1);
    group.appendItem(new SettingsItem);
    group.appendItem(new SettingsItem);
    QCOMPARE(group.itemCount(), 2);
    QCOMPARE(group.getItem(index) != nullptr, found);
}

// In a horizontal group, clear() leaves the rows in place. In a vertical stack, it detaches the
// rows and deletes them later.
void TestSettingsGroup::clearDeletesTheRowsOfAStackOnly()
{
    SettingsGroup row(false, nullptr, 0);
    QPointer<SettingsItem> inRow = new SettingsItem;
    row.appendItem(inRow);
    auto refused = std::make_unique<SettingsItem>();
    // The false argument refuses the row: the count stays 1 and the row gets no parent, so the
    // unique_ptr keeps ownership.
    row.appendItem(refused.get(), false);
    QCOMPARE(row.itemCount(), 1);
    QVERIFY(!refused->parent());
    row.clear();
    QCOMPARE(row.itemCount(), 1);

    // Constructing with a title sets the group's accessible name.
    SettingsGroup stack(QStringLiteral("Restore options"), nullptr);
    QCOMPARE(stack.accessibleName(), QStringLiteral("Restore options"));
    QPointer<SettingsItem> first = new SettingsItem;
    QPointer<SettingsItem> second = new RadioItem;
    stack.appendItem(first);
    stack.appendItem(second);
    stack.clear();
    QCOMPARE(stack.itemCount(), 0);
    // After clear() the rows are detached but still alive, so deletion is deferred rather than
    // immediate.
    QVERIFY(first && second);
    QVERIFY(!first->parent());
    // Only processing the posted DeferredDelete events destroys them, which clears both QPointers.
    // The horizontal group's row stays alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QVERIFY(!second);
    QVERIFY(inRow);
}

VEKTA_TEST_MAIN(TestSettingsGroup)
#include "tst_settingsgroup.moc"
