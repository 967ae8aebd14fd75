/*
 * Flattens a map from disk keys to lists of partition JSON objects into one row list that a table
 * view reads. setDatas resets the model and rebuilds that list: each disk gives a "root" header
 * row, followed by one "item" row per partition. Each partition row carries its position in its
 * disk's list and the length of that list. data() returns the row item's JSON for every role and
 * column, while getItem() gives callers a copy with the fields already parsed.
 */
#include "selectpartitionitemmodel.h"

#include <QVariant>

namespace {

// The daemon sends sizes as decimal strings or as numbers.
quint64 readSize(const QJsonObject &object, const QString &key)
{
    // toVariant gives a QString for a JSON string and a double for a number, and toULongLong
    // parses either one; a missing key or an unparsable string gives 0.
    return object.value(key).toVariant().toULongLong();
}

} // namespace

SelectPartitionItemModel::SelectPartitionItemModel(int columnCount, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columnCount(columnCount)
{
}

void SelectPartitionItemModel::setHeaders(const QStringList &headers)
{
    m_headers = headers;
}

SelectPartitionItem SelectPartitionItemModel::getItem(int row) const
{
    // Out-of-range rows get a default item, so callers never reach m_items.at with a bad row.
    if (row < 0 || row >= m_items.size())
        return SelectPartitionItem();
    return m_items.at(row);
}

int SelectPartitionItemModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_items.size());
}

int SelectPartitionItemModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columnCount;
}

QVariant SelectPartitionItemModel::data(const QModelIndex &index, int role) const
{
    // Every role and every column get the same JSON, so the delegate has to pick what each cell
    // shows. A valid index from this model never has a negative row.
    Q_UNUSED(role)
    if (!index.isValid() || index.row() >= m_items.size())
        return QVariant();
    return m_items.at(index.row()).toJson();
}

QVariant SelectPartitionItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0 && section < m_headers.size())
        return m_headers.at(section);
    return QVariant();
}

void SelectPartitionItemModel::setDatas(QMap<QString, QList<QJsonObject>> modeData)
{
    // The whole rebuild sits between one begin and one end reset, so attached views drop their old
    // indexes once instead of row by row.
    beginResetModel();
    m_items.clear();
    // QMap iterates in ascending key order, so disks appear sorted by key, whatever order the
    // caller built the map in.
    for (auto disk = modeData.cbegin(); disk != modeData.cend(); ++disk) {
        const QList<QJsonObject> &partitions = disk.value();
        SelectPartitionItem header;
        header.itemType = QStringLiteral("root");
        header.name = disk.key();
        // A disk with no partitions still gets a header row; its deviceType stays empty.
        if (!partitions.isEmpty())
            header.deviceType = partitions.first().value(QStringLiteral("deviceType")).toString();
        m_items.append(header);

        for (int i = 0; i < partitions.size(); ++i) {
            const QJsonObject &object = partitions.at(i);
            SelectPartitionItem item;
            item.uuid = object.value(QStringLiteral("uuid")).toString();
            item.name = object.value(QStringLiteral("name")).toString();
            item.deviceType = object.value(QStringLiteral("deviceType")).toString();
            item.mountPoint = object.value(QStringLiteral("mountPoint")).toString();
            item.itemType = QStringLiteral("item");
            item.deviceName = disk.key();
            // For the third of three partitions this gives index 2 and size 3, which the tree view
            // draws as the bottom end of the disk's rounded block.
            item.partIndexInMap = i;
            item.partListSize = int(partitions.size());
            item.size = readSize(object, QStringLiteral("size"));
            item.used = readSize(object, QStringLiteral("used"));
            item.free = readSize(object, QStringLiteral("free"));
            m_items.append(item);
        }
    }
    endResetModel();
}
