#pragma once

#include "appversion.h"
#include "fstabrecord.h"
#include "ghostdiskinfo.h"
#include "systemupgradeinfo.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

/**
 * The JSON description that goes with a system clone image: the machine it
 * was taken from, its disks, its fstab, the sizes of its main directories,
 * the A/B upgrade state and the version of the tool that made it. Nested
 * parts are kept as JSON and read into records on request.
 */
struct GhostInfo
{
    QString platform;
    QString hardwareType;
    QString sysProductName;
    QString ferrowTypeAlias;
    QString cpuModel;
    QString displayDriver;
    QJsonObject systemUpgradeInfo;  ///< a SystemUpgradeInfo
    QJsonObject ghostVersion;       ///< an AppVersion
    QJsonArray diskInfo;            ///< GhostDiskInfo objects
    QJsonArray fstab;               ///< FSTabRecord objects
    QJsonObject dirSize;            ///< a GhostDirSizeInfo
    quint64 diskSize = 0;
    bool isEFI = false;
    bool isFullInstall = false;
    QString initOptApps;

    QJsonObject toJson() const;
    /// Assigns "platform", "cpuModel", "displayDriver", "diskSize", "isEFI"
    /// and "isFullInstall" always; every other field only when its key is
    /// present (the arrays only when they are arrays).
    void fromJson(const QJsonObject &object);

    QList<GhostDiskInfo> getDiskInfoList() const;
    /// The upgrade state; a default record when systemUpgradeInfo is empty.
    SystemUpgradeInfo getSystemUpgradeInfo() const;
    /// The tool version; all parts -1 when ghostVersion is empty.
    AppVersion getGhostVersion() const;
    QList<FSTabRecord> getFSTabRecords() const;
};
