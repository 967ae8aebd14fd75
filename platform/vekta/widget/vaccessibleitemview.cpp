/*
 * Presents a list, tree or table view to assistive technology as a grid of children: for a tree a
 * header row of VAccessibleHeaderCell objects, then one row per visible model row in display
 * order, each with a cell per column. Visible rows are flattened depth-first into m_rows and
 * m_rowOf on first demand, and item and header interfaces are created once, registered with
 * QAccessible and found again by index or section. update() drops the caches when the model or
 * root changed or a watched signal marked them stale, keeping interfaces of rows that still exist.
 */
#include "vaccessibleitemview.h"

#include "vaccessibleheadercell.h"
#include "vaccessibleitem.h"

#include <QHeaderView>
#include <QListView>
#include <QTreeView>

namespace Vekta {
namespace Widget {

VAccessibleItemView::VAccessibleItemView(QAbstractItemView *view)
    : VAccessibleWidget(view, QAccessible::List)
{
}

VAccessibleItemView::~VAccessibleItemView()
{
    // Disconnecting first stops a late model or tree signal from reaching the lambda, which
    // captures this, during destruction.
    stopWatching();
    for (const Item &item : std::as_const(m_items))
        QAccessible::deleteAccessibleInterface(item.id);
    for (const QAccessible::Id id : std::as_const(m_headerCells))
        QAccessible::deleteAccessibleInterface(id);
}

QAbstractItemView *VAccessibleItemView::view() const
{
    return static_cast<QAbstractItemView *>(widget());
}

QTreeView *VAccessibleItemView::tree() const
{
    return qobject_cast<QTreeView *>(view());
}

QAccessible::Role VAccessibleItemView::role() const
{
    switch (itemRole()) {
    case QAccessible::TreeItem:
        return QAccessible::Tree;
    case QAccessible::Cell:
        return QAccessible::Table;
    default:
        return QAccessible::List;
    }
}

QAccessible::Role VAccessibleItemView::itemRole() const
{
    const QTreeView *view = tree();
    if (!view)
        return QAccessible::ListItem;
    // A tree without branches to open is the program's table.
    return view->rootIsDecorated() || view->itemsExpandable() ? QAccessible::TreeItem : QAccessible::Cell;
}

bool VAccessibleItemView::hasHeader() const
{
    // Only a tree with a model has a header row; a list view never does.
    return tree() && view()->model();
}

int VAccessibleItemView::columnCount() const
{
    const QAbstractItemModel *model = view()->model();
    if (!model)
        return 0;
    // A list view shows one model column, so it counts as one column whatever the model holds.
    return tree() ? model->columnCount(view()->rootIndex()) : 1;
}

int VAccessibleItemView::columnOf(int section) const
{
    // In a list only the view's modelColumn has a place, as column 0: with modelColumn 2, section
    // 2 gives 0 and any other section gives -1.
    if (!tree())
        return section == static_cast<const QListView *>(view())->modelColumn() ? 0 : -1;
    return section >= 0 && section < columnCount() ? section : -1;
}

int VAccessibleItemView::sectionOf(int column) const
{
    return tree() ? column : static_cast<const QListView *>(view())->modelColumn();
}

const QList<QModelIndex> &VAccessibleItemView::rows() const
{
    // update() runs first so that a stale cache resets m_rowsListed before it is tested.
    update();
    if (!m_rowsListed) {
        m_rows.clear();
        m_rowOf.clear();
        if (view()->model())
            listRows(view()->rootIndex());
        m_rowsListed = true;
    }
    return m_rows;
}

void VAccessibleItemView::listRows(const QModelIndex &parent) const
{
    const QAbstractItemModel *model = view()->model();
    const QTreeView *treeView = tree();
    // Each row is keyed by its index in the first shown column; other cells find their row through
    // siblingAtColumn.
    const int column = sectionOf(0);
    const int count = model->rowCount(parent);
    for (int row = 0; row < count; ++row) {
        // A hidden row is skipped together with all its children.
        if (treeView && treeView->isRowHidden(row, parent))
            continue;
        const QModelIndex index = model->index(row, column, parent);
        // Rows are numbered by their place in the flattened list: A expanded with children A1 and
        // A2, then B, gives A 0, A1 1, A2 2 and B 3.
        m_rowOf.insert(index, int(m_rows.size()));
        m_rows.append(index);
        if (treeView && treeView->isExpanded(index))
            listRows(index);
    }
}

int VAccessibleItemView::rowOf(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != view()->model())
        return -1;
    rows();
    return m_rowOf.value(index.siblingAtColumn(sectionOf(0)), -1);
}

QModelIndex VAccessibleItemView::cellIndex(int row, int column) const
{
    const QList<QModelIndex> &shown = rows();
    if (row < 0 || row >= shown.size() || column < 0 || column >= columnCount())
        return QModelIndex();
    return shown.at(row).siblingAtColumn(sectionOf(column));
}

QAccessibleInterface *VAccessibleItemView::item(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != view()->model())
        return nullptr;
    update();
    // A missing index gives the default id 0, taken here as no interface yet.
    if (const QAccessible::Id id = m_itemOf.value(index))
        return QAccessible::accessibleInterface(id);
    // Each index gets one interface, reused on later calls, so repeated queries for one cell
    // return the same object.
    auto *created = new VAccessibleItem(view(), index);
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(created);
    m_items.append({index, id});
    m_itemOf.insert(index, id);
    return created;
}

QAccessibleInterface *VAccessibleItemView::itemShowing(const QWidget *widget) const
{
    // Found by place, as the view keeps no map from its widgets to items;
    // searched for while the view has not laid out a new row yet.
    const QModelIndex atPlace = view()->indexAt(widget->geometry().center());
    // The quick find by place is checked against the view's own widget for that index before it is
    // used.
    if (atPlace.isValid() && view()->indexWidget(atPlace) == widget)
        return item(atPlace);
    // Taken by value, so the loop does not walk m_rows while item() runs update().
    const QList<QModelIndex> shown = rows();
    for (const QModelIndex &row : shown) {
        for (int column = 0; column < columnCount(); ++column) {
            const QModelIndex index = row.siblingAtColumn(sectionOf(column));
            if (view()->indexWidget(index) == widget)
                return item(index);
        }
    }
    return nullptr;
}

QAccessibleInterface *VAccessibleItemView::headerCell(int section) const
{
    if (!hasHeader() || section < 0 || section >= tree()->header()->count())
        return nullptr;
    if (const QAccessible::Id id = m_headerCells.value(section))
        return QAccessible::accessibleInterface(id);
    auto *created = new VAccessibleHeaderCell(tree(), section);
    m_headerCells.insert(section, QAccessible::registerAccessibleInterface(created));
    return created;
}

// The children are numbered as the item view numbers them in the events it
// sends: a tree's header row first, hidden or not, then the rows on show,
// each with all the model's columns (those hidden are invisible).
int VAccessibleItemView::childCount() const
{
    // With a header, 3 rows and 2 columns this gives (3 + 1) * 2 = 8 children.
    return (rowCount() + (hasHeader() ? 1 : 0)) * columnCount();
}

QAccessibleInterface *VAccessibleItemView::child(int index) const
{
    const int width = columnCount();
    if (index < 0 || width == 0)
        return nullptr;
    if (hasHeader()) {
        if (index < width)
            return headerCell(index);
        index -= width;
    }
    // For example, with a header and 2 columns, index 5 drops the header's 2 to become 3, which is
    // row 1, column 1.
    return cellAt(index / width, index % width);
}

int VAccessibleItemView::indexOfChild(const QAccessibleInterface *child) const
{
    const int header = hasHeader() ? 1 : 0;
    // A header cell's index is its column in the header row, which comes first.
    if (const auto *cell = dynamic_cast<const VAccessibleHeaderCell *>(child))
        return header && cell->isValid() && cell->view() == view() ? columnOf(cell->section()) : -1;
    const auto *item = dynamic_cast<const VAccessibleItem *>(child);
    if (!item || !item->isValid() || item->view() != view())
        return -1;
    const int row = rowOf(item->index());
    const int column = columnOf(item->index().column());
    if (row < 0 || column < 0)
        return -1;
    // Row 1, column 1 with a header and 2 columns gives (1 + 1) * 2 + 1 = 5, the inverse of
    // child().
    return (row + header) * columnCount() + column;
}

QAccessibleInterface *VAccessibleItemView::childAt(int x, int y) const
{
    const QPoint global(x, y);
    // The header is tried first and only while shown, as it lies outside the view's viewport.
    if (hasHeader() && !tree()->isHeaderHidden()) {
        const QHeaderView *header = tree()->header();
        const QPoint local = header->viewport()->mapFromGlobal(global);
        // A point past the last section gives -1 from logicalIndexAt, which headerCell turns into
        // null.
        if (header->viewport()->rect().contains(local))
            return headerCell(header->logicalIndexAt(local));
    }
    const QPoint local = view()->viewport()->mapFromGlobal(global);
    if (!view()->viewport()->rect().contains(local))
        return nullptr;
    // An empty spot gives an invalid index, for which item() returns null.
    return item(view()->indexAt(local));
}

void *VAccessibleItemView::interface_cast(QAccessible::InterfaceType type)
{
    // Only trees, tables included, offer the table interface; a list view stays a plain list.
    if (type == QAccessible::TableInterface && tree())
        return static_cast<QAccessibleTableInterface *>(this);
    return VAccessibleWidget::interface_cast(type);
}

QAccessibleInterface *VAccessibleItemView::cellAt(int row, int column) const
{
    return item(cellIndex(row, column));
}

int VAccessibleItemView::selectedCellCount() const
{
    return int(selectedCells().size());
}

QList<QAccessibleInterface *> VAccessibleItemView::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    if (!view()->selectionModel())
        return cells;
    const QModelIndexList selected = view()->selectionModel()->selectedIndexes();
    for (const QModelIndex &index : selected) {
        // Selected indexes in collapsed or hidden rows, or in columns a list view does not show,
        // are left out.
        if (rowOf(index) >= 0 && columnOf(index.column()) >= 0)
            cells << item(index);
    }
    return cells;
}

QString VAccessibleItemView::columnDescription(int column) const
{
    if (column < 0 || column >= columnCount())
        return QString();
    // The bounds check also covers a view without a model, whose column count is 0.
    return view()->model()->headerData(sectionOf(column), Qt::Horizontal).toString();
}

QString VAccessibleItemView::rowDescription(int) const
{
    return QString();
}

int VAccessibleItemView::selectedColumnCount() const
{
    return int(selectedColumns().size());
}

int VAccessibleItemView::selectedRowCount() const
{
    return int(selectedRows().size());
}

int VAccessibleItemView::rowCount() const
{
    return int(rows().size());
}

QList<int> VAccessibleItemView::selectedColumns() const
{
    QList<int> selected;
    for (int column = 0; column < columnCount(); ++column) {
        if (isColumnSelected(column))
            selected << column;
    }
    return selected;
}

QList<int> VAccessibleItemView::selectedRows() const
{
    QList<int> selected;
    for (int row = 0; row < rowCount(); ++row) {
        if (isRowSelected(row))
            selected << row;
    }
    return selected;
}

bool VAccessibleItemView::isColumnSelected(int column) const
{
    const QItemSelectionModel *selection = view()->selectionModel();
    // Column selection is read for the top-level rows under the root index only.
    return selection && column >= 0 && column < columnCount()
        && selection->isColumnSelected(sectionOf(column), view()->rootIndex());
}

bool VAccessibleItemView::isRowSelected(int row) const
{
    const QList<QModelIndex> &shown = rows();
    const QItemSelectionModel *selection = view()->selectionModel();
    // A flattened row is looked up by its own model row and parent, so rows nested in a tree are
    // checked under their parent.
    return selection && row >= 0 && row < shown.size()
        && selection->isRowSelected(shown.at(row).row(), shown.at(row).parent());
}

bool VAccessibleItemView::selectRow(int row)
{
    const bool single = view()->selectionMode() == QAbstractItemView::SingleSelection;
    // In single selection the new row replaces the old selection instead of adding to it.
    return selectRow(row, single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select);
}

bool VAccessibleItemView::unselectRow(int row)
{
    return selectRow(row, QItemSelectionModel::Deselect);
}

bool VAccessibleItemView::selectRow(int row, QItemSelectionModel::SelectionFlags flags)
{
    const QList<QModelIndex> &shown = rows();
    QItemSelectionModel *selection = view()->selectionModel();
    if (!selection || view()->selectionMode() == QAbstractItemView::NoSelection || row < 0 || row >= shown.size())
        return false;
    // The Rows flag widens the selection from the row's first shown cell to the whole row.
    selection->select(shown.at(row), flags | QItemSelectionModel::Rows);
    return true;
}

// The views select rows, not columns.
bool VAccessibleItemView::selectColumn(int)
{
    return false;
}

bool VAccessibleItemView::unselectColumn(int)
{
    return false;
}

// The model's own signals tell of every change, also when no assistive
// technology listens.
void VAccessibleItemView::modelChange(QAccessibleTableModelChangeEvent *)
{
}

void VAccessibleItemView::update() const
{
    QAbstractItemModel *model = view()->model();
    // Nothing is rebuilt while no watched signal has fired and the model and root are unchanged.
    if (m_upToDate && m_model == model && m_root == view()->rootIndex())
        return;
    // The old model's connections go before the caches are rebuilt for the new one.
    stopWatching();
    m_rowsListed = false;
    m_rows.clear();
    m_rowOf.clear();
    // m_itemOf is refilled from the surviving items, since the indexes they hold may have moved.
    m_itemOf.clear();
    // Items of rows that are gone go now; the others are found again by
    // where their rows are now.
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (it->index.isValid() && it->index.model() == model) {
            m_itemOf.insert(it->index, it->id);
            ++it;
        } else {
            QAccessible::deleteAccessibleInterface(it->id);
            it = m_items.erase(it);
        }
    }
    m_model = model;
    // The model and root are remembered so the next call can tell whether either changed.
    m_root = view()->rootIndex();
    m_upToDate = true;
    watch();
}

// Watches the model until its first change, after which the rows and items
// are brought up to date when next asked for: filling a view costs one call
// here, not one per row.
void VAccessibleItemView::watch() const
{
    // The first signal marks the cache stale and disconnects everything, so later signals of the
    // same change cost nothing.
    const auto changed = [this] {
        m_upToDate = false;
        stopWatching();
    };
    if (m_model) {
        m_watches << QObject::connect(m_model, &QAbstractItemModel::rowsInserted, changed)
                  << QObject::connect(m_model, &QAbstractItemModel::rowsRemoved, changed)
                  << QObject::connect(m_model, &QAbstractItemModel::rowsMoved, changed)
                  << QObject::connect(m_model, &QAbstractItemModel::columnsInserted, changed)
                  << QObject::connect(m_model, &QAbstractItemModel::columnsRemoved, changed)
                  << QObject::connect(m_model, &QAbstractItemModel::columnsMoved, changed)
                  << QObject::connect(m_model, &QAbstractItemModel::layoutChanged, changed)
                  << QObject::connect(m_model, &QAbstractItemModel::modelReset, changed)
                  // Its indexes die with it; the view is then without a model,
                  // as it was before it had one, which alone would not tell.
                  << QObject::connect(m_model, &QObject::destroyed, changed);
    }
    // Expanding or collapsing changes which rows are listed, so it also makes the cache stale.
    if (QTreeView *treeView = tree()) {
        m_watches << QObject::connect(treeView, &QTreeView::expanded, changed)
                  << QObject::connect(treeView, &QTreeView::collapsed, changed);
    }
}

void VAccessibleItemView::stopWatching() const
{
    for (const QMetaObject::Connection &connection : std::as_const(m_watches))
        QObject::disconnect(connection);
    // Cleared so that the next watch() starts a fresh list.
    m_watches.clear();
}

} // namespace Widget
} // namespace Vekta
