#pragma once

#include "fstabinfo.h"

#include <QMap>
#include <QStringList>

/**
 * Reads a file-system table (fstab) into a list of line records and answers
 * questions about it: the UUIDs of the system's own file systems, the bind
 * mounts and their sources, the entry of a mount point or a UUID.
 *
 * The file is read anew at every getFSTabInfo(); callers that ask often keep
 * the list. Paths are read as given: the system's table is
 * SysRoot::path("/etc/fstab").
 *
 * Nothing is ever reported: a missing or unreadable file gives an empty list,
 * a malformed line an entry with default fields, and a lookup that finds
 * nothing a null pointer, an empty text, false or an empty list.
 */
class FSTab
{
public:
    FSTab() = delete;

    /// One record per line, empty lines included (so a file that ends with a
    /// line break ends with an empty record).
    static FSTabInfoList getFSTabInfo(const QString &path);

    /// Empties @p bindMap, then maps the mount point of every entry whose
    /// options contain "bind" to its source directory with "/" appended.
    /// A later entry for the same mount point wins.
    static void getBindMountMap(const FSTabInfoList &list, QMap<QString, QString> &bindMap);

    /// The UUID of a "UUID=<uuid>" device, quoted or not (FstabSource);
    /// empty for any other device.
    static QString getUUID(const QSharedPointer<FSTabInfo> &entry);

    /// The first mount entry (neither comment nor empty) for @p mountPoint.
    static QSharedPointer<FSTabInfo> findByMountPoint(const FSTabInfoList &list,
                                                      const QString &mountPoint);

    /// The first mount entry whose UUID is @p uuid. An empty @p uuid finds
    /// the first entry without a UUID.
    static QSharedPointer<FSTabInfo> findByUUID(const FSTabInfoList &list, const QString &uuid);

    /// Whether a mount entry that is no bind mount has the UUID @p uuid.
    /// An empty @p uuid is never a system UUID.
    static bool isSystemUUID(const QString &uuid, const FSTabInfoList &list);

    /// The distinct UUIDs of the mount entries that are no bind mounts, in
    /// order of first appearance.
    static QStringList getSystemUUIDList(const FSTabInfoList &list);

    /// Whether the table of the system below @p rootDir ("" for the running
    /// system, read below the root prefix) mounts @p uuid at "/".
    static bool isRootUUID(const QString &uuid, const QString &rootDir);
};
