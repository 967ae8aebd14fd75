#pragma once

#include <QJsonObject>
#include <QString>

/**
 * One row of the partition chooser's list: a disk (or volume group) header
 * row, itemType "root", or one of its partitions, itemType "item".
 *
 * Rows travel between the model and the delegate as JSON objects; the three
 * sizes go as decimal strings, so that byte counts above 2^53 survive.
 */
struct SelectPartitionItem
{
    QString uuid;
    QString itemType;
    QString deviceName; ///< the disk key of a partition row
    QString name;
    QString deviceType;
    QString mountPoint;
    quint64 size = 0;
    quint64 used = 0;
    quint64 free = 0;
    int partIndexInMap = -1; ///< position of a partition in its disk's list
    int partListSize = -1;   ///< number of partitions listed for its disk

    QJsonObject toJson() const;
    static SelectPartitionItem fromJson(const QJsonObject &object);
};
