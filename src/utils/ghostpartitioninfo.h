#pragma once

#include <QJsonObject>
#include <QString>

/**
 * One partition or volume directly under a disk in a clone image's
 * description (an element of a disk's "partitionList").
 */
struct GhostPartitionInfo
{
    QString deviceName;         ///< "/dev/" and the kernel name
    QString kName;
    QString pkName;
    QString uuid;
    QString label;
    QString type;               ///< lsblk TYPE: "part", "crypt", "lvm" ...
    QString fsType;
    QString mountPoint;
    quint64 totalSizeBytes = 0;
    quint64 usedSizeBytes = 0;
    int logSectorSize = 0;
    int phySectorSize = 0;
    int rota = -1;              ///< 1 rotational, 0 not, -1 not reported
    bool isEncrypt = false;     ///< a system volume on LUKS-backed LVM
    bool isLvm = false;         ///< a system volume on LVM

    QJsonObject toJson() const;
    /// Assigns every field; absent or mistyped values give "", 0, -1, false.
    void fromJson(const QJsonObject &object);
};
