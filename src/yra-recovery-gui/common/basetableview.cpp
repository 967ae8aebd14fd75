#include "basetableview.h"

#include "baseheaderview.h"
#include "tablepaint.h"
#include "vguiapplicationhelper.h"
#include "vpalettehelper.h"
#include "vstyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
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

bool takesTabFocus(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy();
}

bool reachedByTab(const QWidget *widget)
{
    return takesTabFocus(widget) && widget->isEnabled() && widget->isVisibleTo(widget->window());
}

// The widgets of a row widget that may take the focus by Tab, in the order
// they were made: the row widget itself, then its children, each followed
// by its own.
QWidgetList tabStops(QWidget *rowWidget)
{
    QWidgetList stops;
    QWidgetList widgets{rowWidget};
    widgets += rowWidget->findChildren<QWidget *>();
    for (QWidget *widget : std::as_const(widgets)) {
        if (widget->window() == rowWidget->window() && takesTabFocus(widget))
            stops << widget;
    }
    return stops;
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

// The rows (their first cells) that the viewport shows, from the top down,
// and the row whose widget has the focus: hidden, the widget would give the
// focus away, and the table would take it back into sight.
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
    if (QWidget *focus = QApplication::focusWidget(); focus && viewport()->isAncestorOf(focus))
        rows.insert(rowIndexOf(focus).siblingAtColumn(0));
    return rows;
}

// Tab goes into the rows' widgets and through them; the item view alone
// would reach them where they joined the window's focus chain, at its end,
// and only those of the rows in sight.
bool BaseTableView::focusNextPrevChild(bool next)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus != viewport() && viewport()->isAncestorOf(focus))
        return moveFromRow(focus, next);
    if (next && focus == this)
        return enterRows(currentIndex().isValid() ? currentIndex() : firstRow(), true) || leaveForward();
    if (next && focus == m_headerView && !reachedByTab(this))
        return enterRows(firstRow(), true) || leaveForward();
    return QTreeView::focusNextPrevChild(next);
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

// setIndexWidget() tells of a new row widget this way, once the widget is
// the cell's.
void BaseTableView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    QTreeView::dataChanged(topLeft, bottomRight, roles);
    if (topLeft == bottomRight && indexWidget(topLeft))
        chainRowWidget(topLeft);
}

// Backtab from the widget below the table lands on the lowest row in sight,
// as the widgets of the rows below it are hidden; once it has landed, the
// focus goes on to the last row's last widget.
bool BaseTableView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && !m_movingFocus
        && static_cast<QFocusEvent *>(event)->reason() == Qt::BacktabFocusReason
        && viewport()->isAncestorOf(qobject_cast<QWidget *>(watched))) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                QWidget *focus = QApplication::focusWidget();
                if (focus && viewport()->isAncestorOf(focus))
                    enterRows(lastRow(), false);
            },
            Qt::QueuedConnection);
    }
    return QTreeView::eventFilter(watched, event);
}

QModelIndex BaseTableView::firstRow() const
{
    const int count = model() ? model()->rowCount(rootIndex()) : 0;
    for (int row = 0; row < count; ++row) {
        if (!isRowHidden(row, rootIndex()))
            return model()->index(row, 0, rootIndex());
    }
    return QModelIndex();
}

QModelIndex BaseTableView::lastRow() const
{
    for (int row = model() ? model()->rowCount(rootIndex()) - 1 : -1; row >= 0; --row) {
        if (!isRowHidden(row, rootIndex()))
            return model()->index(row, 0, rootIndex());
    }
    return QModelIndex();
}

bool BaseTableView::enterRows(QModelIndex row, bool next)
{
    const QScopedValueRollback<bool> moving(m_movingFocus, true);
    for (; row.isValid(); row = next ? indexBelow(row) : indexAbove(row)) {
        if (rowWidgets(row).isEmpty())
            continue;
        // In sight, so that its widgets show.
        scrollTo(row);
        const QWidgetList controls = rowControls(row);
        if (controls.isEmpty())
            continue;
        setCurrentIndex(row);
        if (next)
            controls.first()->setFocus(Qt::TabFocusReason);
        else
            controls.last()->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

bool BaseTableView::moveFromRow(QWidget *focus, bool next)
{
    const QModelIndex row = rowIndexOf(focus);
    const QWidgetList controls = rowControls(row);
    const qsizetype at = controls.indexOf(focus);
    const qsizetype to = at + (next ? 1 : -1);
    if (at >= 0 && to >= 0 && to < controls.size()) {
        const QScopedValueRollback<bool> moving(m_movingFocus, true);
        controls.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    if (row.isValid() && enterRows(next ? indexBelow(row) : indexAbove(row), next))
        return true;
    return next ? leaveForward() : leaveBackward();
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

bool BaseTableView::leaveBackward()
{
    if (reachedByTab(this)) {
        setFocus(Qt::BacktabFocusReason);
        return true;
    }
    for (QWidget *widget = previousInFocusChain(); widget != this; widget = widget->previousInFocusChain()) {
        if (!viewport()->isAncestorOf(widget) && widget->window() == window() && reachedByTab(widget)) {
            widget->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

QWidgetList BaseTableView::rowWidgets(const QModelIndex &index) const
{
    QWidgetList widgets;
    if (!index.isValid())
        return widgets;
    for (int visual = 0; visual < header()->count(); ++visual) {
        const int column = header()->logicalIndex(visual);
        if (header()->isSectionHidden(column))
            continue;
        if (QWidget *rowWidget = indexWidget(index.siblingAtColumn(column)))
            widgets << rowWidget;
    }
    return widgets;
}

QWidgetList BaseTableView::rowControls(const QModelIndex &index) const
{
    QWidgetList controls;
    const QWidgetList widgets = rowWidgets(index);
    for (QWidget *rowWidget : widgets) {
        const QWidgetList stops = tabStops(rowWidget);
        for (QWidget *widget : stops) {
            if (reachedByTab(widget))
                controls << widget;
        }
    }
    return controls;
}

QModelIndex BaseTableView::rowIndexOf(QWidget *widget) const
{
    while (widget && widget->parentWidget() != viewport())
        widget = widget->parentWidget();
    return widget ? indexAt(widget->geometry().center()) : QModelIndex();
}

// A row widget joins the window's focus chain at its end, after the widgets
// below the table, where Tab would reach it last and Backtab from below the
// table never. Its controls move behind those of the rows above it, or
// behind the table, and tell the table when Backtab brings the focus to
// them.
void BaseTableView::chainRowWidget(const QModelIndex &index)
{
    const QWidgetList stops = tabStops(indexWidget(index));
    if (stops.isEmpty())
        return;
    QWidget *previous = lastControlBefore(index);
    // setTabOrder() places nothing behind a widget without focus, which the
    // table may be.
    const Qt::FocusPolicy policy = focusPolicy();
    if (!previous) {
        previous = this;
        setFocusPolicy(Qt::TabFocus);
    }
    for (QWidget *stop : stops) {
        setTabOrder(previous, stop);
        stop->installEventFilter(this);
        previous = stop;
    }
    setFocusPolicy(policy);
}

QWidget *BaseTableView::lastControlBefore(const QModelIndex &index) const
{
    const QHeaderView *columns = header();
    int before = columns->visualIndex(index.column());
    for (int row = index.row(); row >= 0; --row, before = columns->count()) {
        for (int visual = before - 1; visual >= 0; --visual) {
            QWidget *rowWidget = indexWidget(index.sibling(row, columns->logicalIndex(visual)));
            const QWidgetList stops = rowWidget ? tabStops(rowWidget) : QWidgetList();
            if (!stops.isEmpty())
                return stops.last();
        }
    }
    return nullptr;
}
