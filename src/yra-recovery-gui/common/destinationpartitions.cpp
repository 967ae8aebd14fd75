/*
 * Turns the daemon's partition list into combo-box items plus a list of Partition records at the
 * same indices, then maps the current item back to a UUID. fill sets up this index alignment, and
 * destinationUuid checks it before it reads a record.
 */
#include "destinationpartitions.h"

#include "utils.h"

#include <QComboBox>
#include <QJsonArray>

namespace DestinationPartitions {

void fill(const QJsonObject &disks, QComboBox *combo, QList<Partition> &partitions)
{
    combo->clear();
    partitions.clear();
    const QJsonArray diskList = disks.value(QLatin1String("disks")).toArray();
    for (const QJsonValue &diskValue : diskList) {
        const QJsonObject disk = diskValue.toObject();
        const QString diskName = disk.value(QLatin1String("disk")).toString();
        const QJsonArray diskPartitions = disk.value(QLatin1String("partitions")).toArray();
        for (const QJsonValue &partitionValue : diskPartitions) {
            Partition partition;
            readPartitionJson(partition, partitionValue.toObject());
            partitions.append(partition);
            // Disks and their partitions keep their JSON order, so item i of the combo and
            // partitions[i] describe the same partition.
            combo->addItem(QStringLiteral("%1(%2),  %3,  (%4/%5)")
                               .arg(diskName, partition.fsType, partition.name, Utils::formatBytes(partition.used),
                                    Utils::formatBytes(partition.size)));
        }
    }
}

QString destinationUuid(const QComboBox *combo, const QList<Partition> &partitions, bool *unsupported)
{
    if (unsupported)
        *unsupported = false;
    const int index = combo->currentIndex();
    // For example, three items against two records, or no current item, return empty and leave
    // unsupported false.
    if (partitions.size() != combo->count() || index < 0)
        return QString();
    const Partition &partition = partitions.at(index);
    // Only a file system that takes a data backup yields a UUID. Any other file system sets
    // unsupported.
    if (partition.fsTypeSupportedDataBackup)
        return partition.uuid;
    if (unsupported)
        *unsupported = true;
    return QString();
}

} // namespace DestinationPartitions
