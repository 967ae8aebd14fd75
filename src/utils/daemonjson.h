#pragma once

#include <QJsonObject>
#include <QString>

/**
 * How the daemon's JSON carries each member type: texts as JSON strings, ints
 * as JSON numbers, flags as JSON bools, and 64-bit times and sizes as decimal
 * text (never as JSON numbers, which cannot hold all of them exactly).
 *
 * Reading never fails: a missing key or a value of another JSON type gives
 * the empty text, false, 0 or the caller's fallback. The "IfPresent" forms
 * leave the member alone when the key is missing, and otherwise convert as
 * the plain forms do (a mistyped value still gives the fallback).
 */
namespace DaemonJson {

QString text(const QJsonObject &object, QLatin1String key);
/// The number when it is a whole number in the range of int, else @p fallback.
int number(const QJsonObject &object, QLatin1String key, int fallback);
bool flag(const QJsonObject &object, QLatin1String key);
/// A decimal text read as an unsigned 64-bit number; anything else gives 0.
quint64 decimal(const QJsonObject &object, QLatin1String key);

void textIfPresent(const QJsonObject &object, QLatin1String key, QString &member);
void numberIfPresent(const QJsonObject &object, QLatin1String key, int &member, int fallback);
void flagIfPresent(const QJsonObject &object, QLatin1String key, bool &member);

/// The decimal text under which a 64-bit value travels.
QString decimalText(quint64 value);

/// The conversions behind number() and decimal(), for readers that meet the
/// values elsewhere than in a QJsonObject.
int wholeNumber(double value, int fallback);
quint64 decimalValue(const QString &text);

} // namespace DaemonJson
