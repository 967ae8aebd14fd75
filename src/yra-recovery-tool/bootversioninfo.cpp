/*
 * Serialises one boot entry as a JSON object whose six string keys carry the struct's six fields.
 */
#include "bootversioninfo.h"

QJsonObject writeBootVersionJson(const BootVersionInfo &info)
{
    return QJsonObject{
        {QStringLiteral("version"), info.version},
        {QStringLiteral("kernel"), info.kernel},
        {QStringLiteral("initrd"), info.initrd},
        {QStringLiteral("scheme"), info.scheme},
        {QStringLiteral("display"), info.display},
        {QStringLiteral("uuid"), info.uuid},
    };
}
