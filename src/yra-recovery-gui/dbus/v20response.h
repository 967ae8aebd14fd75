#pragma once

#include "requesthead.h"

#include <QDBusArgument>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

/**
 * The result of a V20 operation as a signal payload reports it. It has a
 * D-Bus form, (ssiiisb), but is never sent: it is filled from JSON. A
 * default one carries a fresh operation identifier, so a payload without
 * "operateID" matches no request.
 */
struct V20Response : RequestHead
{
    int retCode = -1;
    int progress = 0; ///< percent
    QString errMsg;
    bool autoReboot = false; ///< the daemon reboots by itself
};
Q_DECLARE_METATYPE(V20Response)

QDBusArgument &operator<<(QDBusArgument &argument, const V20Response &response);
const QDBusArgument &operator>>(const QDBusArgument &argument, V20Response &response);

/// Sets each member whose key is present: "operateID", "userName",
/// "errMsg" (texts), "operateType", "retCode" (-1 when not a whole number),
/// "progress" (0 when not a whole number), "autoReboot" (false when not a bool).
void readV20ResponseJson(V20Response &response, const QJsonObject &object);
