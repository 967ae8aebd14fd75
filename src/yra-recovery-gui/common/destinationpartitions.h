#pragma once

#include "partition.h"

#include <QJsonObject>
#include <QList>

class QComboBox;

namespace DestinationPartitions {

/**
 * Lists the partitions of the daemon's ListPartition answer
 * ({"disks":[{"disk", "partitions":[...]}]}) in @p combo, one item
 * "<disk>(<fsType>),  <name>,  (<used>/<size>)" each, and in @p partitions,
 * index-aligned with the items. Both are emptied first.
 */
void fill(const QJsonObject &disks, QComboBox *combo, QList<Partition> &partitions);

/**
 * The UUID of the partition that the current item of @p combo names, when
 * its file system takes a data backup. Empty when no item is current, when
 * @p partitions is not index-aligned with the items, or when the file system
 * does not take a data backup; only in this last case is @p unsupported
 * (when given) set to true, else to false.
 */
QString destinationUuid(const QComboBox *combo, const QList<Partition> &partitions, bool *unsupported = nullptr);

} // namespace DestinationPartitions
