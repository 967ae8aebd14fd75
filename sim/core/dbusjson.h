#pragma once

#include <QJsonValue>
#include <QStringList>
#include <QVariant>

class QDBusArgument;

/**
 * Conversion between JSON values and D-Bus values of a given signature, so
 * that a script written in JSON can answer with the exact wire types of an
 * interface and every call can be logged in a readable form.
 *
 * Structures are JSON arrays in member order, dictionaries JSON objects.
 * A variant takes its type from the JSON value (bool b, whole number i or x,
 * other number d, text s, list of texts as, object a{sv}) unless the value is
 * written as {"@type": "<signature>", "value": ...}.
 */
namespace DBusJson {

/// Splits a signature into its complete types: "s(ii)as" -> "s", "(ii)", "as".
QStringList splitSignature(const QString &signature);

/// The value of one complete type @p type, ready to append to a message.
/// Missing or mistyped JSON gives the zero value of the type.
QVariant toDBus(const QJsonValue &value, const QString &type);

/// The zero value of @p type: 0, false, "", empty containers.
QVariant zeroValue(const QString &type);

/// A received argument as JSON.
QJsonValue fromDBus(const QVariant &value);

/// False when @p type contains a part this converter cannot write (arrays or
/// dictionary values of structures); the script answers those with an error.
bool canWrite(const QString &type);

} // namespace DBusJson
