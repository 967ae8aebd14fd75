/*
 * Paints the header of the partition list. paintEvent first outlines the viewport in light grey,
 * using a shape that is rounded at the top edge with the table's frame radius, and then lets
 * QHeaderView paint the sections. Each section draws a one-pixel separator in the FrameBorder
 * colour 10 px left of its rect, then its title shifted slightly right and down. sizeHint fixes
 * the height at 36 px.
 */
#include "selectpartitionheaderview.h"

#include "tablepaint.h"
#include "vpalettehelper.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionHeader>

using Vekta::Gui::VPalette;
using Vekta::Widget::VPaletteHelper;

SelectPartitionHeaderView::SelectPartitionHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    // Without auto-fill, the viewport gets no background, so the corners outside the rounded
    // outline stay unpainted.
    viewport()->setAutoFillBackground(false);
}

QSize SelectPartitionHeaderView::sizeHint() const
{
    return QSize(width(), 36);
}

void SelectPartitionHeaderView::paintEvent(QPaintEvent *event)
{
    {
        // The scoped painter ends before the base paintEvent opens its own painter on the same
        // viewport, since a device takes one active painter at a time.
        QPainter painter(viewport());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(1);
        QStyleOptionHeader option;
        initStyleOption(&option);
        const QPainterPath box = TablePaint::halfRoundedRect(QRectF(viewport()->rect()),
                                                             TablePaint::frameRadius(this, &option), Qt::TopEdge);
        painter.fillPath(box, Qt::transparent);
        painter.setPen(Qt::lightGray);
        painter.drawPath(box);
    }
    QHeaderView::paintEvent(event);
}

void SelectPartitionHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(1);
    const VPalette pal = VPaletteHelper::instance()->palette(this);
    // The separator starts 6 px below the top and is 11 px shorter than bottom minus top. Example:
    // a rect from y 0 to 35 gives a 24 px line from y 6 to 29.
    painter->fillRect(QRect(rect.left() - 10, rect.top() + 6, 1, rect.bottom() - rect.top() - 11),
                      pal.color(QPalette::Active, VPalette::FrameBorder));

    // Without a model, the title is empty and the alignment is 0.
    const QString text = model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString()
                                 : QString();
    const int alignment = model()
        ? model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole).toInt()
        : 0;
    painter->setPen(pal.color(QPalette::Active, QPalette::Text));
    painter->drawText(QRect(QPoint(rect.left() - 4, rect.top() + 9), QPoint(rect.right() - 4, rect.bottom() + 8)),
                      alignment, text);
    painter->restore();
}
