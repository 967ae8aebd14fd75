/*
 * Paints the program's table cells. paint() fills a copy of the option from the model through
 * initStyleOption() and narrows the cell at the row's ends. It then draws any check box and any
 * first-column icon, and colours the text through textColor(). sizeHint() keeps each row at least
 * 36 pixels high. helpEvent() shows a cell's full text as a tool tip only when that text does not
 * fit the cell.
 */
#include "baseitemdelegate.h"

#include "tablepaint.h"
#include "vguiapplicationhelper.h"
#include "vstyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Gui::VPalette;
using Vekta::Widget::VStyle;

namespace {

const int MinimumRowHeight = 36;
} // namespace

BaseItemDelegate::BaseItemDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

void BaseItemDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    option->showDecorationSelected = true;
    bool isNumber = false;
    // A missing or non-numeric alignment falls back to left and vertically centred.
    const uint alignment = index.data(Qt::TextAlignmentRole).toUInt(&isNumber);
    option->displayAlignment = isNumber ? Qt::Alignment::fromInt(int(alignment))
                                        : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
    option->textElideMode = Qt::ElideRight;
    option->features = QStyleOptionViewItem::HasDisplay;
    const QVariant display = index.data(Qt::DisplayRole);
    if (display.isValid())
        option->text = display.toString();
    const QVariant decoration = index.data(Qt::DecorationRole);
    if (decoration.isValid()) {
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->icon = qvariant_cast<QIcon>(decoration);
    }
    // The decoration position is set, but paint() places the icon itself.
    option->decorationPosition = QStyleOptionViewItem::Right;
}

QColor BaseItemDelegate::textColor(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool enabled = option.state.testFlag(QStyle::State_Enabled);
    const QPalette::ColorGroup cg = enabled ? QPalette::Active : QPalette::Disabled;
    const VPalette palette = VGuiApplicationHelper::instance()->applicationPalette();
    // TextColorTypeRole holds an integer VPalette colour type; without it the plain text colour is
    // used.
    const QVariant colorType = index.data(TextColorTypeRole);
    QColor color = colorType.isValid() ? palette.color(cg, VPalette::ColorType(colorType.toInt()))
                                       : palette.color(cg, QPalette::Text);
    if (!enabled)
        return color;

    // A selected cell uses LivelyText, and pressed and hovered variants are derived from it; an
    // unselected cell changes colour only on hover.
    if (option.state.testFlag(QStyle::State_Selected)) {
        color = palette.color(cg, VPalette::LivelyText);
        if (option.state.testFlag(QStyle::State_Sunken)) {
            QColor highlight = option.palette.color(QPalette::Highlight);
            highlight.setAlphaF(0.1f);
            color = VStyle::blendColor(VStyle::adjustColor(color, 0, 0, 0, 0, 0, 0, -40), highlight);
        } else if (option.state.testFlag(QStyle::State_MouseOver)) {
            color = VStyle::adjustColor(color, 0, 0, 20, 0, 0, 0, 0);
        }
    } else if (option.state.testFlag(QStyle::State_MouseOver)) {
        color = TablePaint::hoverTextColor(color);
    }
    return color;
}

void BaseItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    // An invalid index is handed to the base delegate unchanged.
    if (!index.isValid()) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // With m_emptyCellsBlank set, an empty cell paints nothing, not even its check box or icon.
    if (m_emptyCellsBlank && opt.text.isEmpty())
        return;
    const QWidget *widget = option.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    const int margin = TablePaint::contentsMargin(widget, &option);
    const int iconSize = style->pixelMetric(QStyle::PM_ListViewIconSize, &option, widget);

    int left = opt.rect.left();
    int right = opt.rect.right();
    // The row's outer ends lose a margin: a Beginning cell trims its left, an End cell its right,
    // and an OnlyOne cell both.
    switch (opt.viewItemPosition) {
    case QStyleOptionViewItem::Beginning:
        left += margin;
        break;
    case QStyleOptionViewItem::End:
        right -= margin;
        break;
    case QStyleOptionViewItem::OnlyOne:
        left += margin;
        right -= margin;
        break;
    case QStyleOptionViewItem::Middle:
        break;
    default:
        // A view that gives no positions gets the plain cells.
        QItemDelegate::paint(painter, option, index);
        return;
    }

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(1);

    const QVariant checkState = index.data(Qt::CheckStateRole);
    if (checkState.isValid()) {
        QRect box = doCheck(opt, opt.rect, checkState);
        // The box's right edge is put 8 pixels past rect.right minus its width; a cell ending at
        // 500 with a 20-wide box puts that edge at 488.
        box.moveRight(opt.rect.right() - box.width() + 8);
        drawCheck(painter, opt, box, Qt::CheckState(checkState.toInt()));
    }

    // The text always starts one margin in from the cell, but ends a margin inside the trimmed
    // right. An End cell spanning 0 to 199 with a margin of 10 ends its text at 179.
    const QRect textRect(QPoint(opt.rect.left() + margin, opt.rect.top()),
                         QPoint(right - margin, opt.rect.bottom()));
    const QString text = QFontMetrics(opt.font).elidedText(opt.text, opt.textElideMode, textRect.width(), 0);

    const bool firstColumn = opt.viewItemPosition == QStyleOptionViewItem::Beginning
        || opt.viewItemPosition == QStyleOptionViewItem::OnlyOne;
    if (firstColumn && opt.features.testFlag(QStyleOptionViewItem::HasDecoration)) {
        // The icon is centred vertically: in a 36-high cell a 16-pixel icon gets an inset of 10.
        // It starts a margin past the trimmed left, which is two margins in on a Beginning cell.
        const int inset = (opt.rect.height() - iconSize) / 2;
        const QRect iconRect(left + margin, opt.rect.top() + inset, iconSize, opt.rect.height() - 2 * inset);
        opt.icon.paint(painter, iconRect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }

    painter->setPen(textColor(opt, index));
    painter->drawText(textRect, int(opt.displayAlignment), text);
    painter->restore();
}

QSize BaseItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QItemDelegate::sizeHint(option, index);
    // Rows never come out lower than 36, however small the base hint.
    size.setHeight(qMax(size.height(), MinimumRowHeight));
    return size;
}

bool BaseItemDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                 const QModelIndex &index)
{
    if (!event || !view)
        return false;
    if (event->type() != QEvent::ToolTip)
        return defaultHelpEvent(event, view, option, index);

    // Hides any earlier tip first, so one cell's tip does not stay over another.
    QToolTip::hideText();
    const QRect rect = view->visualRect(index);
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const int margin = TablePaint::contentsMargin(view, &option);
    // Only column 0 measures from the cell's own left edge; every other column loses a margin.
    const int left = rect.left() + (index.column() != 0 ? margin : 0);
    // The text's width plus m_toolTipSlack is compared with the room left. In a column-1 cell
    // spanning 0 to 199 with a margin of 10, the room is 190, so a 185-wide text shows a tip only
    // when the slack exceeds 5.
    const bool tooWide = QFontMetrics(opt.font).size(Qt::TextSingleLine, opt.text).width() + m_toolTipSlack
        > rect.right() - left + 1;
    const QVariant display = index.data(Qt::DisplayRole);
    if (tooWide && display.canConvert<QString>()) {
        // The text is escaped and wrapped in a div, so it is shown as written rather than read as
        // markup.
        QToolTip::showText(event->globalPos(),
                           QStringLiteral("<div>%1</div>").arg(display.toString().toHtmlEscaped()), view);
        return true;
    }
    return defaultHelpEvent(event, view, option, index);
}

bool BaseItemDelegate::defaultHelpEvent(QHelpEvent *event, QAbstractItemView *view,
                                        const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Returns false in every case; when the base delegate shows nothing, any visible tip is
    // hidden.
    if (!QAbstractItemDelegate::helpEvent(event, view, option, index))
        QToolTip::hideText();
    return false;
}
