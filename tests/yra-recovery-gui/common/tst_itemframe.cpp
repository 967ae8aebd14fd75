// The selectable card: its two layouts, the check mark, the clicked signal,
// the hover tint and the tool tip of a cut description.

#include "itemframe.h"
#include "vektatestmain.h"
#include "widgettesthelpers.h"

#include "vguiapplicationhelper.h"
#include "vlabel.h"
#include "vpalettehelper.h"
#include "vstyle.h"

#include <QHoverEvent>
#include <memory>
#include <QSignalSpy>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Gui::VPalette;
using Vekta::Widget::VLabel;
using Vekta::Widget::VPaletteHelper;
using Vekta::Widget::VStyle;
using WidgetTest::find;

namespace {

// Tests ItemFrame, the selectable card, by building it through its public setters and then reading
// the VLabel parts it lays out, each found by the accessible name makeCard gives it. A test picks
// a layout id, calls initLayout, shows the card and waits until it is exposed before it reads any
// geometry, because the parts only get their final sizes once the window is laid out. Clicks and
// hover events go straight to the card, and whether the check label holds a pixmap tells whether
// the check mark is drawn. Theme changes are global to the application, so cleanup brings back the
// light theme after each test.
const QString IconPath = QStringLiteral(":/resources/icons/radio_button.svg");
// Long enough to overflow the 490-pixel description label of the row layout, so that label must
// cut it.
const QString LongText = QStringLiteral(
    "Back up the partitions and directories that store system files, to resist system breakdown "
    "and to keep the data of every user of this computer safe");

// A card with accessible names on all its parts, laid out with @p layoutId.
std::unique_ptr<ItemFrame> makeCard(int layoutId, const QString &description = QStringLiteral("Desc"),
                                    bool descriptionVisible = false)
{
    // Every setter runs before initLayout, the call that builds the layout; part() depends on
    // these accessible names reaching the labels.
    auto card = std::make_unique<ItemFrame>(QStringLiteral("System Backup"), description, IconPath);
    card->setFrameAccessibleName(QStringLiteral("card"));
    card->setTitleAccessibleName(QStringLiteral("card_title"));
    card->setDescriptionAccessibleName(QStringLiteral("card_description"));
    card->setIconAccessibleName(QStringLiteral("card_icon"));
    card->setCheckIconAccessibleName(QStringLiteral("card_check"));
    if (descriptionVisible)
        card->setDescriptionVisible(true);
    card->setItemLayout(layoutId);
    card->setIconPixmap(IconPath, QSize(80, 80));
    card->initLayout();
    return card;
}

// Prefixes "card_", so part(card, "check") looks for the label that makeCard named "card_check".
VLabel *part(ItemFrame *card, const char *name)
{
    return find<VLabel>(card, QStringLiteral("card_") + QLatin1String(name));
}

void hover(QWidget *widget, QEvent::Type type)
{
    // The old position of (-1, -1) marks a hover with no earlier point inside the widget;
    // sendEvent delivers it synchronously, so the card's reaction can be checked on the next line.
    QHoverEvent event(type, QPointF(5, 5), QPointF(5, 5), QPointF(-1, -1));
    QCoreApplication::sendEvent(widget, &event);
}

// An unchecked card keeps its check label but leaves that label with a null pixmap, so the pixmap
// alone tells whether the mark is drawn.
bool hasCheckPicture(ItemFrame *card)
{
    return !part(card, "check")->pixmap().isNull();
}

} // namespace

class TestItemFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void cardLayoutPutsCheckMarkTopRightAndIconAboveTitle();
    void cardDescriptionIsShownOnlyWhenMadeVisible_data();
    void cardDescriptionIsShownOnlyWhenMadeVisible();
    void rowLayoutCutsTheDescriptionAndOffersItWholeOnHover_data();
    void rowLayoutCutsTheDescriptionAndOffersItWholeOnHover();
    void cardWithoutDescriptionOffersItsTitleAsToolTip_data();
    void cardWithoutDescriptionOffersItsTitleAsToolTip();
    void unknownLayoutIdWarnsAndBuildsNothing_data();
    void unknownLayoutIdWarnsAndBuildsNothing();
    void releaseChecksAndEmitsClickedEveryTime();
    void disabledCardIgnoresReleases();
    void uncheckingKeepsTheCheckMarksSpace();
    void hoverTintsTheCardInTheThemesColours();
};

// The hover test switches the application to the dark theme; without this reset, later tests would
// read dark palettes.
void TestItemFrame::cleanup()
{
    VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::LightType);
}

void TestItemFrame::cardLayoutPutsCheckMarkTopRightAndIconAboveTitle()
{
    // A 218-pixel square card: the check mark must be within 20 pixels of the top and right edges,
    // and the icon centred to within 2 pixels.
    auto card = makeCard(ItemFrame::BackupCardLayout);
    card->setFixedSize(218, 218);
    card->show();
    QVERIFY(QTest::qWaitForWindowExposed(card.get()));

    // The object name is fixed as "ItemFrame", while "card" is only the accessible name that
    // find() matches.
    QCOMPARE(card->objectName(), QStringLiteral("ItemFrame"));
    QCOMPARE(find<ItemFrame>(card.get(), QStringLiteral("card")), card.get());
    const QRect check = part(card.get(), "check")->geometry();
    const QRect icon = part(card.get(), "icon")->geometry();
    const QRect title = part(card.get(), "title")->geometry();
    QCOMPARE(check.size(), QSize(20, 20));
    QVERIFY2(card->width() - check.right() < 20, "check mark at the right");
    QVERIFY2(check.top() < 20, "check mark at the top");
    QVERIFY(qAbs(icon.center().x() - card->width() / 2) <= 2);
    QVERIFY(icon.bottom() < title.top());
    QCOMPARE(part(card.get(), "title")->font().weight(), QFont::DemiBold);
    // The card keeps a fixed width but may grow in height.
    QCOMPARE(card->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(card->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
}

void TestItemFrame::cardDescriptionIsShownOnlyWhenMadeVisible_data()
{
    // Each row lists setDescriptionVisible calls made before and after initLayout, and the last
    // call decides; for example "visible, then hidden after" sets true, lays out, then sets false,
    // so the label ends hidden.
    QTest::addColumn<QList<bool>>("beforeLayout");
    QTest::addColumn<QList<bool>>("afterLayout");
    QTest::addColumn<bool>("shown");

    QTest::newRow("never set") << QList<bool>{} << QList<bool>{} << false;
    QTest::newRow("visible before") << QList<bool>{true} << QList<bool>{} << true;
    QTest::newRow("hidden, then visible before") << QList<bool>{false, true} << QList<bool>{} << true;
    QTest::newRow("visible after") << QList<bool>{} << QList<bool>{true} << true;
    QTest::newRow("visible, then hidden after") << QList<bool>{true} << QList<bool>{false} << false;
}

void TestItemFrame::cardDescriptionIsShownOnlyWhenMadeVisible()
{
    QFETCH(QList<bool>, beforeLayout);
    QFETCH(QList<bool>, afterLayout);
    QFETCH(bool, shown);

    // Built by hand rather than with makeCard, so that the visibility calls can come before
    // setItemLayout as well as after initLayout.
    ItemFrame card(QStringLiteral("Data Backup"), QStringLiteral("Files"), IconPath);
    card.setDescriptionAccessibleName(QStringLiteral("card_description"));
    for (bool visible : beforeLayout)
        card.setDescriptionVisible(visible);
    // No label may open as a window of its own before the layout takes it.
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY(!window->isVisible());
    card.setItemLayout(ItemFrame::RestoreCardLayout);
    card.initLayout();
    for (bool visible : afterLayout)
        card.setDescriptionVisible(visible);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));

    // Read only after show, since isVisible is false for any child of a window that has not been
    // shown.
    QCOMPARE(part(&card, "description")->isVisible(), shown);
}

void TestItemFrame::rowLayoutCutsTheDescriptionAndOffersItWholeOnHover_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("toolTip");

    // A tool tip is expected when the text is cut, and also when it already holds an ellipsis
    // (U+2026), because then the reader cannot tell whether it was cut.
    QTest::newRow("fits") << QStringLiteral("Back up the system") << false;
    QTest::newRow("wider than 490 pixels") << LongText << true;
    QTest::newRow("fits but holds an ellipsis") << QStringLiteral("Wait\u2026") << true;
}

void TestItemFrame::rowLayoutCutsTheDescriptionAndOffersItWholeOnHover()
{
    QFETCH(QString, description);
    QFETCH(bool, toolTip);

    auto card = makeCard(ItemFrame::AdvancedRowLayout, description);
    // At a width of 600 the row layout gives the description label exactly 490 pixels, and that
    // label cuts on the right.
    card->setFixedWidth(600);
    card->show();
    QVERIFY(QTest::qWaitForWindowExposed(card.get()));
    VLabel *label = part(card.get(), "description");
    QCOMPARE(label->width(), 490);
    QCOMPARE(label->elideMode(), Qt::ElideRight);
    QVERIFY(label->isVisible());

    // The tool tip is set on hover enter; text that fits and holds no ellipsis leaves it empty.
    hover(card.get(), QEvent::HoverEnter);
    QCOMPARE(label->toolTip(), toolTip ? description : QString());

    // The check mark sits at the top of the trailing side.
    const QRect check = part(card.get(), "check")->geometry();
    QCOMPARE(check.top(), 10);
    // right() is inclusive, so the gap is width - 1 - right: with a width of 600 and right() at
    // 589, the gap is 10.
    QCOMPARE(card->width() - 1 - check.right(), 10);
}

void TestItemFrame::cardWithoutDescriptionOffersItsTitleAsToolTip_data()
{
    QTest::addColumn<int>("layoutId");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("toolTip");

    // With an empty description, the card offers its title as its own tool tip in both card and
    // row layouts; once there is a description, the card's tool tip stays empty.
    QTest::newRow("card, no description") << int(ItemFrame::BackupCardLayout) << "" << "System Backup";
    QTest::newRow("row, no description") << int(ItemFrame::RestoreRowLayout) << "" << "System Backup";
    // The description label offers the description when it is cut.
    QTest::newRow("card with a description") << int(ItemFrame::BackupCardLayout) << "Desc" << "";
}

void TestItemFrame::cardWithoutDescriptionOffersItsTitleAsToolTip()
{
    QFETCH(int, layoutId);
    QFETCH(QString, description);
    QFETCH(QString, toolTip);

    // A title longer than the card is cut, and can still be read.
    auto card = makeCard(layoutId, description);
    // 116 pixels is narrower than the title text at this font.
    card->setFixedSize(116, 116);
    card->show();
    QVERIFY(QTest::qWaitForWindowExposed(card.get()));
    QCOMPARE(card->toolTip(), toolTip);
}

void TestItemFrame::unknownLayoutIdWarnsAndBuildsNothing_data()
{
    QTest::addColumn<int>("layoutId");
    // "never set" skips setItemLayout, so the warning must show -1, the id the card holds by
    // default.
    QTest::newRow("never set") << -1;
    QTest::newRow("0") << 0;
    QTest::newRow("1003") << 1003;
}

void TestItemFrame::unknownLayoutIdWarnsAndBuildsNothing()
{
    QFETCH(int, layoutId);

    ItemFrame card(QStringLiteral("Title"), QStringLiteral("Desc"), IconPath);
    if (layoutId != -1)
        card.setItemLayout(layoutId);
    // Registered before initLayout runs; QTest fails the test if the expected warning is never
    // printed, and the warning then goes unreported.
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QStringLiteral("ItemFrame::initLayout, invalid layout, m_layout = %1")
                                        .arg(layoutId)));
    card.initLayout();

    // An invalid id must leave no layout and no child widget at all.
    QVERIFY(!card.layout());
    QVERIFY(card.findChildren<QWidget *>().isEmpty());
}

void TestItemFrame::releaseChecksAndEmitsClickedEveryTime()
{
    auto card = makeCard(ItemFrame::BackupCardLayout);
    card->show();
    QVERIFY(QTest::qWaitForWindowExposed(card.get()));
    QSignalSpy clicked(card.get(), &ItemFrame::clicked);
    QVERIFY(!card->isChecked());
    QVERIFY(!hasCheckPicture(card.get()));

    // The right button checks the card too, and a second click leaves it checked rather than
    // unchecking it.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        QTest::mouseClick(card.get(), button, {}, QPoint(30, 30));
        QVERIFY(card->isChecked());
        QVERIFY(hasCheckPicture(card.get()));
    }
    // clicked fires once per click and carries true both times, even though the second click
    // changes nothing.
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.at(0).at(0).toBool(), true);
    QCOMPARE(clicked.at(1).at(0).toBool(), true);
}

void TestItemFrame::disabledCardIgnoresReleases()
{
    auto card = makeCard(ItemFrame::BackupCardLayout);
    card->show();
    QVERIFY(QTest::qWaitForWindowExposed(card.get()));
    // Disabled only after the card is exposed, so the release reaches a shown card.
    card->setEnabled(false);
    QSignalSpy clicked(card.get(), &ItemFrame::clicked);

    // A bare release with no press before it is enough to check an enabled card; here it must
    // change nothing.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(30, 30), QPointF(30, 30),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(card.get(), &release);

    QCOMPARE(clicked.count(), 0);
    QVERIFY(!card->isChecked());
    QVERIFY(!hasCheckPicture(card.get()));
}

void TestItemFrame::uncheckingKeepsTheCheckMarksSpace()
{
    // BackupRowLayout, unlike the card layouts tested elsewhere.
    auto card = makeCard(ItemFrame::BackupRowLayout);
    card->show();
    QVERIFY(QTest::qWaitForWindowExposed(card.get()));
    card->setChecked(true);
    QVERIFY(hasCheckPicture(card.get()));
    const QRect place = part(card.get(), "check")->geometry();

    // Unchecking clears the pixmap but keeps the label shown at the same geometry, so the other
    // parts do not move.
    card->setChecked(false);
    QVERIFY(!card->isChecked());
    QVERIFY(!hasCheckPicture(card.get()));
    QVERIFY(part(card.get(), "check")->isVisible());
    QCOMPARE(part(card.get(), "check")->geometry(), place);

    // Selection is a separate state from checking; only isSelected is read back.
    card->setSelected(true);
    QVERIFY(card->isSelected());
}

void TestItemFrame::hoverTintsTheCardInTheThemesColours()
{
    auto card = makeCard(ItemFrame::BackupCardLayout);
    card->setFixedSize(218, 218);
    card->show();
    QVERIFY(QTest::qWaitForWindowExposed(card.get()));
    // A spot between the icon and the check mark, where only the card paints.
    const QPoint spot(20, 60);
    // The pointer may have entered the new window.
    hover(card.get(), QEvent::HoverLeave);

    // The palette is fetched again after each switch, since its colours change with the theme.
    for (auto theme : {VGuiApplicationHelper::LightType, VGuiApplicationHelper::DarkType}) {
        VGuiApplicationHelper::instance()->setThemeType(theme);
        const VPalette palette = VPaletteHelper::instance()->palette(card.get());
        QCOMPARE(card->backgroundColorType(), VPalette::ItemBackground);
        // The item colour is blended over the window colour before it is compared, and closeTo
        // allows for rounding in the painted pixel.
        QColor expected = palette.color(QPalette::Active, VPalette::ItemBackground);
        QVERIFY2(WidgetTest::closeTo(WidgetTest::pixelAt(card.get(), spot),
                                     VStyle::blendColor(palette.color(QPalette::Window), expected)),
                 qPrintable(QVariant(theme).toString()));

        // Hover enter switches the background role to StrongBackground, and hover leave below
        // brings back ItemBackground.
        hover(card.get(), QEvent::HoverEnter);
        QCOMPARE(card->backgroundColorType(), VPalette::StrongBackground);
        expected = palette.color(QPalette::Active, VPalette::StrongBackground);
        QVERIFY(WidgetTest::closeTo(WidgetTest::pixelAt(card.get(), spot),
                                    VStyle::blendColor(palette.color(QPalette::Window), expected)));

        hover(card.get(), QEvent::HoverLeave);
        QCOMPARE(card->backgroundColorType(), VPalette::ItemBackground);
    }
}

VEKTA_TEST_MAIN(TestItemFrame)
#include "tst_itemframe.moc"
