#pragma once

#include "requesthead.h"

#include <QDBusArgument>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

/**
 * A backup, removal or cancel request of the V20 line, sent as the D-Bus
 * structure (ssissi). Senders pair operateType and actionType as 14/1 (full
 * backup), 15/2 (system backup), 22/2 (removal), 19/6 (cancel backup),
 * 20/7 (cancel restore) and 21/7 (cancel initialising restore).
 */
struct V20BackupReq : RequestHead
{
    QString backupPath;
    QString language;   ///< the sender's system locale name
    int actionType = 0; ///< 1 full backup, 2 system backup or removal, 6/7 cancel
};
Q_DECLARE_METATYPE(V20BackupReq)

QDBusArgument &operator<<(QDBusArgument &argument, const V20BackupReq &request);
const QDBusArgument &operator>>(const QDBusArgument &argument, V20BackupReq &request);

/// The head's keys, then "backupPath", "language" and "actionType".
QJsonObject writeV20BackupReqJson(const V20BackupReq &request);
