#include "basetableview.h"

#include "baseheaderview.h"
#include "tablepaint.h"
#include "vguiapplicationhelper.h"
#include "vpalettehelper.h"
#include "vstyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScroller>
#include <QStyleOptionFrame>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Gui::VPalette;
using Vekta::Widget::VPaletteHelper;
using Vekta::Widget::VStyle;

namespace {

bool reachedByTab(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isEnabled()
        && widget->isVisibleTo(widget->window()) && !widget->focusProxy();
}

} // namespace

BaseTableView::BaseTableView(QWidget *parent)
    : BaseTableView(new BaseHeaderView(Qt::Horizontal, nullptr), parent)
{
}

BaseTableView::BaseTableView(BaseHeaderView *header, QWidget *parent)
    : QTreeView(parent)
    , m_headerView(header)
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
        painter.setOpacity(m_panelOpacity);
        painter.setClipping(true);

        const VPalette pal = m_panelFromApplicationPalette
            ? VGuiApplicationHelper::instance()->applicationPalette()
            : VPaletteHelper::instance()->palette(this);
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

    QPainterPath shape;
    shape.addRoundedRect(rowBackground(option), radius, radius);
    painter->fillPath(shape, rowBrush(option, index));

    QTreeView::drawRow(painter, option, index);
    painter->restore();
}

QModelIndex BaseTableView::hoverIndex() const
{
    return m_hoverIndex;
}

QRectF BaseTableView::rowBackground(const QStyleOptionViewItem &option) const
{
    return QRectF(option.rect.left() - header()->offset() + m_leftMargin, option.rect.top(),
                  header()->length() - 10 - m_leftMargin, option.rect.height());
}

bool BaseTableView::viewportEvent(QEvent *event)
{
    TablePaint::trackPointer(this, event, m_hoverIndex, m_pressedIndex);
    return QTreeView::viewportEvent(event);
}

void BaseTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTreeView::currentChanged(current, previous);
    if (previous.isValid())
        viewport()->update(TablePaint::rowRect(this, previous));
    if (current.isValid())
        viewport()->update(TablePaint::rowRect(this, current));
}

// The item view's walk over the row widgets shows and places every one of
// them, also those of rows far out of sight, and finds each one's row by a
// search through the rows: with thousands of rows each layout would show
// (polish, lay out) thousands of widgets only to have them hidden again, in
// time that grows with the square of the rows. During the walk a row out of
// sight has no visual rectangle, which makes the walk hide that row's
// widgets instead; they are placed and shown when the row comes into sight.
// The walk itself decides when the rows are laid out: forcing a layout here
// would lay out the rows in the middle of a model's change (the item view
// calls this from its row insertion handler), which a model that counts its
// rows after telling of them would leave with rows missing.
void BaseTableView::updateEditorGeometries()
{
    const QScopedValueRollback<bool> placing(m_placingRowWidgets, true);
    const QScopedValueRollback<bool> known(m_rowsInSightKnown, false);
    QTreeView::updateEditorGeometries();
}

QRect BaseTableView::visualRect(const QModelIndex &index) const
{
    if (m_placingRowWidgets && !isRowInSight(index))
        return QRect();
    return QTreeView::visualRect(index);
}

// Scrolling moves the row widgets with the viewport; those of the rows that
// come into sight are placed and shown, those that leave it hidden.
void BaseTableView::scrollContentsBy(int dx, int dy)
{
    QTreeView::scrollContentsBy(dx, dy);
    updateEditorGeometries();
}

// Asked first by the walk, once the rows are laid out; every row counts as
// in sight when the viewport's top shows no row.
bool BaseTableView::isRowInSight(const QModelIndex &index) const
{
    if (!m_rowsInSightKnown) {
        m_rowsInSightKnown = true;
        m_rowsInSight = rowsInSight();
    }
    return !m_rowsInSight || m_rowsInSight->contains(index.siblingAtColumn(0));
}

// The rows (their first cells) that the viewport shows, from the top down.
std::optional<QSet<QModelIndex>> BaseTableView::rowsInSight() const
{
    const QRect sight = viewport()->rect();
    QModelIndex row = indexAt(sight.topLeft());
    if (!row.isValid())
        return std::nullopt;
    QSet<QModelIndex> rows;
    for (; row.isValid(); row = indexBelow(row)) {
        if (QTreeView::visualRect(row).top() > sight.bottom())
            break;
        rows.insert(row.siblingAtColumn(0));
    }
    return rows;
}

// Tab goes into the current row's widgets and through them; the item view
// alone would reach them only at the end of the window's tab order, and
// only those of the rows in sight.
bool BaseTableView::focusNextPrevChild(bool next)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus == this && next)
        return enterRow() || leaveForward();
    if (!focus || focus == viewport() || !viewport()->isAncestorOf(focus))
        return QTreeView::focusNextPrevChild(next);

    const QWidgetList controls = rowControls(rowIndexOf(focus));
    const qsizetype to = controls.indexOf(focus) + (next ? 1 : -1);
    if (to >= 0 && to < controls.size()) {
        controls.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    if (next)
        return leaveForward();
    setFocus(Qt::BacktabFocusReason);
    return true;
}

// A row's button that has the focus is pressed with Enter and Return as
// with Space; outside a dialog the button leaves those keys to the table.
void BaseTableView::keyPressEvent(QKeyEvent *event)
{
    auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && button
        && viewport()->isAncestorOf(button)) {
        button->animateClick();
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

bool BaseTableView::enterRow()
{
    QModelIndex row = currentIndex();
    if (!row.isValid() && model())
        row = model()->index(0, 0, rootIndex());
    if (!row.isValid())
        return false;
    // In sight, so that its widgets show.
    scrollTo(row);
    const QWidgetList controls = rowControls(row);
    if (controls.isEmpty())
        return false;
    setCurrentIndex(row);
    controls.first()->setFocus(Qt::TabFocusReason);
    return true;
}

bool BaseTableView::leaveForward()
{
    for (QWidget *widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain()) {
        if (!isAncestorOf(widget) && widget->window() == window() && reachedByTab(widget)) {
            widget->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

QWidgetList BaseTableView::rowControls(const QModelIndex &index) const
{
    QWidgetList controls;
    if (!index.isValid())
        return controls;
    for (int visual = 0; visual < header()->count(); ++visual) {
        const int column = header()->logicalIndex(visual);
        QWidget *rowWidget = header()->isSectionHidden(column) ? nullptr : indexWidget(index.siblingAtColumn(column));
        if (!rowWidget)
            continue;
        // A widget's children follow it in the focus chain.
        QWidget *widget = rowWidget;
        do {
            if (reachedByTab(widget))
                controls << widget;
            widget = widget->nextInFocusChain();
        } while (widget != rowWidget && rowWidget->isAncestorOf(widget));
    }
    return controls;
}

QModelIndex BaseTableView::rowIndexOf(QWidget *widget) const
{
    while (widget && widget->parentWidget() != viewport())
        widget = widget->parentWidget();
    return widget ? indexAt(widget->geometry().center()) : QModelIndex();
}
