#include "basetableview.h"

#include "baseheaderview.h"
#include "tablepaint.h"
#include "vpalettehelper.h"
#include "vstyle.h"

#include <QApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScroller>
#include <QStyleOptionFrame>

using Vekta::Gui::VPalette;
using Vekta::Widget::VPaletteHelper;
using Vekta::Widget::VStyle;

BaseTableView::BaseTableView(QWidget *parent)
    : QTreeView(parent)
    , m_headerView(new BaseHeaderView(Qt::Horizontal, this))
{
    setHeader(m_headerView);
    m_headerView->setSectionsClickable(true);
    m_headerView->setStretchLastSection(true);
    m_headerView->setSortIndicatorShown(true);
    m_headerView->setDefaultAlignment(Qt::AlignLeft);
    m_headerView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_headerView->setFocusPolicy(Qt::TabFocus);

    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setFrameStyle(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    // Rows follow the pointer.
    viewport()->setAttribute(Qt::WA_Hover);
    setAlternatingRowColors(false);
    setAllColumnsShowFocus(false);
    setFocusPolicy(Qt::TabFocus);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabOrder(m_headerView, this);
    QScroller::grabGesture(viewport(), QScroller::TouchGesture);

    connect(m_headerView, &BaseHeaderView::checkAllChanged, this, &BaseTableView::checkAllChanged);
}

void BaseTableView::setCheckState(Qt::CheckState state)
{
    m_headerView->setCheckState(state);
}

void BaseTableView::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(viewport());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(0.02);
        painter.setClipping(true);

        const VPalette pal = VPaletteHelper::instance()->palette(this);
        const QPalette::ColorGroup cg = QApplication::activeWindow() ? QPalette::Active : QPalette::Inactive;
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QPainterPath shape = TablePaint::halfRoundedRect(
            QRectF(viewport()->rect()), TablePaint::frameRadius(this, &option), Qt::BottomEdge);
        painter.fillPath(shape, pal.color(cg, QPalette::BrightText));
    }
    QTreeView::paintEvent(event);
}

QBrush BaseTableView::rowBrush(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QPalette &pal = option.palette;
    QBrush brush = index.row() % 2 == 0 ? pal.brush(QPalette::Active, QPalette::AlternateBase)
                                        : pal.brush(QPalette::Active, QPalette::WindowText);
    if (!option.state.testFlag(QStyle::State_Enabled))
        return brush;

    const bool hovered = m_hoverIndex.isValid() && m_hoverIndex.row() == index.row()
        && m_hoverIndex.parent() == index.parent();
    if (selectionModel() && selectionModel()->isSelected(index)) {
        const QColor highlight = pal.color(QPalette::Active, QPalette::Highlight);
        brush = hovered ? VStyle::adjustColor(highlight, 0, 0, 50, 0, 0, 0, 0) : highlight;
    } else if (hovered) {
        brush = VStyle::adjustColor(pal.color(QPalette::Active, QPalette::WindowText), 0, 0, -100, 0, 0, 0, 0);
    }
    return brush;
}

void BaseTableView::drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(0.05);
    const int radius = TablePaint::frameRadius(this, &option);

    const QRectF background(option.rect.left() - header()->offset() + m_leftMargin, option.rect.top(),
                            header()->length() - 10 - m_leftMargin, option.rect.height());
    QPainterPath shape;
    shape.addRoundedRect(background, radius, radius);
    painter->fillPath(shape, rowBrush(option, index));

    QTreeView::drawRow(painter, option, index);
    painter->restore();
}

QRect BaseTableView::rowRect(const QModelIndex &index) const
{
    QRect rect = visualRect(index);
    rect.setLeft(0);
    rect.setRight(viewport()->width());
    return rect;
}

bool BaseTableView::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        m_hoverIndex = indexAt(static_cast<QHoverEvent *>(event)->position().toPoint());
        viewport()->update(rowRect(m_hoverIndex));
        break;
    case QEvent::HoverLeave:
        viewport()->update(rowRect(m_hoverIndex));
        m_hoverIndex = QModelIndex();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex under = indexAt(mouse->position().toPoint());
        QRegion dirty;
        if (m_pressedIndex.isValid())
            dirty += rowRect(m_pressedIndex);
        if (under.isValid() && (!m_pressedIndex.isValid() || under.row() != m_pressedIndex.row()))
            dirty += rowRect(under);
        viewport()->update(dirty);
        const bool held = (event->type() == QEvent::MouseButtonPress
                           || event->type() == QEvent::MouseButtonDblClick)
            && mouse->button() == Qt::LeftButton;
        m_pressedIndex = held ? under : QModelIndex();
        break;
    }
    default:
        break;
    }
    return QTreeView::viewportEvent(event);
}

void BaseTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTreeView::currentChanged(current, previous);
    if (previous.isValid())
        viewport()->update(rowRect(previous));
    if (current.isValid())
        viewport()->update(rowRect(current));
}

// The item view shows every row widget, also those of rows far out of
// sight, and painting then walks all of them for each one it paints: with
// thousands of rows that is quadratic. Only the widgets in sight stay shown.
void BaseTableView::updateEditorGeometries()
{
    // The item view shows each row widget on its own; with the viewport
    // hidden meanwhile that costs no repaint bookkeeping. Not while a row
    // widget has the focus, which hiding would take away.
    QWidget *focus = QApplication::focusWidget();
    const bool quiet = viewport()->isVisible() && !(focus && viewport()->isAncestorOf(focus));
    if (quiet)
        viewport()->setUpdatesEnabled(false);
    QTreeView::updateEditorGeometries();
    showRowWidgetsInSight();
    if (quiet)
        viewport()->setUpdatesEnabled(true);
}

// Scrolling moves the row widgets with the viewport; those that come into
// sight are shown, those that leave it hidden.
void BaseTableView::scrollContentsBy(int dx, int dy)
{
    QTreeView::scrollContentsBy(dx, dy);
    showRowWidgetsInSight();
}

void BaseTableView::showRowWidgetsInSight()
{
    const QRect sight = viewport()->rect();
    const QObjectList children = viewport()->children();
    for (QObject *child : children) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow())
            continue;
        const bool inSight = widget->geometry().intersects(sight);
        if (widget->isHidden() == inSight)
            widget->setVisible(inSight);
    }
}
