/*
 * Converts one partition's description to and from a JSON object. Sizes are written as decimal
 * strings through sizeValue and read back with readSize, so 64-bit values survive a JSON round
 * trip. fromJson assigns every field, so nothing from earlier contents carries over.
 */
#include "ghostpartitioninfo.h"

#include "ghostjson.h"

using namespace GhostJson;

QJsonObject GhostPartitionInfo::toJson() const
{
    // Sector sizes and rota go out as JSON numbers and the flags as JSON booleans, so readInt and
    // readBool give the same values back.
    return QJsonObject{
        {QStringLiteral("deviceName"), deviceName},
        {QStringLiteral("kName"), kName},
        {QStringLiteral("pkName"), pkName},
        {QStringLiteral("uuid"), uuid},
        {QStringLiteral("label"), label},
        {QStringLiteral("type"), type},
        {QStringLiteral("fsType"), fsType},
        {QStringLiteral("mountPoint"), mountPoint},
        {QStringLiteral("totalSizeBytes"), sizeValue(totalSizeBytes)},
        {QStringLiteral("usedSizeBytes"), sizeValue(usedSizeBytes)},
        {QStringLiteral("logSectorSize"), logSectorSize},
        {QStringLiteral("phySectorSize"), phySectorSize},
        {QStringLiteral("rota"), rota},
        {QStringLiteral("isEncrypt"), isEncrypt},
        {QStringLiteral("isLvm"), isLvm},
    };
}

void GhostPartitionInfo::fromJson(const QJsonObject &object)
{
    deviceName = readString(object, QStringLiteral("deviceName"));
    kName = readString(object, QStringLiteral("kName"));
    pkName = readString(object, QStringLiteral("pkName"));
    uuid = readString(object, QStringLiteral("uuid"));
    label = readString(object, QStringLiteral("label"));
    type = readString(object, QStringLiteral("type"));
    fsType = readString(object, QStringLiteral("fsType"));
    mountPoint = readString(object, QStringLiteral("mountPoint"));
    // A size stored as a JSON number rather than as text reads as 0 here.
    totalSizeBytes = readSize(object, QStringLiteral("totalSizeBytes"));
    usedSizeBytes = readSize(object, QStringLiteral("usedSizeBytes"));
    // A missing sector size reads as -1, not the 0 that a default-constructed record holds.
    logSectorSize = readInt(object, QStringLiteral("logSectorSize"));
    phySectorSize = readInt(object, QStringLiteral("phySectorSize"));
    rota = readInt(object, QStringLiteral("rota"));
    isEncrypt = readBool(object, QStringLiteral("isEncrypt"));
    isLvm = readBool(object, QStringLiteral("isLvm"));
}
