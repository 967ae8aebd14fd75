#include "vlistview.h"

#include "vaccessiblefactory.h"

namespace Vekta {
namespace Widget {

VListView::VListView(QWidget *parent)
    : QListView(parent)
    , m_delegate(new VStyledItemDelegate(this))
{
    VAccessibleFactory::install();
    setItemDelegate(m_delegate);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    // Lists lie on their page: the page shows through between the items,
    // unless the program auto-fills the view, in the colour of its Base.
    viewport()->setAutoFillBackground(false);
    setBackgroundRole(QPalette::Base);
}

void VListView::setItemSize(QSize size)
{
    m_delegate->setItemSize(size);
    scheduleDelayedItemsLayout();
}

QSize VListView::itemSize() const
{
    return m_delegate->itemSize();
}

void VListView::setItemSpacing(int spacing)
{
    m_delegate->setItemSpacing(spacing);
    viewport()->update();
}

int VListView::itemSpacing() const
{
    return m_delegate->itemSpacing();
}

void VListView::setBackgroundType(VStyledItemDelegate::BackgroundType type)
{
    m_delegate->setBackgroundType(type);
    viewport()->update();
}

VStyledItemDelegate::BackgroundType VListView::backgroundType() const
{
    return m_delegate->backgroundType();
}

QRect VListView::visualRect(const QModelIndex &index) const
{
    QRect rect = QListView::visualRect(index);
    const QSize size = itemSize();
    if (rect.isValid() && size.isValid() && viewMode() == ListMode)
        rect.setWidth(size.width());
    return rect;
}

} // namespace Widget
} // namespace Vekta
