/*
 * Shows the partition chooser as a tree view with its own header and delegate, no selection and no
 * keyboard focus. The viewport's pointer events pass through TablePaint::trackPointer, which keeps
 * m_hoverIndex and m_pressIndex. drawRow reads those indexes to tint a partition row, and it
 * shapes each row's panel so that a disk's partitions join into one block with rounded outer
 * corners. The chosen partition is not a selection: setSelectedRow stores it in the delegate,
 * which draws the radio buttons. setColumnWidths hands the delegate the widths and row height it
 * uses to place its cells.
 */
#include "selectpartitiontreeview.h"

#include "selectpartitionheaderview.h"
#include "selectpartitionitemdelegate.h"
#include "selectpartitionitemmodel.h"
#include "tablepaint.h"
#include "vguiapplicationhelper.h"
#include "vstyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFrame>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VStyle;

SelectPartitionTreeView::SelectPartitionTreeView(QWidget *parent)
    : QTreeView(parent)
{
    // Hover events on the viewport are what trackPointer turns into the hover index; without these
    // attributes no hover tint appears.
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_MouseTracking);
    viewport()->setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // The chosen row lives in the delegate's m_selectedRow, not in a selection model.
    setSelectionMode(QAbstractItemView::NoSelection);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_headerView = new SelectPartitionHeaderView(Qt::Horizontal, this);
    m_headerView->setStretchLastSection(true);
    setTabOrder(m_headerView, this);
    setHeader(m_headerView);

    m_itemDelegate = new SelectPartitionItemDelegate;
    setItemDelegate(m_itemDelegate);
}

// The delegate has no parent: the view releases it after the items are gone.
SelectPartitionTreeView::~SelectPartitionTreeView()
{
    // The view is detached from the delegate before the delegate is deleted, so it never holds a
    // pointer to a freed delegate.
    setItemDelegate(nullptr);
    delete m_itemDelegate;
}

void SelectPartitionTreeView::setColumnWidths(const QList<int> &widths, const int &rowHeight)
{
    // Column i takes widths[i]. The delegate keeps the same list to place its cells, so both must
    // come from this one call to agree.
    for (int i = 0; i < widths.size(); ++i)
        setColumnWidth(i, widths.at(i));
    m_itemDelegate->m_columnWidths = widths;
    m_itemDelegate->m_rowHeight = rowHeight;
}

void SelectPartitionTreeView::setSelectedRow(int row)
{
    if (!m_itemDelegate)
        return;
    // layoutChanged is emitted on the model's behalf so that its views redo their layout; the
    // viewport update below then repaints with the new radio state.
    if (model())
        Q_EMIT model()->layoutChanged();
    m_itemDelegate->m_selectedRow = row;
    viewport()->update();
}

int SelectPartitionTreeView::getPartitionPos(const QModelIndex &index, int &partIndex, QString &deviceName)
{
    // Rows are told apart only through this model's items; with any other model, every row counts
    // as not a partition.
    auto *partitions = qobject_cast<SelectPartitionItemModel *>(model());
    if (!partitions)
        return -1;
    const SelectPartitionItem item = partitions->getItem(index.row());
    // Header rows and out-of-range rows return -1 and leave partIndex and deviceName untouched.
    if (item.itemType != QLatin1String("item"))
        return -1;
    partIndex = item.partIndexInMap;
    deviceName = item.deviceName;
    return 0;
}

QBrush SelectPartitionTreeView::rowBrush(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A disabled row gets no fill.
    if (!option.state.testFlag(QStyle::State_Enabled))
        return Qt::NoBrush;
    const QPalette pal = option.palette;
    const QColor base = pal.color(QPalette::Active, QPalette::Base);
    // Press takes precedence over hover. Rows are compared by number only, so indexes kept from
    // before a model reset still match their old row numbers.
    if (m_pressIndex.isValid() && m_pressIndex.row() == index.row())
        return VStyle::adjustColor(base, 0, 0, 60, 0, 0, 20, 5);
    if (m_hoverIndex.isValid() && m_hoverIndex.row() == index.row()) {
        // Theme types other than light and dark give no hover tint.
        switch (VGuiApplicationHelper::instance()->themeType()) {
        case VGuiApplicationHelper::LightType:
            return VStyle::adjustColor(base, 0, 0, -10, 0, 0, 0, 0);
        case VGuiApplicationHelper::DarkType:
            return VStyle::adjustColor(base, 0, 0, 20, 0, 0, 0, 0);
        default:
            return Qt::NoBrush;
        }
    }
    // A resting row is filled with the palette's AlternateBase.
    return pal.color(QPalette::Active, QPalette::AlternateBase);
}

void SelectPartitionTreeView::drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const int radius = TablePaint::frameRadius(this, &option);
    const int margin = TablePaint::contentsMargin(this, &option);

    // The base class draws the cells into a rect 10 pixels wider on the right and 10 shorter at
    // the bottom, while the panel below uses the unchanged option.rect.
    QStyleOptionViewItem shifted(option);
    shifted.rect.setRight(option.rect.right() + 10);
    shifted.rect.setBottom(option.rect.bottom() - 10);

    auto *partitions = qobject_cast<SelectPartitionItemModel *>(model());
    const SelectPartitionItem item = partitions ? partitions->getItem(index.row()) : SelectPartitionItem();
    if (item.itemType == QLatin1String("item")) {
        const QRect r = option.rect;
        // The panel runs from the margin on the left to the header's length less the first
        // section's position and the margin. It stops 2 pixels above the row's bottom, leaving a
        // gap between rows.
        const QRect row(QPoint(r.left() + margin, r.top()),
                        QPoint(r.left() + header()->length() - header()->sectionPosition(0) - margin - 1,
                               r.bottom() - 2));
        const int h = row.height();
        QPainterPath shape;
        // With winding fill the added rectangle merges with the rounded one; with odd-even fill
        // their overlap would cancel out to a hole.
        shape.setFillRule(Qt::WindingFill);
        shape.addRoundedRect(row, radius, radius);
        // A lone partition keeps all four corners rounded. With h = 41, the first of three adds a
        // square over the lower 21 pixels, so only its top corners stay rounded. The last squares
        // its upper 20 pixels, and middle rows are squared entirely.
        if (item.partListSize > 1) {
            if (item.partIndexInMap == 0)
                shape.addRect(QRect(row.left(), row.top() + h / 2, row.width(), h - h / 2));
            else if (item.partIndexInMap + 1 == item.partListSize)
                shape.addRect(QRect(row.left(), row.top(), row.width(), h / 2));
            else
                shape.addRect(row);
        }
        // The panel is filled before the base class paints, so cell contents land on top of it.
        painter->fillPath(shape, rowBrush(option, index));
    }

    // Header rows get no panel, only what the base class and delegate draw.
    QTreeView::drawRow(painter, shifted, index);
    painter->restore();
}

bool SelectPartitionTreeView::viewportEvent(QEvent *event)
{
    // Pointer state is updated before the base class sees the event, and the base result is
    // returned so QTreeView still handles the event fully.
    TablePaint::trackPointer(this, event, m_hoverIndex, m_pressIndex);
    return QTreeView::viewportEvent(event);
}

void SelectPartitionTreeView::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(viewport());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(1);
        painter.setClipping(true);
        QStyleOptionFrame option;
        initStyleOption(&option);
        const int radius = TablePaint::frameRadius(this, &option);
        painter.setPen(Qt::lightGray);
        painter.setBrush(Qt::NoBrush);
        // Starting 6 pixels above the viewport and reaching its bottom pushes the frame's top line
        // out of sight. The grey line then shows down both sides and along the bottom.
        painter.drawRoundedRect(QRect(0, -6, viewport()->width(), viewport()->height() + 6), radius, radius);
    }
    QTreeView::paintEvent(event);
}
