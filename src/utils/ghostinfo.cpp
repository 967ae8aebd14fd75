/*
 * Converts a clone image's description between its struct form and one JSON object, using the
 * shared GhostJson readers so that a missing or mistyped value falls back to a default instead of
 * failing. toJson writes every field; fromJson reads them back. The nested parts (upgrade state,
 * tool version, disks, fstab) stay as raw JSON until a getter parses them into records. Each
 * getter parses again on every call.
 */
#include "ghostinfo.h"

#include "ghostjson.h"

using namespace GhostJson;

QJsonObject GhostInfo::toJson() const
{
    // Every key is written, and the arrays are written as arrays, so fromJson on this output
    // assigns every field again. diskSize goes out as decimal text.
    return QJsonObject{
        {QStringLiteral("platform"), platform},
        {QStringLiteral("hardwareType"), hardwareType},
        {QStringLiteral("sysProductName"), sysProductName},
        {QStringLiteral("ferrowTypeAlias"), ferrowTypeAlias},
        {QStringLiteral("cpuModel"), cpuModel},
        {QStringLiteral("displayDriver"), displayDriver},
        {QStringLiteral("systemUpgradeInfo"), systemUpgradeInfo},
        {QStringLiteral("ghostVersion"), ghostVersion},
        {QStringLiteral("diskInfo"), diskInfo},
        {QStringLiteral("fstab"), fstab},
        {QStringLiteral("dirSize"), dirSize},
        {QStringLiteral("diskSize"), sizeValue(diskSize)},
        {QStringLiteral("isEFI"), isEFI},
        {QStringLiteral("isFullInstall"), isFullInstall},
        {QStringLiteral("initOptApps"), initOptApps},
    };
}

void GhostInfo::fromJson(const QJsonObject &object)
{
    // Plain reads reset their field to "" or false when the key is absent. The IfPresent reads
    // keep the field's previous value. So fromJson on an already filled struct with a partial
    // object leaves some old values in place.
    platform = readString(object, QStringLiteral("platform"));
    readStringIfPresent(object, QStringLiteral("hardwareType"), hardwareType);
    readStringIfPresent(object, QStringLiteral("sysProductName"), sysProductName);
    readStringIfPresent(object, QStringLiteral("ferrowTypeAlias"), ferrowTypeAlias);
    cpuModel = readString(object, QStringLiteral("cpuModel"));
    displayDriver = readString(object, QStringLiteral("displayDriver"));
    readObjectIfPresent(object, QStringLiteral("systemUpgradeInfo"), systemUpgradeInfo);
    readObjectIfPresent(object, QStringLiteral("ghostVersion"), ghostVersion);
    readArrayIfPresent(object, QStringLiteral("diskInfo"), diskInfo);
    readArrayIfPresent(object, QStringLiteral("fstab"), fstab);
    readObjectIfPresent(object, QStringLiteral("dirSize"), dirSize);
    // A diskSize written as a JSON number instead of text reads as 0, because a non-string value
    // gives empty text.
    diskSize = readSize(object, QStringLiteral("diskSize"));
    isEFI = readBool(object, QStringLiteral("isEFI"));
    isFullInstall = readBool(object, QStringLiteral("isFullInstall"));
    readStringIfPresent(object, QStringLiteral("initOptApps"), initOptApps);
}

QList<GhostDiskInfo> GhostInfo::getDiskInfoList() const
{
    return readList<GhostDiskInfo>(diskInfo);
}

SystemUpgradeInfo GhostInfo::getSystemUpgradeInfo() const
{
    SystemUpgradeInfo info;
    // An empty object is not parsed, so the record keeps its own member defaults rather than what
    // its fromJson would assign for absent keys.
    if (!systemUpgradeInfo.isEmpty())
        info.fromJson(systemUpgradeInfo);
    return info;
}

AppVersion GhostInfo::getGhostVersion() const
{
    AppVersion version;
    // As for the upgrade state, an empty object leaves the record default-constructed.
    if (!ghostVersion.isEmpty())
        version.fromJson(ghostVersion);
    return version;
}

QList<FSTabRecord> GhostInfo::getFSTabRecords() const
{
    return readList<FSTabRecord>(fstab);
}
