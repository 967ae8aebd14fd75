/*
 * Keeps its own count of top-level rows, raised by appendRow() and reset by clear(), and reports
 * that count and a fixed two columns to views, with no rows or columns below any row. Header text
 * for both columns comes from the model itself; other header roles fall back on the items only for
 * columns they actually hold.
 */
#include "treeviewmodel.h"

#include <QCoreApplication>

TreeViewModel::TreeViewModel(QObject *parent)
    : QStandardItemModel(parent)
{
}

void TreeViewModel::appendRow(const QList<QStandardItem *> &items)
{
    QStandardItemModel::appendRow(items);
    // Views see rows only through this count, so rows added by other QStandardItemModel calls stay
    // hidden from them.
    ++m_rowCount;
}

void TreeViewModel::clear()
{
    QStandardItemModel::clear();
    m_rowCount = 0;
}

int TreeViewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int TreeViewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant TreeViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        if (section == 0)
            return QCoreApplication::translate("Recovery.Table.Header", "Backup File");
        if (section == 1)
            return QCoreApplication::translate("Recovery.Table.Header", "Time");
        break;
    case Qt::TextAlignmentRole:
        return uint(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::InitialSortOrderRole:
        return QVariant::fromValue(Qt::DescendingOrder);
    default:
        break;
    }
    // The items hold fewer columns than the two the model shows until its
    // first row (none after clear()); a column they lack has nothing more.
    const int held = orientation == Qt::Horizontal ? QStandardItemModel::columnCount() : QStandardItemModel::rowCount();
    if (section >= held)
        return QVariant();
    return QStandardItemModel::headerData(section, orientation, role);
}
