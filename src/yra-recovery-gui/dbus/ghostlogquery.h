#pragma once

#include <QDBusArgument>
#include <QMetaType>
#include <QString>

/**
 * A query of the clone-image log, sent as the D-Bus structure (ittisb).
 * The clone lists send queryType 0.
 * No sender sets the time window, reserved or flag.
 */
struct GhostLogQuery
{
    int queryType = -1;
    quint64 startTime = 0;
    quint64 endTime = 0;
    int reserved = 0;
    QString username;
    bool flag = true;
};
Q_DECLARE_METATYPE(GhostLogQuery)

QDBusArgument &operator<<(QDBusArgument &argument, const GhostLogQuery &query);
const QDBusArgument &operator>>(const QDBusArgument &argument, GhostLogQuery &query);
