#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

/// One entry of the operation log, as the "logs" array of the daemon's
/// ListOperateLogs reply holds it.
struct OperateLogInfo
{
    quint64 time = 0; ///< milliseconds since the epoch
    int operateType = 0;
    QString username;
    int status = 0;
    QString remark;
    QString reserve;
};

/// Sets every member from its key of the same name: "time" from decimal
/// text, ints 0 when missing or mistyped, texts empty.
void readOperateLogJson(OperateLogInfo &info, const QJsonObject &object);

/// The entries of a ListOperateLogs reply, in the order of its "logs"
/// array. Text that is no JSON object, or has no "logs" array, gives none;
/// an element that is no object gives an entry of defaults.
QList<OperateLogInfo> readOperateLogs(const QString &reply);
