#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPersistentModelIndex>
#include <QStyle>

class QAbstractItemView;
class QEvent;
class QWidget;

/**
 * What the table, its header and its delegate share of the toolkit's look:
 * its metrics asked through the widget's style, the theme's hover tint of
 * text, the half-rounded panels behind header and rows and the rows that
 * follow the pointer.
 */
namespace TablePaint {

/// The toolkit's frame radius for @p widget, asked of its style's proxy (of
/// the application style's without a widget).
int frameRadius(const QWidget *widget, const QStyleOption *option);
/// The toolkit's contents margin for @p widget, asked of its style's proxy.
int contentsMargin(const QWidget *widget, const QStyleOption *option);

/// The toolkit style when it is the application style, else @p widget's.
const QStyle *toolkitStyle(const QWidget *widget);

/// @p color as text under the pointer: lighter in the dark theme, darker in
/// any other.
QColor hoverTextColor(const QColor &color);

/// @p rect with its two corners at @p edge (Qt::TopEdge or Qt::BottomEdge)
/// rounded by @p radius and the other two square.
QPainterPath halfRoundedRect(const QRectF &rect, qreal radius, Qt::Edge edge);

/// The row of @p index across the whole width of @p view's viewport.
QRect rowRect(const QAbstractItemView *view, const QModelIndex &index);

/// Follows the pointer over @p view's viewport with @p event, one of the
/// viewport's events: @p hovered becomes the item under the pointer and
/// @p pressed the item held down with the left button; the rows they leave
/// and reach are repainted.
void trackPointer(QAbstractItemView *view, const QEvent *event, QPersistentModelIndex &hovered,
                  QPersistentModelIndex &pressed);
/// The same with plain indexes, which keep their row numbers through a
/// change of the model until the pointer's next event.
void trackPointer(QAbstractItemView *view, const QEvent *event, QModelIndex &hovered, QModelIndex &pressed);

} // namespace TablePaint
