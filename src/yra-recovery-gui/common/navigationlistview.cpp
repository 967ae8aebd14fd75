/*
 * Sets the navigation column up as a fixed 200-pixel, single-selection, read-only list with mouse
 * tracking, no auto-scroll and no horizontal scroll bar, and paints its bright text white.
 */
#include "navigationlistview.h"

#include <QPalette>

NavigationListView::NavigationListView(QWidget *parent)
    : Vekta::Widget::VListView(parent)
{
    setAccessibleName(QStringLiteral("NavigationListView"));
    setFixedWidth(200);
    setViewMode(QListView::ListMode);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAutoScroll(false);
    setAttribute(Qt::WA_MouseTracking);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    QPalette palette;
    palette.setBrush(QPalette::All, QPalette::BrightText, QBrush(QColor(255, 255, 255)));
    setPalette(palette);
}
