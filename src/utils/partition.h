#pragma once

#include <QString>

class QJsonObject;

/**
 * One partition as the backup daemon describes it in its partition JSON
 * (the replies of ListPartition and GetPartition). The meaning of each value
 * is the daemon's; the four sizes are byte counts, sent as decimal texts.
 */
struct Partition
{
    QString name;        ///< device name without "/dev/"
    QString fsType;
    QString label;
    QString uuid;
    QString deviceType;
    QString mountPoint;
    quint64 fsSize = 0;
    quint64 size = 0;
    quint64 used = 0;
    quint64 free = 0;
    bool fsTypeSupported = false;
    bool fsTypeSupportedDataBackup = false; ///< a data backup may be written here
    bool externalDevice = false;            ///< a partition of an external disk
};

/// Assigns every field of @p partition from the keys of the same names in
/// @p object, so nothing of an earlier object remains. Never fails: a
/// missing or mistyped value gives an empty text, 0 or false; a size that is
/// not a JSON string holding a decimal number gives 0.
void readPartitionJson(Partition &partition, const QJsonObject &object);
