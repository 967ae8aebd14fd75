#pragma once

#include <QList>
#include <QSharedPointer>
#include <QString>

/**
 * One line of a file-system table as FSTab reads it. A line of six fields
 * fills the six field members; a comment, an empty line or a line of any
 * other shape leaves them at their defaults.
 */
struct FSTabInfo
{
    bool isComment = false;  ///< the trimmed line begins with "#"
    bool isEmpty = false;    ///< the trimmed line is empty
    QString device;          ///< "UUID=...", a device path, a pseudo file system or a bind source
    QString mountPoint;
    QString type;            ///< file-system type
    QString options;         ///< mount options as written
    QString dump = QStringLiteral("0");
    QString pass = QStringLiteral("0");
    QString line;            ///< the line as read (tabs kept); empty for an empty line
};

/// The lines of one file in file order. Lookups hand back shared pointers
/// into the list, never copies of the records.
using FSTabInfoList = QList<QSharedPointer<FSTabInfo>>;
