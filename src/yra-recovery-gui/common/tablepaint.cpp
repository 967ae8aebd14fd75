/*
 * Gathers free functions shared by the table views: style metrics read through the style's
 * pixelMetric, a text tint that depends on the theme, a path for panels rounded on one edge, and
 * pointer tracking. trackPointer is called from a view's viewportEvent before the base class
 * handles the event. It updates the caller's hover and press indexes and repaints rows, and the
 * caller's paint code reads those indexes later.
 */
#include "tablepaint.h"

#include "vguiapplicationhelper.h"
#include "vstyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QWidget>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VStyle;

namespace TablePaint {

namespace {

int metric(const QWidget *widget, int metric, const QStyleOption *option)
{
    // Without a widget the application style answers; asking proxy() keeps any proxy style in the
    // chain.
    const QStyle *style = widget ? widget->style() : QApplication::style();
    return style->proxy()->pixelMetric(QStyle::PixelMetric(metric), option, widget);
}

} // namespace

int frameRadius(const QWidget *widget, const QStyleOption *option)
{
    return metric(widget, VStyle::PM_FrameRadius, option);
}

int contentsMargin(const QWidget *widget, const QStyleOption *option)
{
    return metric(widget, VStyle::PM_ContentsMargins, option);
}

const QStyle *toolkitStyle(const QWidget *widget)
{
    // The toolkit style is found as the application style even when the widget has another style;
    // only otherwise is widget dereferenced, so it must then be non-null.
    if (auto *style = qobject_cast<const VStyle *>(QApplication::style()))
        return style;
    return widget->style();
}

QColor hoverTextColor(const QColor &color)
{
    const bool dark = VGuiApplicationHelper::instance()->themeType() == VGuiApplicationHelper::DarkType;
    return VStyle::adjustColor(color, 0, 0, dark ? 20 : -50, 0, 0, 0, 0);
}

QPainterPath halfRoundedRect(const QRectF &rect, qreal radius, Qt::Edge edge)
{
    // A rounded rectangle twice as high, of which the half beyond the
    // square edge is cut away.
    const qreal h = rect.height();
    // For rect (0,0,100,20) at the top edge, doubled spans y 0 to 40 and cut spans y 20 to 40,
    // leaving the original rect with rounded top corners. The bottom edge mirrors this, with
    // doubled from y -20 to 20 and the cut from y -20 to 0.
    const QRectF doubled = edge == Qt::TopEdge ? rect.adjusted(0, 0, 0, h) : rect.adjusted(0, -h, 0, 0);
    const QRectF cut = edge == Qt::TopEdge ? rect.translated(0, h) : rect.translated(0, -h);
    QPainterPath rounded;
    rounded.addRoundedRect(doubled, radius, radius);
    QPainterPath square;
    square.addRect(cut);
    return rounded.subtracted(square);
}

QRect rowRect(const QAbstractItemView *view, const QModelIndex &index)
{
    QRect rect = view->visualRect(index);
    // Widening to the viewport's edges covers the row's whole tint, not just the index's cell; an
    // invalid index gives a rect with no height.
    rect.setLeft(0);
    rect.setRight(view->viewport()->width());
    return rect;
}

namespace {

template <typename Index>
void follow(QAbstractItemView *view, const QEvent *event, Index &hovered, Index &pressed)
{
    QWidget *viewport = view->viewport();
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        // Over empty space indexAt gives an invalid index, which clears the hover; the row now
        // under the pointer is repainted.
        hovered = view->indexAt(static_cast<const QHoverEvent *>(event)->position().toPoint());
        viewport->update(rowRect(view, hovered));
        break;
    case QEvent::HoverLeave:
        // The row is repainted before the index is cleared, because afterwards the row losing the
        // tint is no longer known.
        viewport->update(rowRect(view, hovered));
        hovered = QModelIndex();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        const QModelIndex under = view->indexAt(mouse->position().toPoint());
        QRegion dirty;
        // The dirty region holds the previously pressed row and the row now under the pointer,
        // adding the second only when it is a different row.
        if (pressed.isValid())
            dirty += rowRect(view, pressed);
        if (under.isValid() && (!pressed.isValid() || under.row() != pressed.row()))
            dirty += rowRect(view, under);
        viewport->update(dirty);
        // Only a left-button press or double-click holds a row. A release, any move, or another
        // button clears it, so moving with the button held drops the pressed tint at the first
        // move.
        const bool held = (event->type() == QEvent::MouseButtonPress
                           || event->type() == QEvent::MouseButtonDblClick)
            && mouse->button() == Qt::LeftButton;
        pressed = held ? under : QModelIndex();
        break;
    }
    default:
        break;
    }
}

} // namespace

void trackPointer(QAbstractItemView *view, const QEvent *event, QPersistentModelIndex &hovered,
                  QPersistentModelIndex &pressed)
{
    // Both overloads share one template, so persistent and plain indexes are tracked in the same
    // way.
    follow(view, event, hovered, pressed);
}

void trackPointer(QAbstractItemView *view, const QEvent *event, QModelIndex &hovered, QModelIndex &pressed)
{
    follow(view, event, hovered, pressed);
}

} // namespace TablePaint
