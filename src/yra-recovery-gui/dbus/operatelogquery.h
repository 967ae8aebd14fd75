#pragma once

#include <QDBusArgument>
#include <QMetaType>
#include <QString>

/**
 * A query of the operation log, sent as the D-Bus structure (ittisb): all
 * six members travel. queryType is 0 for administrators, 8 for other users.
 * No sender sets the time window, reserved or flag.
 */
struct OperateLogQuery
{
    int queryType = -1;
    quint64 startTime = 0;
    quint64 endTime = 0;
    int reserved = 0;
    QString username;
    bool flag = true;
};
Q_DECLARE_METATYPE(OperateLogQuery)

QDBusArgument &operator<<(QDBusArgument &argument, const OperateLogQuery &query);
const QDBusArgument &operator>>(const QDBusArgument &argument, OperateLogQuery &query);
