#pragma once

#include <QString>
#include <QStringList>

/// One LVM volume group of the partition-table export.
struct SVGInfo
{
    QString id;         ///< braced UUID text
    QString name;
    QStringList pv;     ///< device paths, then the identifiers of partition records
    qint64 size = 0;    ///< MiB

    /// Volume groups are ordered by name.
    bool operator<(const SVGInfo &other) const { return name < other.name; }
};
