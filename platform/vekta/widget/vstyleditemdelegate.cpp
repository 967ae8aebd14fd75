/*
 * Holds a background type, a fixed item size and an inset for a view's items. sizeHint returns the
 * fixed size when one is set. paint leaves items that carry index widgets alone; for the rounded
 * shape, it draws the hover or selection panel itself before QStyledItemDelegate paints the icon
 * and text.
 */
#include "vstyleditemdelegate.h"

#include "vguiapplicationhelper.h"
#include "vstyle.h"

#include <QAbstractItemView>
#include <QPainter>

namespace Vekta {
namespace Widget {

VStyledItemDelegate::VStyledItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void VStyledItemDelegate::setBackgroundType(BackgroundType type)
{
    // This setter sends no signal and triggers no repaint; the view must repaint, as VListView's
    // setters do.
    m_backgroundType = type;
}

VStyledItemDelegate::BackgroundType VStyledItemDelegate::backgroundType() const
{
    return m_backgroundType;
}

void VStyledItemDelegate::setItemSize(const QSize &size)
{
    m_itemSize = size;
    // One size covers every item, so no single index is given.
    Q_EMIT sizeHintChanged(QModelIndex());
}

QSize VStyledItemDelegate::itemSize() const
{
    return m_itemSize;
}

void VStyledItemDelegate::setItemSpacing(int spacing)
{
    m_itemSpacing = spacing;
}

int VStyledItemDelegate::itemSpacing() const
{
    return m_itemSpacing;
}

QSize VStyledItemDelegate::sizeHint(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    return m_itemSize.isValid() ? m_itemSize : QStyledItemDelegate::sizeHint(option, index);
}

void VStyledItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    if (view && view->indexWidget(index))
        return;

    const int shape = int(m_backgroundType) & 0xff;
    // Any other shape, NoBackground included, gets the standard delegate painting with the style's
    // own selection look.
    if (shape != RoundedBackground) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    const bool marked = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
    if (marked) {
        // Colours come from the application palette, not the widget's: StrongBackground for
        // selected items, ItemBackground for items that are only hovered.
        const auto palette = Gui::VGuiApplicationHelper::instance()->applicationPalette();
        // The panel is inset by the spacing on every side: a 100x40 item with spacing 4 gets a
        // 92x32 panel at 4,4.
        const QRect area = option.rect.adjusted(m_itemSpacing, m_itemSpacing, -m_itemSpacing,
                                                -m_itemSpacing);
        VStyle::drawRoundedPanel(painter, QRectF(area),
                                 palette.brush(option.state & QStyle::State_Selected
                                                   ? Gui::VPalette::StrongBackground
                                                   : Gui::VPalette::ItemBackground),
                                 QColor(), VStyle::frameRadius(option.widget));
    }
    // The item's own icon and text, without the style's selection panel.
    QStyleOptionViewItem plain(option);
    // Focus is cleared as well, so no focus frame is drawn over the panel.
    plain.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
    QStyledItemDelegate::paint(painter, plain, index);
}

} // namespace Widget
} // namespace Vekta
