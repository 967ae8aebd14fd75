#pragma once

#include "requesthead.h"

#include <QDBusArgument>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

/**
 * A restore request of the V20 line, sent as the D-Bus structure (ssissbi).
 * Senders pair operateType and actionType as 16/3 (manual restore) and 18/4
 * (initialising restore).
 */
struct V20RestoreReq : RequestHead
{
    QString backupDir;
    QString language;        ///< the sender's system locale name
    bool formatData = false; ///< format the data partition while restoring
    int actionType = 0;      ///< 3 manual restore, 4 initialising restore
};
Q_DECLARE_METATYPE(V20RestoreReq)

QDBusArgument &operator<<(QDBusArgument &argument, const V20RestoreReq &request);
const QDBusArgument &operator>>(const QDBusArgument &argument, V20RestoreReq &request);

/// The head's keys, then "backupDir", "language", "formatData" and "actionType".
QJsonObject writeV20RestoreReqJson(const V20RestoreReq &request);
