/*
 * Sets up the table without check box: a V20 header, a read-only delegate parented to the table,
 * fixed sections and wider row backgrounds.
 */
#include "basetabletreeview.h"

#include "baseheaderviewv20.h"
#include "baseitemdelegatev20.h"

#include <QScrollBar>

BaseTableTreeView::BaseTableTreeView(QWidget *parent)
    : BaseTableView(new BaseHeaderViewV20(Qt::Horizontal, nullptr), parent)
    , m_delegate(new BaseItemDelegateV20(this))
{
    setItemDelegate(m_delegate);
    header()->setSectionResizeMode(QHeaderView::Fixed);
    // Fainter than the base table's 0.02.
    m_panelOpacity = 0.01;
    m_panelFromApplicationPalette = true;
}

void BaseTableTreeView::disableVerticalScrollBarMenu()
{
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
}

QRectF BaseTableTreeView::rowBackground(const QStyleOptionViewItem &option) const
{
    // Shifted by the scroll offset; spans the header from section 0's position, without the base's
    // 10-pixel trim and left margin.
    return QRectF(option.rect.left() - header()->offset(), option.rect.top(),
                  header()->length() - header()->sectionPosition(0), option.rect.height());
}
