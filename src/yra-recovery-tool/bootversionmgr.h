#pragma once

#include "bootversioninfo.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

/**
 * The boot list: one entry for every usable system snapshot on the backup
 * devices named in the settings file, as one line of compact JSON
 * ({"version_list":[...]}). Failures only leave entries out; the worst
 * result is an empty list.
 */
class BootVersionMgr
{
public:
    BootVersionMgr();
    ~BootVersionMgr();

    /// The boot list as compact JSON, without a trailing newline.
    QString getBootList();

    /// The backup devices: earlier ones first, then the current one.
    void readDeviceUuids(QStringList &uuids);
    /// Whether the device mounted at "/" is the one fstab mounts at "/".
    bool isRootOnFstabRoot();
    void getKernelAndInitrd(QString &kernel, QString &initrd);
    bool isBootSeparatePartition(const QString &fstabPath);
    /// False only when the device listing cannot be run; @p mountPoint
    /// stays empty when the device is not mounted.
    bool getMountPointByUUID(const QString &uuid, QString &mountPoint);
    void collectBootVersions(const QStringList &uuids, QList<BootVersionInfo> &entries);
    QJsonObject parseJson(const QString &text);
    QString listToJson(const QList<BootVersionInfo> &entries);

private:
    QString rootUuidFromDeviceList();
    QString fstabMountPointOf(const QString &uuid);
    void collectSnapshots(const QString &mountPoint, const BootVersionInfo &common,
                          QList<BootVersionInfo> &entries);
};
