#pragma once

#include <QJsonObject>

/**
 * Sizes of the main system directories in a clone image's description
 * ("dirSize"), each keyed by the directory's own path.
 */
struct GhostDirSizeInfo
{
    quint64 rootDirSize = 0;        ///< "/"
    quint64 rootbDirSize = 0;       ///< "/rootb"
    quint64 bootEfiDirSize = 0;     ///< "/boot/efi"
    quint64 rootHomeDirSize = 0;    ///< "/root"
    quint64 homeDirSize = 0;        ///< "/home"
    quint64 optDirSize = 0;         ///< "/opt"
    quint64 varDirSize = 0;         ///< "/var"
    quint64 tmpDirSize = 0;         ///< "/tmp"
    quint64 bootDirSize = 0;        ///< "/boot"
    quint64 srvDirSize = 0;         ///< "/srv"
    quint64 usrLocalDirSize = 0;    ///< "/usr/local"
    quint64 persistentDirSize = 0;  ///< "/persistent"

    QJsonObject toJson() const;
    void fromJson(const QJsonObject &object);
};
