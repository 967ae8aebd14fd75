#pragma once

#include <QString>

/// One LVM logical volume of the partition-table export, or the free space
/// left in its group (isValid false, never written).
struct SLVInfo
{
    QString id;         ///< braced UUID text
    QString filesystem;
    QString mountPoint;
    QString label;      ///< the file-system label, or the volume's name
    qint64 size = 0;    ///< MiB
    QString vg;         ///< owning volume group
    bool isValid = false;
};
