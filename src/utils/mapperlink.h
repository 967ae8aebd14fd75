#pragma once

#include <QList>
#include <QString>

/**
 * One symbolic link of /dev/mapper/ (the "control" node excluded): a
 * device-mapper name and the device it stands for.
 */
struct MapperLink
{
    QString name;        ///< the link's file name, such as "vg-root"
    QString path;        ///< "/dev/mapper/" and the name
    QString devicePath;  ///< the device the link points to, such as "/dev/dm-1"

    /// The links in the directory's order (by name, ignoring case); empty
    /// when /dev/mapper/ is missing.
    static QList<MapperLink> list();
};
