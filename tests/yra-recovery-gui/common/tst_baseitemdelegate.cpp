// The table's cells: row height, text colours by state and colour type,
// check box and icon places, and the tool tip of a text that is cut.

#include "baseitemdelegate.h"
#include "basetableview.h"
#include "vektatestmain.h"
#include "widgettesthelpers.h"

#include "vguiapplicationhelper.h"
#include "vstyle.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QToolTip>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Gui::VPalette;
using Vekta::Widget::VStyle;

namespace {

// Tests BaseItemDelegate by painting single cells into images and sampling pixels at known places,
// and by sending tool-tip help events to a BaseTableView. Each test function gets a new model and
// delegate in init(). cleanup() deletes them and sets the theme back to light, so the dark-theme
// rows leave nothing behind. Expected text colours are taken from the application palette at the
// time of the check, after the test has chosen its theme, so the comparisons hold in either theme.
const QSize CellSize(240, 36);
// Full blocks, so that the middle of the text is painted in the pen colour.
const QString Blocks = QString(6, QChar(0x2588));

// The option covers a CellSize rectangle at the origin and uses the application palette and font,
// as a view would give the delegate.
QStyleOptionViewItem cellOption(QStyleOptionViewItem::ViewItemPosition position,
                                QStyle::State state = QStyle::State_Enabled)
{
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), CellSize);
    option.state = state;
    option.viewItemPosition = position;
    option.palette = QApplication::palette();
    option.font = QApplication::font();
    option.fontMetrics = QFontMetrics(option.font);
    return option;
}

QImage paintCell(QAbstractItemDelegate &delegate, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // A transparent background makes any pixel the delegate paints differ from an unpainted one,
    // which differingColumns relies on.
    QImage image(CellSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    delegate.paint(&painter, option, index);
    return image;
}

// The x range of the pixels in which @p a and @p b differ; (-1, -1) if none.
QPair<int, int> differingColumns(const QImage &a, const QImage &b)
{
    int first = -1;
    int last = -1;
    // Assumes that both images have the same size, which holds for images from paintCell.
    for (int x = 0; x < a.width(); ++x) {
        for (int y = 0; y < a.height(); ++y) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (first == -1)
                    first = x;
                last = x;
                // One differing pixel is enough to mark the column, so the scan moves on to the
                // next x.
                break;
            }
        }
    }
    return {first, last};
}

// Names the colours the delegate is expected to paint; expectedColor turns each into a colour.
enum class Expected { Text, TipText, Lively, LivelyLighter, TextHovered, TipTextHovered, DisabledText };

QColor expectedColor(Expected expected)
{
    const VPalette pal = VGuiApplicationHelper::instance()->applicationPalette();
    const bool dark = VGuiApplicationHelper::instance()->themeType() == VGuiApplicationHelper::DarkType;
    // Hovering shifts the third adjustment argument by +20 in the dark theme and -50 in the light
    // one.
    auto hovered = [dark](const QColor &c) { return VStyle::adjustColor(c, 0, 0, dark ? 20 : -50, 0, 0, 0, 0); };
    switch (expected) {
    case Expected::Text:
        return pal.color(QPalette::Active, QPalette::Text);
    case Expected::TipText:
        return pal.color(QPalette::Active, VPalette::TipText);
    case Expected::Lively:
        return pal.color(QPalette::Active, VPalette::LivelyText);
    case Expected::LivelyLighter:
        // Selected and hovered text gets +20 in both themes, unlike hovered text alone.
        return VStyle::adjustColor(pal.color(QPalette::Active, VPalette::LivelyText), 0, 0, 20, 0, 0, 0, 0);
    case Expected::TextHovered:
        return hovered(pal.color(QPalette::Active, QPalette::Text));
    case Expected::TipTextHovered:
        return hovered(pal.color(QPalette::Active, VPalette::TipText));
    case Expected::DisabledText:
        return pal.color(QPalette::Disabled, QPalette::Text);
    }
    // Reached only for a value outside the enum; the invalid colour would then fail the
    // comparison.
    return QColor();
}

} // namespace

// Both types are used in QTest::addColumn and QFETCH, which need them registered as metatypes.
Q_DECLARE_METATYPE(Expected)
Q_DECLARE_METATYPE(QStyle::State)

class TestBaseItemDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void rowsAreAtLeast36PixelsHigh();
    void textColourFollowsStateAndColourType_data();
    void textColourFollowsStateAndColourType();
    void checkBoxSitsAtTheRightOfACheckableCell();
    void iconIsPaintedInTheFirstColumnOnly();
    void cellsWithoutPositionArePaintedPlain();
    void cutTextShowsWholeAndEscapedInAToolTip_data();
    void cutTextShowsWholeAndEscapedInAToolTip();
    void firstColumnAllowsAWiderTextBeforeTheToolTip();

private:
    QStandardItemModel *m_model = nullptr;
    BaseItemDelegate *m_delegate = nullptr;
};

void TestBaseItemDelegate::init()
{
    m_model = new QStandardItemModel(this);
    m_delegate = new BaseItemDelegate(this);
}

void TestBaseItemDelegate::cleanup()
{
    delete m_model;
    delete m_delegate;
    // Resetting the theme keeps a dark row from affecting the tests that follow.
    VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::LightType);
}

void TestBaseItemDelegate::rowsAreAtLeast36PixelsHigh()
{
    m_model->appendRow({new QStandardItem(QString()), new QStandardItem(QStringLiteral("short"))});
    QStyleOptionViewItem option = cellOption(QStyleOptionViewItem::Middle);
    QCOMPARE(m_delegate->sizeHint(option, m_model->index(0, 0)).height(), 36);
    QCOMPARE(m_delegate->sizeHint(option, m_model->index(0, 1)).height(), 36);
    // Only the height is raised; the width stays what QItemDelegate computes.
    QCOMPARE(m_delegate->sizeHint(option, m_model->index(0, 1)).width(),
             QItemDelegate().sizeHint(option, m_model->index(0, 1)).width());

    option.font.setPixelSize(60);
    // 36 is a minimum: with a 60-pixel font the height follows the text.
    QVERIFY(m_delegate->sizeHint(option, m_model->index(0, 1)).height() > 36);
}

void TestBaseItemDelegate::textColourFollowsStateAndColourType_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QVariant>("colorType");
    QTest::addColumn<QStyle::State>("state");
    QTest::addColumn<Expected>("expected");

    const QStyle::State on = QStyle::State_Enabled;
    for (bool dark : {false, true}) {
        const char *theme = dark ? "dark: " : "light: ";
        QTest::addRow("%s%s", theme, "plain") << dark << QVariant() << on << Expected::Text;
        // Without State_MouseOver or State_Selected, a colour type stored in TextColorTypeRole
        // replaces the plain text colour.
        QTest::addRow("%s%s", theme, "colour type") << dark << QVariant(int(VPalette::TipText)) << on
                                             << Expected::TipText;
        QTest::addRow("%s%s", theme, "hovered") << dark << QVariant() << (on | QStyle::State_MouseOver)
                                         << Expected::TextHovered;
        QTest::addRow("%s%s", theme, "hovered colour type") << dark << QVariant(int(VPalette::TipText))
                                                     << (on | QStyle::State_MouseOver) << Expected::TipTextHovered;
        // Selection overrides the colour type: TipText is stored, yet Lively is expected.
        QTest::addRow("%s%s", theme, "selected") << dark << QVariant(int(VPalette::TipText))
                                          << (on | QStyle::State_Selected) << Expected::Lively;
        QTest::addRow("%s%s", theme, "selected, hovered")
            << dark << QVariant() << (on | QStyle::State_Selected | QStyle::State_MouseOver)
            << Expected::LivelyLighter;
        // This state lacks State_Enabled, so the disabled text colour is expected even though the
        // cell is selected and hovered.
        QTest::addRow("%s%s", theme, "disabled") << dark << QVariant()
                                          << QStyle::State(QStyle::State_Selected | QStyle::State_MouseOver)
                                          << Expected::DisabledText;
    }
}

void TestBaseItemDelegate::textColourFollowsStateAndColourType()
{
    QFETCH(bool, dark);
    QFETCH(QVariant, colorType);
    QFETCH(QStyle::State, state);
    QFETCH(Expected, expected);

    VGuiApplicationHelper::instance()->setThemeType(dark ? VGuiApplicationHelper::DarkType
                                                         : VGuiApplicationHelper::LightType);
    // The full blocks make the sampled pixel solid text colour rather than an antialiased glyph
    // edge.
    auto *item = new QStandardItem(Blocks);
    item->setData(colorType, BaseItemDelegate::TextColorTypeRole);
    m_model->appendRow(item);

    const QImage image = paintCell(*m_delegate, cellOption(QStyleOptionViewItem::Middle, state),
                                   m_model->index(0, 0));
    // The text starts one contents margin (10) in.
    const QColor painted = image.pixelColor(20, CellSize.height() / 2);
    const QColor wanted = expectedColor(expected);
    // A tolerance of 3 per channel allows for rounding in blending and colour adjustment.
    QVERIFY2(WidgetTest::closeTo(painted, wanted, 3),
             qPrintable(QStringLiteral("%1 instead of %2").arg(painted.name(), wanted.name())));
}

void TestBaseItemDelegate::checkBoxSitsAtTheRightOfACheckableCell()
{
    auto *plain = new QStandardItem(QStringLiteral("a"));
    auto *checked = new QStandardItem(QStringLiteral("a"));
    checked->setData(Qt::Checked, Qt::CheckStateRole);
    auto *mixed = new QStandardItem(QStringLiteral("a"));
    mixed->setData(Qt::PartiallyChecked, Qt::CheckStateRole);
    m_model->appendRow({plain, checked, mixed});
    const QStyleOptionViewItem option = cellOption(QStyleOptionViewItem::Middle);

    const QImage without = paintCell(*m_delegate, option, m_model->index(0, 0));
    // The two cells differ only by the check state, so the differing columns are the check box
    // alone.
    const QImage with = paintCell(*m_delegate, option, m_model->index(0, 1));
    const QPair<int, int> box = differingColumns(without, with);
    // The box must start within the rightmost 40 pixels of the 240-wide cell, that is, after x
    // 200.
    QVERIFY(box.first > CellSize.width() - 40);
    // Moved so that its right edge lies at R - its width + 8.
    const int width = QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth);
    // With an indicator width of 16, for example: 240 - 1 - 16 + 8 = 231, so the last box column
    // may be 230 or 231.
    const int right = CellSize.width() - 1 - width + 8;
    QVERIFY2(box.second <= right && box.second >= right - 1, qPrintable(QString::number(box.second)));
    // A partially checked box must be painted differently from a checked one.
    QVERIFY(paintCell(*m_delegate, option, m_model->index(0, 2)) != with);
}

void TestBaseItemDelegate::iconIsPaintedInTheFirstColumnOnly()
{
    QPixmap red(32, 32);
    red.fill(Qt::red);
    auto *item = new QStandardItem(QIcon(red), QString());
    m_model->appendRow(item);
    const int iconSize = QApplication::style()->pixelMetric(QStyle::PM_ListViewIconSize);

    // With the Beginning position the icon is painted; the four samples pin its left edge at x 20
    // and its right edge at 20 + iconSize - 1.
    const QImage first = paintCell(*m_delegate, cellOption(QStyleOptionViewItem::Beginning), m_model->index(0, 0));
    // Two contents margins in, vertically centred.
    QCOMPARE(first.pixelColor(20, 18), QColor(Qt::red));
    QCOMPARE(first.pixelColor(20 + iconSize - 1, 18), QColor(Qt::red));
    QVERIFY(first.pixelColor(19, 18) != QColor(Qt::red));
    QVERIFY(first.pixelColor(20 + iconSize, 18) != QColor(Qt::red));

    const QImage middle = paintCell(*m_delegate, cellOption(QStyleOptionViewItem::Middle), m_model->index(0, 0));
    // The same item painted as a Middle cell shows no icon.
    QVERIFY(middle.pixelColor(20, 18) != QColor(Qt::red));
}

void TestBaseItemDelegate::cellsWithoutPositionArePaintedPlain()
{
    auto *item = new QStandardItem(QStringLiteral("A text in a cell"));
    item->setData(Qt::Checked, Qt::CheckStateRole);
    m_model->appendRow(item);
    const QModelIndex index = m_model->index(0, 0);
    QItemDelegate plain;

    const QStyleOptionViewItem invalid = cellOption(QStyleOptionViewItem::Invalid);
    // An Invalid position makes the delegate paint exactly what a plain QItemDelegate paints,
    // check box included.
    QCOMPARE(paintCell(*m_delegate, invalid, index), paintCell(plain, invalid, index));
    const QStyleOptionViewItem middle = cellOption(QStyleOptionViewItem::Middle);
    QVERIFY(paintCell(*m_delegate, middle, index) != paintCell(plain, middle, index));
}

void TestBaseItemDelegate::cutTextShowsWholeAndEscapedInAToolTip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");

    QTest::newRow("fits") << QStringLiteral("short") << QString();
    // The text repeated four times holds <, & and ", so the expected tip checks both that it is
    // wrapped in a div and that it is HTML-escaped.
    const QString longText = QStringLiteral("/home/user/Documents/<projects> & \"plans\" ").repeated(4);
    QTest::newRow("cut") << longText << QStringLiteral("<div>%1</div>").arg(longText.toHtmlEscaped());
}

void TestBaseItemDelegate::cutTextShowsWholeAndEscapedInAToolTip()
{
    QFETCH(QString, text);
    QFETCH(QString, toolTip);

    BaseTableView view;
    m_model->appendRow({new QStandardItem(QStringLiteral("first")), new QStandardItem(text)});
    view.setModel(m_model);
    view.setItemDelegate(m_delegate);
    // Column 1 starts at x 100 of a 400-wide view; "short" fits in it and the long text does not.
    view.header()->resizeSection(0, 100);
    view.resize(400, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // A stale tip is shown first, so the "fits" row checks that the delegate hides it rather than
    // that no tip ever appeared.
    QToolTip::showText(view.mapToGlobal(QPoint(5, 5)), QStringLiteral("stale"), &view);

    const QModelIndex index = m_model->index(0, 1);
    const QPoint pos = view.visualRect(index).center();
    QHelpEvent event(QEvent::ToolTip, pos, view.viewport()->mapToGlobal(pos));
    QStyleOptionViewItem option;
    option.initFrom(&view);
    const bool shown = m_delegate->helpEvent(&event, &view, option, index);

    QCOMPARE(shown, !toolTip.isEmpty());
    if (shown) {
        QCOMPARE(QToolTip::text(), toolTip);
    } else {
        // QTRY_VERIFY waits, because hiding a tip need not be immediate.
        QTRY_VERIFY(!QToolTip::isVisible());
    }
    // The delegate is detached before the view is destroyed, because cleanup deletes it
    // separately.
    view.setItemDelegate(nullptr);
    QToolTip::hideText();
}

void TestBaseItemDelegate::firstColumnAllowsAWiderTextBeforeTheToolTip()
{
    const QString text = QStringLiteral("abcdefghijklmnop");
    BaseTableView view;
    m_model->appendRow({new QStandardItem(text), new QStandardItem(text), new QStandardItem()});
    view.setModel(m_model);
    view.setItemDelegate(m_delegate);
    // Fits with the slack of 14 from the cell's left edge, not from one
    // contents margin (10) further in.
    const int textWidth = QFontMetrics(view.font()).size(Qt::TextSingleLine, text).width();
    // Both sections are text width W + 20. By the slack above, column 0 needs W + 14 and fits,
    // while column 1 needs W + 14 + 10 = W + 24 and does not.
    view.header()->resizeSection(0, textWidth + 20);
    view.header()->resizeSection(1, textWidth + 20);
    view.resize(600, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QStyleOptionViewItem option;
    option.initFrom(&view);
    for (int column : {0, 1}) {
        const QModelIndex index = m_model->index(0, column);
        const QPoint pos = view.visualRect(index).center();
        QHelpEvent event(QEvent::ToolTip, pos, view.viewport()->mapToGlobal(pos));
        // Only column 1 is expected to show a tip.
        QCOMPARE(m_delegate->helpEvent(&event, &view, option, index), column == 1);
    }
    view.setItemDelegate(nullptr);
    QToolTip::hideText();
}

VEKTA_TEST_MAIN(TestBaseItemDelegate)
#include "tst_baseitemdelegate.moc"
