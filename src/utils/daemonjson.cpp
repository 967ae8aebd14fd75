/*
 * Converts the daemon's JSON values into members and back. The plain readers fetch a key and
 * convert it. The IfPresent readers first look the key up and change the member only when it is
 * found. Both number paths go through toNumber and then wholeNumber, so an int is judged the same
 * way everywhere, while sizes and times pass through decimalValue and decimalText as base-10 text.
 */
#include "daemonjson.h"

#include <QJsonValue>

#include <climits>
#include <cmath>

namespace {

int toNumber(const QJsonValue &value, int fallback)
{
    // A JSON string such as "5" is not a double, so it gives the fallback just as a missing key
    // does.
    return value.isDouble() ? DaemonJson::wholeNumber(value.toDouble(), fallback) : fallback;
}

} // namespace

int DaemonJson::wholeNumber(double value, int fallback)
{
    // 3.0 passes and gives 3; 2.5 fails the trunc test; NaN fails it too, since trunc(NaN) != NaN;
    // 3e9 and infinity fail the range test. All of these give the fallback.
    if (std::trunc(value) != value || value < INT_MIN || value > INT_MAX)
        return fallback;
    return static_cast<int>(value);
}

quint64 DaemonJson::decimalValue(const QString &text)
{
    bool ok = false;
    const quint64 value = text.toULongLong(&ok, 10);
    // A failed conversion gives 0, so the caller cannot tell bad text from a real zero.
    return ok ? value : 0;
}

QString DaemonJson::text(const QJsonObject &object, QLatin1String key)
{
    return object.value(key).toString();
}

int DaemonJson::number(const QJsonObject &object, QLatin1String key, int fallback)
{
    return toNumber(object.value(key), fallback);
}

bool DaemonJson::flag(const QJsonObject &object, QLatin1String key)
{
    return object.value(key).toBool(false);
}

quint64 DaemonJson::decimal(const QJsonObject &object, QLatin1String key)
{
    return decimalValue(object.value(key).toString());
}

void DaemonJson::textIfPresent(const QJsonObject &object, QLatin1String key, QString &member)
{
    const auto it = object.constFind(key);
    if (it != object.constEnd())
        member = it->toString();
}

void DaemonJson::numberIfPresent(const QJsonObject &object, QLatin1String key, int &member,
                                 int fallback)
{
    const auto it = object.constFind(key);
    if (it != object.constEnd())
        member = toNumber(*it, fallback);
}

void DaemonJson::flagIfPresent(const QJsonObject &object, QLatin1String key, bool &member)
{
    const auto it = object.constFind(key);
    if (it != object.constEnd())
        member = it->toBool(false);
}

QString DaemonJson::decimalText(quint64 value)
{
    return QString::number(value);
}
