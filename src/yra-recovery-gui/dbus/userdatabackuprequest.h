#pragma once

#include <QDBusArgument>
#include <QMetaType>
#include <QString>
#include <QStringList>

/**
 * A user-data backup, or the space check before it, sent as the D-Bus
 * structure (sssssasass). Everything starts empty; the sender makes the
 * operation identifier.
 */
struct UserDataBackupRequest
{
    QString username;
    QString rootUUID;
    QString destUUID;
    QString remark; ///< the user's note
    QString operateID;
    QStringList excludePaths;
    QStringList backupPaths;
    QString totalSizeBytes; ///< decimal byte count from the daemon's size report
};
Q_DECLARE_METATYPE(UserDataBackupRequest)

QDBusArgument &operator<<(QDBusArgument &argument, const UserDataBackupRequest &request);
const QDBusArgument &operator>>(const QDBusArgument &argument, UserDataBackupRequest &request);
