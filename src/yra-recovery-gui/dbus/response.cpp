/*
 * Reads a daemon report from its JSON payload into a Response, and writes a Response back as JSON.
 * Reading leaves a member untouched when its key is absent, so one record can take several
 * payloads in turn. Writing always emits all nine keys.
 */
#include "response.h"

#include "daemonjson.h"

void readResponseJson(Response &response, const QJsonObject &object)
{
    using namespace DaemonJson;
    // The last argument is the value used when the key is present but holds no whole number. For
    // every member it equals that member's default, so a mistyped key reads the same as a fresh
    // record.
    numberIfPresent(object, QLatin1String("retCode"), response.retCode, -1);
    numberIfPresent(object, QLatin1String("progress"), response.progress, 0);
    numberIfPresent(object, QLatin1String("remainSecond"), response.remainSecond, 0);
    numberIfPresent(object, QLatin1String("ostreeOperate"), response.ostreeOperate, -1);
    numberIfPresent(object, QLatin1String("operateType"), response.operateType, -1);
    textIfPresent(object, QLatin1String("errMsg"), response.errMsg);
    textIfPresent(object, QLatin1String("data"), response.data);
    textIfPresent(object, QLatin1String("operateID"), response.operateID);
    textIfPresent(object, QLatin1String("errCodeStr"), response.errCodeStr);
}

QJsonObject writeResponseJson(const Response &response)
{
    return QJsonObject{{QStringLiteral("retCode"), response.retCode},
                       {QStringLiteral("progress"), response.progress},
                       {QStringLiteral("remainSecond"), response.remainSecond},
                       {QStringLiteral("ostreeOperate"), response.ostreeOperate},
                       {QStringLiteral("operateType"), response.operateType},
                       {QStringLiteral("errMsg"), response.errMsg},
                       {QStringLiteral("data"), response.data},
                       {QStringLiteral("operateID"), response.operateID},
                       {QStringLiteral("errCodeStr"), response.errCodeStr}};
}
