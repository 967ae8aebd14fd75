/*
 * Shows the tree in which files are ticked for a backup. It installs the check-box delegate and
 * turns on expansion. Before the base class draws each row's cells, it fills a faint rounded band
 * under the row in a colour chosen by rowColor. setAllItemsChecked passes the flag to the delegate
 * and repaints the viewport, so every box shows checked or returns to the model's state at once.
 */
#include "selectfiletreeview.h"

#include "selectfileitemdelegate.h"
#include "tablepaint.h"
#include "vstyle.h"

#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>

using Vekta::Widget::VStyle;

SelectFileTreeView::SelectFileTreeView(QWidget *parent)
    : BaseTableView(parent)
    , m_itemDelegate(new SelectFileItemDelegate(this))
{
    setItemDelegate(m_itemDelegate);
    setRootIsDecorated(true);
    setItemsExpandable(true);
    m_panelOpacity = 0.03;
    m_panelFromApplicationPalette = true;
}

void SelectFileTreeView::setAllItemsChecked(bool checked)
{
    if (!m_itemDelegate)
        return;
    m_itemDelegate->setAllItemsChecked(checked);
    viewport()->update();
}

// Children alternate against their parent's row, so that a folder's first
// child never shares its colour.
QColor SelectFileTreeView::rowColor(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QPalette pal = option.palette;
    const QColor base = pal.color(QPalette::Active, QPalette::BrightText);
    const QColor alternate = pal.color(QPalette::Active, QPalette::AlternateBase);
    QColor color;
    // Example: row 1 under a parent at row 0 has different parities and gets alternate; a
    // top-level row 1 gets base, and a top-level row 0 gets alternate.
    if (index.parent().isValid())
        color = (index.parent().row() % 2) != (index.row() % 2) ? alternate : base;
    else
        color = index.row() % 2 == 1 ? base : alternate;

    const QModelIndex hover = hoverIndex();
    // While the view is enabled, the hovered row gets a shade of base instead of its alternating
    // colour.
    if (option.state.testFlag(QStyle::State_Enabled) && hover.isValid() && hover.row() == index.row())
        color = VStyle::adjustColor(base, 0, 0, -10, 0, 0, 0, 0);
    return color;
}

void SelectFileTreeView::drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(0.05);
    const int radius = TablePaint::frameRadius(this, &option);
    QPainterPath shape;
    // The band starts at the row's left edge minus the header's scroll offset and spans
    // header()->length(). It therefore covers every column even when the view is scrolled
    // sideways, and the 0.05 opacity keeps it faint.
    shape.addRoundedRect(QRectF(option.rect.left() - header()->offset(), option.rect.top(), header()->length(),
                                option.rect.height()),
                         radius, radius);
    painter->fillPath(shape, rowColor(option, index));
    painter->restore();
    QTreeView::drawRow(painter, option, index);
}
