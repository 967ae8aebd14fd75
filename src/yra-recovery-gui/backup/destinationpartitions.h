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

} // namespace DestinationPartitions
