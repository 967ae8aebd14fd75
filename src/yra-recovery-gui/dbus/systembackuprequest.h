#pragma once

#include "requesthead.h"

#include <QDBusArgument>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

/**
 * A system backup, or the space check before it, sent as the D-Bus
 * structure (ssissss). No sender sets operateType, so it travels as -1.
 */
struct SystemBackupRequest : RequestHead
{
    QString snapshotName; ///< the senders use the operating-system version text
    QString rootUUID;
    QString destUUID;
    QString remark; ///< the user's note
};
Q_DECLARE_METATYPE(SystemBackupRequest)

QDBusArgument &operator<<(QDBusArgument &argument, const SystemBackupRequest &request);
const QDBusArgument &operator>>(const QDBusArgument &argument, SystemBackupRequest &request);

/// The head's keys, then "snapshotName", "rootUUID", "destUUID" and "remark".
QJsonObject writeSystemBackupRequestJson(const SystemBackupRequest &request);
