/*
 * Paints the row backgrounds of VBackgroundGroup. itemRects() collects the geometry of the visible
 * widgets in the layout tree. paintEvent() decides from the first two rows whether they stack
 * vertically, and partlyRoundedRect() draws each row with only its outer corners rounded. The item
 * spacing set on the group is passed straight to the layout.
 */
#include "vbackgroundgroup.h"

#include "vaccessiblefactory.h"
#include "vstyle.h"

#include <QLayout>
#include <QPainter>
#include <QPainterPath>

namespace Vekta {
namespace Widget {

namespace {

// A rectangle with only some corners rounded.
QPainterPath partlyRoundedRect(const QRectF &rect, qreal radius, bool first, bool last,
                               bool vertical)
{
    // In a column the first row rounds its top corners and the last its bottom; side by side, the
    // first rounds its left corners and the last its right; a lone item is both first and last and
    // gets all four.
    const bool topLeft = first;
    const bool topRight = vertical ? first : last;
    const bool bottomLeft = vertical ? last : first;
    const bool bottomRight = last;
    QPainterPath path;
    path.moveTo(rect.left() + (topLeft ? radius : 0), rect.top());
    path.lineTo(rect.right() - (topRight ? radius : 0), rect.top());
    if (topRight)
        path.quadTo(rect.topRight(), QPointF(rect.right(), rect.top() + radius));
    path.lineTo(rect.right(), rect.bottom() - (bottomRight ? radius : 0));
    if (bottomRight)
        path.quadTo(rect.bottomRight(), QPointF(rect.right() - radius, rect.bottom()));
    path.lineTo(rect.left() + (bottomLeft ? radius : 0), rect.bottom());
    if (bottomLeft)
        path.quadTo(rect.bottomLeft(), QPointF(rect.left(), rect.bottom() - radius));
    path.lineTo(rect.left(), rect.top() + (topLeft ? radius : 0));
    if (topLeft)
        path.quadTo(rect.topLeft(), QPointF(rect.left() + radius, rect.top()));
    path.closeSubpath();
    return path;
}

} // namespace

VBackgroundGroup::VBackgroundGroup(QLayout *layout, QWidget *parent)
    : QFrame(parent)
{
    VAccessibleFactory::install();
    setBackgroundRole(QPalette::Base);
    if (layout)
        setLayout(layout);
}

void VBackgroundGroup::setItemSpacing(int spacing)
{
    m_itemSpacing = spacing;
    // Without a layout only the value is stored; a layout set later does not get it from here.
    if (layout())
        layout()->setSpacing(spacing);
    update();
}

int VBackgroundGroup::itemSpacing() const
{
    return m_itemSpacing;
}

void VBackgroundGroup::setUseWidgetBackground(bool use)
{
    m_useWidgetBackground = use;
    update();
}

bool VBackgroundGroup::useWidgetBackground() const
{
    return m_useWidgetBackground;
}

QList<QRect> VBackgroundGroup::itemRects() const
{
    // The rows are the visible widgets of the layout, looking through
    // nested layouts (the group often wraps a layout inside another).
    QList<QRect> rects;
    // Breadth-first: nested layouts are visited after the current one's widgets, so rows of an
    // inner layout come after the outer layout's direct widgets and decide which row counts as
    // last.
    QList<const QLayout *> pending{layout()};
    while (!pending.isEmpty()) {
        const QLayout *current = pending.takeFirst();
        if (!current)
            continue;
        for (int i = 0; i < current->count(); ++i) {
            QLayoutItem *item = current->itemAt(i);
            if (QWidget *widget = item->widget()) {
                // isHidden() rather than isVisible(), so rows hidden explicitly are skipped but
                // rows of a group not yet shown still count.
                if (!widget->isHidden())
                    rects.append(widget->geometry());
            } else if (QLayout *inner = item->layout()) {
                pending.append(inner);
            }
        }
    }
    return rects;
}

void VBackgroundGroup::paintEvent(QPaintEvent *event)
{
    if (!m_useWidgetBackground) {
        const QList<QRect> rects = itemRects();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().brush(backgroundRole()));
        const qreal radius = VStyle::frameRadius(this);
        // Rows stacked top to bottom, or side by side.
        const bool vertical = rects.size() < 2 || rects.at(1).top() > rects.at(0).bottom();
        for (int i = 0; i < rects.size(); ++i) {
            painter.drawPath(partlyRoundedRect(QRectF(rects.at(i)), radius, i == 0,
                                               i == rects.size() - 1, vertical));
        }
    }
    // The frame is painted after the backgrounds, so any frame lines lie on top of them.
    QFrame::paintEvent(event);
}

} // namespace Widget
} // namespace Vekta
