/*
 * Converts one disk record to and from a JSON object with a fixed key per field. The quint64 sizes
 * go through the GhostJson helpers sizeValue and readSize. The partition list stays raw JSON until
 * getPartitionList turns it into records.
 */
#include "ghostdiskinfo.h"

#include "ghostjson.h"

using namespace GhostJson;

QJsonObject GhostDiskInfo::toJson() const
{
    // The key names here and in fromJson must match one for one; a name that differs drops that
    // field on a round trip without any error.
    return QJsonObject{
        {QStringLiteral("deviceName"), deviceName},
        {QStringLiteral("vendor"), vendor},
        {QStringLiteral("mode"), mode},
        {QStringLiteral("totalSizeBytes"), sizeValue(totalSizeBytes)},
        {QStringLiteral("allocTotalSizeBytes"), sizeValue(allocTotalSizeBytes)},
        {QStringLiteral("usedSizeBytes"), sizeValue(usedSizeBytes)},
        {QStringLiteral("lastPartitionTotalSizeBytes"), sizeValue(lastPartitionTotalSizeBytes)},
        {QStringLiteral("recoveryPartitionUsedSizeBytes"), sizeValue(recoveryPartitionUsedSizeBytes)},
        {QStringLiteral("curSysRootUsedSizeBytes"), sizeValue(curSysRootUsedSizeBytes)},
        {QStringLiteral("anotherSysRootUsedSizeBytes"), sizeValue(anotherSysRootUsedSizeBytes)},
        {QStringLiteral("efiUsedSizeBytes"), sizeValue(efiUsedSizeBytes)},
        {QStringLiteral("mediaType"), mediaType},
        {QStringLiteral("isEncrypt"), isEncrypt},
        {QStringLiteral("isLvm"), isLvm},
        {QStringLiteral("isVirtualDisk"), isVirtualDisk},
        {QStringLiteral("isRemovable"), isRemovable},
        {QStringLiteral("isCurRoot"), isCurRoot},
        {QStringLiteral("isRootb"), isRootb},
        {QStringLiteral("isEfi"), isEfi},
        {QStringLiteral("partitionList"), partitionList},
    };
}

void GhostDiskInfo::fromJson(const QJsonObject &object)
{
    deviceName = readString(object, QStringLiteral("deviceName"));
    vendor = readString(object, QStringLiteral("vendor"));
    mode = readString(object, QStringLiteral("mode"));
    totalSizeBytes = readSize(object, QStringLiteral("totalSizeBytes"));
    allocTotalSizeBytes = readSize(object, QStringLiteral("allocTotalSizeBytes"));
    usedSizeBytes = readSize(object, QStringLiteral("usedSizeBytes"));
    lastPartitionTotalSizeBytes = readSize(object, QStringLiteral("lastPartitionTotalSizeBytes"));
    recoveryPartitionUsedSizeBytes = readSize(object, QStringLiteral("recoveryPartitionUsedSizeBytes"));
    curSysRootUsedSizeBytes = readSize(object, QStringLiteral("curSysRootUsedSizeBytes"));
    anotherSysRootUsedSizeBytes = readSize(object, QStringLiteral("anotherSysRootUsedSizeBytes"));
    efiUsedSizeBytes = readSize(object, QStringLiteral("efiUsedSizeBytes"));
    mediaType = readInt(object, QStringLiteral("mediaType"));
    isEncrypt = readBool(object, QStringLiteral("isEncrypt"));
    isLvm = readBool(object, QStringLiteral("isLvm"));
    isVirtualDisk = readBool(object, QStringLiteral("isVirtualDisk"));
    isRemovable = readBool(object, QStringLiteral("isRemovable"));
    isCurRoot = readBool(object, QStringLiteral("isCurRoot"));
    isRootb = readBool(object, QStringLiteral("isRootb"));
    isEfi = readBool(object, QStringLiteral("isEfi"));
    // Unlike every other field, partitionList is left as it was when the key is missing or not an
    // array. A record reused across fromJson calls therefore keeps its earlier partitions.
    readArrayIfPresent(object, QStringLiteral("partitionList"), partitionList);
}

QList<GhostPartitionInfo> GhostDiskInfo::getPartitionList() const
{
    // Built from partitionList at each call by converting each array element to a
    // GhostPartitionInfo.
    return readList<GhostPartitionInfo>(partitionList);
}
