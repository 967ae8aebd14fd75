#pragma once

#include <QString>

/**
 * One partition of the partition-table export: what lsblk, fdisk and parted
 * tell of it, and the identifier by which the export's volume groups name
 * it.
 */
struct SPartitionInfo
{
    QString id;                 ///< braced UUID text, fresh per record
    QString filesystem;         ///< lsblk "fstype"
    QString mountPoint;
    QString label;
    QString device;             ///< path of the disk that holds it
    QString path;               ///< its own path, such as /dev/sda3
    int partType = -1;          ///< -1 unset, 0 logical, 1 extended, 2 primary
    qint64 startPoint = 0;      ///< first sector
    qint64 endPoint = 0;        ///< last sector
    qint64 size = 0;            ///< MiB
    qint64 sectorSize = 0;      ///< logical sector size in bytes
    qint64 phySectorSize = 0;
    qint64 deviceSize = 0;      ///< size of the holding disk in MiB
    int partNumber = 0;
    bool isStartPoint = false;
    bool isNeedFormat = false;
    bool isEfi = false;
    bool isLvmPv = false;       ///< a physical volume of a known volume group
};
