/*
 * Draws the cells of a file-selection tree, and no cell can be edited. paint first narrows each
 * cell by the table's contents margin according to where the cell sits in the row. In column 0 it
 * then draws a check box whose state comes from Qt::CheckStateRole, or drawn checked for every row
 * while m_allItemsChecked is set. Next comes an icon in the first cell when the item has one, and
 * finally the elided display text in the colour from penColor. Rows at LevelRole 1 or 2 get
 * smaller offsets for box, icon and text.
 */
#include "selectfileitemdelegate.h"

#include "tablepaint.h"
#include "vguiapplicationhelper.h"
#include "vstyle.h"

#include <QApplication>
#include <QPainter>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Gui::VPalette;
using Vekta::Widget::VStyle;

SelectFileItemDelegate::SelectFileItemDelegate(QObject *parent)
    : BaseItemDelegate(parent)
{
    // A name gets its tool tip as soon as it is wider than its cell.
    m_toolTipSlack = 0;
}

void SelectFileItemDelegate::setAllItemsChecked(bool checked)
{
    // The flag is read only while painting, so the view must be repainted before the change shows;
    // SelectFileTreeView does that after calling here.
    m_allItemsChecked = checked;
}

QWidget *SelectFileItemDelegate::createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const
{
    // With no editor returned, no cell opens for editing, whatever flags the model gives it.
    return nullptr;
}

// A VPalette colour type stored in TextColorTypeRole wins over the palette's plain Text colour.
// The colour is taken from the Disabled group when the item is not enabled.
QColor SelectFileItemDelegate::penColor(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool enabled = option.state.testFlag(QStyle::State_Enabled);
    const QPalette::ColorGroup cg = enabled ? QPalette::Active : QPalette::Disabled;
    const VPalette palette = VGuiApplicationHelper::instance()->applicationPalette();
    const QVariant colorType = index.data(TextColorTypeRole);
    QColor color = colorType.isValid() ? palette.color(cg, VPalette::ColorType(colorType.toInt()))
                                       : palette.color(cg, QPalette::Text);
    // Only enabled, hovered items change colour: adjustColor gets 20 on the dark theme and -50 on
    // the others, so the hovered text differs from its neighbours on either background.
    if (enabled && option.state.testFlag(QStyle::State_MouseOver)) {
        const bool dark = VGuiApplicationHelper::instance()->themeType() == VGuiApplicationHelper::DarkType;
        color = VStyle::adjustColor(color, 0, 0, dark ? 20 : -50, 0, 0, 0, 0);
    }
    return color;
}

void SelectFileItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    // An invalid index has no data to read, so the base class draws it unchanged.
    if (!index.isValid()) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(1);
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QWidget *widget = option.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    // r is opt.rect with the margin taken only at the row's outer ends. The first cell loses it on
    // the left, the last on the right and a lone cell on both sides, while middle cells keep their
    // full width.
    const int margin = TablePaint::contentsMargin(widget, &option);
    const int iconSize = style->pixelMetric(QStyle::PM_ListViewIconSize, &option, widget);

    QRect r = opt.rect;
    switch (opt.viewItemPosition) {
    case QStyleOptionViewItem::Beginning:
        r.setLeft(r.left() + margin);
        break;
    case QStyleOptionViewItem::Middle:
        break;
    case QStyleOptionViewItem::End:
        r.setRight(r.right() - margin);
        break;
    case QStyleOptionViewItem::OnlyOne:
        r.adjust(margin, 0, -margin, 0);
        break;
    default:
        // A view that gives no positions gets the plain cells.
        painter->restore();
        QItemDelegate::paint(painter, option, index);
        return;
    }

    // Items one or two levels down sit further left: the tree's own
    // indentation already moves them.
    bool nested = false;
    const QVariant checkState = index.data(Qt::CheckStateRole);
    // The box is placed from opt.rect, not r, so the margin does not move it. doCheck gives its
    // position, its size is forced to 20 by 20, and it is moved to the cell's left edge, plus 7 px
    // for top-level rows.
    if (checkState.isValid() && index.column() == 0) {
        const int level = index.data(LevelRole).toInt();
        nested = level == 1 || level == 2;
        QRect box = doCheck(opt, opt.rect, checkState);
        box.setSize(QSize(20, 20));
        box.moveLeft(opt.rect.left() + (nested ? 0 : 7));
        // m_allItemsChecked overrides the model's state only in the drawing; the model's value is
        // left as it is.
        drawCheck(painter, opt, box, m_allItemsChecked ? Qt::Checked : Qt::CheckState(checkState.toInt()));
    }

    // Text placement depends on the cell. A first cell with an icon starts its text 50 px past r's
    // left edge. A first cell without one starts 20 px in and reaches 30 px past r.right() -
    // margin. Other cells start 2 px left of r.
    QRect textRect;
    const bool first = opt.viewItemPosition == QStyleOptionViewItem::Beginning
        || opt.viewItemPosition == QStyleOptionViewItem::OnlyOne;
    if (first && opt.features.testFlag(QStyleOptionViewItem::HasDecoration)) {
        textRect = QRect(QPoint(r.left() + 50, r.top()), QPoint(r.right() - margin, r.bottom()));
        // Icon x is r.left() + margin + 15, or + 5 when nested, and d centres it vertically.
        // Example: a 36 px row (top + 35 is the bottom) with a 24 px icon gives d = 6, so the icon
        // spans top + 6 to top + 29, exactly 24 px.
        const int x = r.left() + margin + (nested ? 5 : 15);
        const int d = (r.height() - iconSize) / 2;
        opt.icon.paint(painter, QRect(QPoint(x, r.top() + d), QPoint(x + iconSize - 1, r.bottom() - d)),
                       Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    } else if (first) {
        textRect = QRect(QPoint(r.left() + 20, r.top()), QPoint(r.right() - margin + 30, r.bottom()));
    } else {
        textRect = QRect(QPoint(r.left() - 2, r.top()), QPoint(r.right() - margin, r.bottom()));
    }
    // The text is shortened with the item's own elide mode to fit the width of textRect.
    const QString text = QFontMetrics(opt.font).elidedText(opt.text, opt.textElideMode, textRect.width());

    painter->setPen(penColor(opt, index));
    // Final horizontal nudge: top-level rows move right by 9 px, nested rows left by 3 px.
    // Example: a first cell with an icon at r.left() = 10 starts its text at 60 + 9 = 69.
    textRect.setLeft(textRect.left() + (nested ? -3 : 9));
    painter->drawText(textRect, int(opt.displayAlignment), text);
    painter->restore();
}
