/*
 * Turns the text of the daemon's ListOperateLogs reply into operation-log records. readOperateLogs
 * parses the text and takes its "logs" array, then fills one record per element through
 * readOperateLogJson.
 */
#include "operateloginfo.h"

#include "daemonjson.h"
#include "utils.h"

#include <QJsonArray>

void readOperateLogJson(OperateLogInfo &info, const QJsonObject &object)
{
    using namespace DaemonJson;
    info.time = decimal(object, QLatin1String("time"));
    info.operateType = number(object, QLatin1String("operateType"), 0);
    info.username = text(object, QLatin1String("username"));
    info.status = number(object, QLatin1String("status"), 0);
    info.remark = text(object, QLatin1String("remark"));
    info.reserve = text(object, QLatin1String("reserve"));
}

QList<OperateLogInfo> readOperateLogs(const QString &reply)
{
    const QJsonArray logs = Utils::stringToJsonObject(reply).value(QLatin1String("logs")).toArray();
    QList<OperateLogInfo> records;
    // Each element yields exactly one record, so the list can be reserved at the array's size up
    // front.
    records.reserve(logs.size());
    for (const QJsonValue &value : logs) {
        OperateLogInfo info;
        readOperateLogJson(info, value.toObject());
        records.append(info);
    }
    return records;
}
