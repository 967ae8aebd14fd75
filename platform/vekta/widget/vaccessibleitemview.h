#pragma once

#include "vaccessiblewidget.h"

#include <QHash>
#include <QItemSelectionModel>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>

class QAbstractItemModel;
class QTreeView;

namespace Vekta {
namespace Widget {

/**
 * A list view or a tree view as assistive technology sees it: a list of
 * list items, or a table (a tree where items can expand) of the header's
 * column headers followed by the cells of the rows on show, row by row,
 * numbered as the view numbers them in the events it sends. Each item
 * (VAccessibleItem) has as its child the widget the view shows on it, if
 * any, so that the buttons of a table row can be found and pressed.
 *
 * Nothing is done while the view fills: items are made when they are
 * asked for and kept while their rows live; the rows on show are listed
 * when first asked for, and listed again when asked for after the model
 * changed or was deleted, or the user expanded or collapsed an item (what
 * the tree changes without a signal, expandAll() or a hidden row, is seen
 * at the next change of the model).
 */
class VAccessibleItemView : public VAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit VAccessibleItemView(QAbstractItemView *view);
    ~VAccessibleItemView() override;

    QAbstractItemView *view() const;
    /// The role of the view's items: list item, tree item or cell.
    QAccessible::Role itemRole() const;
    /// The item of @p index, made on first use.
    QAccessibleInterface *item(const QModelIndex &index) const;
    /// The item the view shows @p widget on, or null.
    QAccessibleInterface *itemShowing(const QWidget *widget) const;
    /// The header of the column of @p section, null without a header.
    QAccessibleInterface *headerCell(int section) const;
    /// The place of @p index among the rows on show, or -1.
    int rowOf(const QModelIndex &index) const;
    /// The column of the model's column @p section, or -1.
    int columnOf(int section) const;

    QAccessible::Role role() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

private:
    QTreeView *tree() const;
    bool hasHeader() const;
    /// The model's column of @p column.
    int sectionOf(int column) const;
    /// The first cell of each row on show, top to bottom.
    const QList<QModelIndex> &rows() const;
    void listRows(const QModelIndex &parent) const;
    QModelIndex cellIndex(int row, int column) const;
    bool selectRow(int row, QItemSelectionModel::SelectionFlags flags);

    /// Brings the kept rows and items up to date with the model.
    void update() const;
    void watch() const;
    void stopWatching() const;

    struct Item
    {
        QPersistentModelIndex index;
        QAccessible::Id id;
    };

    mutable bool m_upToDate = false;
    mutable QPointer<QAbstractItemModel> m_model;
    mutable QPersistentModelIndex m_root;
    mutable QList<QMetaObject::Connection> m_watches;
    mutable bool m_rowsListed = false;
    mutable QList<QModelIndex> m_rows;
    mutable QHash<QModelIndex, int> m_rowOf;
    mutable QList<Item> m_items;
    mutable QHash<QModelIndex, QAccessible::Id> m_itemOf;
    mutable QHash<int, QAccessible::Id> m_headerCells;
};

} // namespace Widget
} // namespace Vekta
