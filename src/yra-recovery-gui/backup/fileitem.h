#pragma once

#include <QList>
#include <QString>

/**
 * One entry of the user-data selection tree: a file or a directory of the
 * data set, with the entries shown under it (one level).
 */
struct FileItem
{
    QString name;
    int kind = 0; ///< 0 a directory, any other value a file
    QList<FileItem> children;

    bool isDirectory() const { return kind == 0; }

    /// Two entries are the same entry when name and kind agree; the
    /// children do not count.
    bool operator==(const FileItem &other) const { return name == other.name && kind == other.kind; }
    bool operator!=(const FileItem &other) const { return !(*this == other); }
};
