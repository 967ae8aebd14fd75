#pragma once

#include <QDBusArgument>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

/**
 * A system clone image request, sent as the D-Bus structure (sssssit).
 * Everything starts empty or 0, the operation identifier included: the
 * sender makes it.
 */
struct SystemCloneRequest
{
    QString username;
    QString operateID;
    QString destPath;     ///< directory chosen for the image
    QString destUUID;     ///< partition that holds that directory
    QString relativePath; ///< the directory's path inside that partition
    int operateType = 0;  ///< the senders put 10, system clone
    quint64 totalSize = 0; ///< bytes, as the preceding space report gave them
};
Q_DECLARE_METATYPE(SystemCloneRequest)

QDBusArgument &operator<<(QDBusArgument &argument, const SystemCloneRequest &request);
const QDBusArgument &operator>>(const QDBusArgument &argument, SystemCloneRequest &request);

/// "username", "operateID", "destPath", "destUUID", "relativePath",
/// "operateType" and "totalSize" (decimal text).
QJsonObject writeSystemCloneRequestJson(const SystemCloneRequest &request);
