/*
 * Converts the A/B upgrade state to and from a JSON object under the same four keys, with
 * GhostJson's readers doing the typed lookups.
 */
#include "systemupgradeinfo.h"

#include "ghostjson.h"

using namespace GhostJson;

QJsonObject SystemUpgradeInfo::toJson() const
{
    return QJsonObject{
        {QStringLiteral("rootUuid"), rootUuid},
        {QStringLiteral("rootPath"), rootPath},
        {QStringLiteral("mountPoint"), mountPoint},
        {QStringLiteral("isSystemUpgrade"), isSystemUpgrade},
    };
}

void SystemUpgradeInfo::fromJson(const QJsonObject &object)
{
    // Every field is assigned, so a key missing from the object replaces the old value with
    // whatever the reader returns for it.
    rootUuid = readString(object, QStringLiteral("rootUuid"));
    rootPath = readString(object, QStringLiteral("rootPath"));
    mountPoint = readString(object, QStringLiteral("mountPoint"));
    isSystemUpgrade = readBool(object, QStringLiteral("isSystemUpgrade"));
}
