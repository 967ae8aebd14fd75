#pragma once

#include "ghostpartitioninfo.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

/**
 * One disk that holds a system volume, in a clone image's description (an
 * element of "diskInfo"): its identity, how much of it the system uses and
 * the devices directly under it.
 */
struct GhostDiskInfo
{
    QString deviceName;
    QString vendor;
    QString mode;                               ///< the disk's model text
    quint64 totalSizeBytes = 0;
    quint64 allocTotalSizeBytes = 0;            ///< bytes of the system volumes
    quint64 usedSizeBytes = 0;
    quint64 lastPartitionTotalSizeBytes = 0;
    quint64 recoveryPartitionUsedSizeBytes = 0;
    quint64 curSysRootUsedSizeBytes = 0;
    quint64 anotherSysRootUsedSizeBytes = 0;
    quint64 efiUsedSizeBytes = 0;
    int mediaType = 0;                          ///< the disk's ROTA value
    bool isEncrypt = false;
    bool isLvm = false;
    bool isVirtualDisk = false;
    bool isRemovable = false;
    bool isCurRoot = false;
    bool isRootb = false;
    bool isEfi = false;
    QJsonArray partitionList;                   ///< GhostPartitionInfo objects

    QJsonObject toJson() const;
    /// Assigns every field; "partitionList" only when present and an array.
    void fromJson(const QJsonObject &object);
    QList<GhostPartitionInfo> getPartitionList() const;
};
