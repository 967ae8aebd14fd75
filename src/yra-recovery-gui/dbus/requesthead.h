#pragma once

#include <QJsonObject>
#include <QString>
#include <QUuid>

/**
 * The three leading members of the requests that carry their own operation
 * identifier. A default head gets a fresh braced UUID text, so every request
 * made for an operation can be told apart from every other one in the
 * daemon's later reports; a copy keeps the identifier of its original.
 */
struct RequestHead
{
    QString operateID = QUuid::createUuid().toString(QUuid::WithBraces);
    QString userName;
    int operateType = -1;
};

/// "operateID", "userName" and "operateType"; "userName" is always the
/// empty text, whatever the member holds.
QJsonObject writeRequestHeadJson(const RequestHead &head);
