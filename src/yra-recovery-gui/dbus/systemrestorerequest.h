#pragma once

#include "backupinfo.h"

#include <QDBusArgument>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

/**
 * A system restore or a factory reset, sent as the D-Bus structure
 * (ss(sstsiistsssbitssiss)): the backup travels as a nested structure.
 * The sender fills every member, the operation identifier included.
 */
struct SystemRestoreRequest
{
    QString username;
    QString operateID;
    BackupInfo backupInfo;
};
Q_DECLARE_METATYPE(SystemRestoreRequest)

QDBusArgument &operator<<(QDBusArgument &argument, const SystemRestoreRequest &request);
const QDBusArgument &operator>>(const QDBusArgument &argument, SystemRestoreRequest &request);

/// "username", "operateID" and "backupInfo", the object of writeBackupInfoJson.
QJsonObject writeSystemRestoreRequestJson(const SystemRestoreRequest &request);
