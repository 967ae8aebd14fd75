#pragma once

#include "backupinfo.h"

#include <QDBusArgument>
#include <QMetaType>
#include <QString>

/**
 * A user-data restore, or the deletion of a backup (RemoveBackupInfo), sent
 * as the D-Bus structure (ss(sstsiistsssbitssiss)): the backup travels as a
 * nested structure.
 * The sender fills every member, the operation identifier included.
 */
struct UserDataRestoreRequest
{
    QString username;
    QString operateID;
    BackupInfo backupInfo;
};
Q_DECLARE_METATYPE(UserDataRestoreRequest)

QDBusArgument &operator<<(QDBusArgument &argument, const UserDataRestoreRequest &request);
const QDBusArgument &operator>>(const QDBusArgument &argument, UserDataRestoreRequest &request);
