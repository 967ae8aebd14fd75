#pragma once

#include "selectpartitionitem.h"

#include <QAbstractTableModel>
#include <QList>
#include <QMap>

/**
 * The rows of the partition chooser: for every disk key, in ascending key
 * order, a header row followed by the disk's partitions in the daemon's
 * order. Every cell of a row holds the row's item as its JSON object; the
 * delegate draws what belongs in each column.
 */
class SelectPartitionItemModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit SelectPartitionItemModel(int columnCount, QObject *parent = nullptr);

    void setHeaders(const QStringList &headers);
    /// A copy of the item of @p row; a default item outside the list.
    SelectPartitionItem getItem(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

public Q_SLOTS:
    /// Rebuilds every row from the disks' partition objects, in one reset.
    void setDatas(QMap<QString, QList<QJsonObject>> modeData);

private:
    QList<SelectPartitionItem> m_items;
    QStringList m_headers;
    int m_columnCount;
};
