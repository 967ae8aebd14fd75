/*
 * Paints the partition list from the JSON object that each index holds as its display value.
 * Header rows show "Disk:" or "VG:" and the name in column 0 only. Partition rows show a radio
 * icon, filled for m_selectedRow, then a partition icon with the name, and capacity and free space
 * in columns 2 and 3. Icons are centred vertically in m_rowHeight, and sizeHint takes widths from
 * m_columnWidths.
 */
#include "selectpartitionitemdelegate.h"

#include "selectpartitionitem.h"
#include "utils.h"

#include <QApplication>
#include <QPainter>

namespace {

void drawElided(QPainter *painter, const QStyleOptionViewItem &option, const QPoint &at, const QString &text,
                int width)
{
    // The text is elided on the right to the given pixel width in the widget's font, with its
    // baseline at the point given.
    const QFont font = option.widget ? option.widget->font() : QApplication::font();
    painter->drawText(at, QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
}

// The theme's text colour at @p alpha: black text would vanish on the dark
// theme's rows.
QColor textColor(const QStyleOptionViewItem &option, int alpha)
{
    QColor color = option.palette.color(QPalette::Active, QPalette::Text);
    color.setAlpha(alpha);
    return color;
}

} // namespace

SelectPartitionItemDelegate::SelectPartitionItemDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

QPixmap SelectPartitionItemDelegate::drawIcon(QPainter *painter, const QRect &rect, const QString &path,
                                              const QSize &size) const
{
    const QPixmap pixmap = Utils::hidpiPixmap(path, size);
    // Example: m_rowHeight 48 at pixel ratio 2 with a pixmap 56 px tall gives (96 - 56) / 2 = 20
    // px below the rect's top.
    const int y = rect.top() + int((m_rowHeight * pixmap.devicePixelRatio() - pixmap.height()) / 2);
    painter->drawPixmap(rect.left(), y, pixmap);
    return pixmap;
}

void SelectPartitionItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    painter->save();
    const QRect r = option.rect;
    const SelectPartitionItem item = SelectPartitionItem::fromJson(index.data().toJsonObject());
    // A row whose itemType is neither "root" nor "item" draws nothing.
    if (item.itemType == QLatin1String("root")) {
        if (index.column() == 0) {
            const QString label = item.deviceType == QLatin1String("lvm") ? tr("VG:") : tr("Disk:");
            drawElided(painter, option, QPoint(r.left() - 10, r.top() + 24),
                       label + QLatin1Char(' ') + item.name, 500);
        }
    } else if (item.itemType == QLatin1String("item")) {
        switch (index.column()) {
        case 0:
            if (index.row() == m_selectedRow)
                drawIcon(painter, r, QStringLiteral(":/resources/icons/radio_button_fill.svg"), QSize(18, 19));
            else
                drawIcon(painter, r, QStringLiteral(":/resources/icons/radio_button_off.svg"), QSize(18, 18));
            break;
        case 1: {
            const QPixmap icon = drawIcon(painter, r, QStringLiteral(":/resources/icons/partition.svg"), QSize(28, 28));
            painter->setPen(textColor(option, 255));
            // The name starts after the icon's logical width plus 10 px, so it does not move with
            // the screen's pixel ratio.
            const int iconWidth = int(icon.width() / icon.devicePixelRatio());
            drawElided(painter, option, QPoint(r.left() + iconWidth + 10, r.top() + 23), item.name, 200);
            break;
        }
        case 2:
        case 3:
            // Sizes are drawn at alpha 155, dimmer than the name at 255.
            painter->setPen(textColor(option, 155));
            drawElided(painter, option, QPoint(r.left(), r.top() + 23),
                       Utils::formatBytes(index.column() == 2 ? item.size : item.free), 110);
            break;
        default:
            break;
        }
    }
    painter->restore();
}

QSize SelectPartitionItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Columns beyond m_columnWidths fall back to the option's rect size.
    if (index.column() < m_columnWidths.size())
        return QSize(m_columnWidths.at(index.column()), m_rowHeight);
    return option.rect.size();
}
