#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

/**
 * The daemon's progress, result or error report as a module reads it from a
 * signal payload. It never travels as a D-Bus structure; it is a meta-type
 * so that modules can hand it on through signals.
 */
struct Response
{
    int retCode = -1;
    int progress = 0;     ///< percent
    int remainSecond = 0; ///< estimated seconds left
    int ostreeOperate = -1;
    int operateType = -1;
    QString errMsg;
    QString data;
    QString operateID;
    QString errCodeStr;
};
Q_DECLARE_METATYPE(Response)

/// Sets each member whose key is present: "retCode", "ostreeOperate" and
/// "operateType" (-1 when not a whole number), "progress" and "remainSecond"
/// (0 when not a whole number), "errMsg", "data", "operateID", "errCodeStr".
void readResponseJson(Response &response, const QJsonObject &object);

/// All nine members under the keys readResponseJson reads, always written:
/// read back, the object gives the same record.
QJsonObject writeResponseJson(const Response &response);
