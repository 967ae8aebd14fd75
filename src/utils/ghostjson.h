#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The value rules shared by the records of a clone image's description:
// readers never fail, a missing or mistyped value becomes the stated
// default. Sizes travel as decimal text so that no 64-bit value loses
// precision in a JSON number.
namespace GhostJson {

inline QJsonValue sizeValue(quint64 size)
{
    return QString::number(size);
}

/// The decimal text under @p key; 0 when it is absent, no string or no
/// unsigned 64-bit decimal number.
inline quint64 readSize(const QJsonObject &object, const QString &key)
{
    bool ok = false;
    const quint64 size = object.value(key).toString().toULongLong(&ok, 10);
    return ok ? size : 0;
}

inline QString readString(const QJsonObject &object, const QString &key)
{
    return object.value(key).toString();
}

/// -1 when absent or no integral number in the int range.
inline int readInt(const QJsonObject &object, const QString &key)
{
    return object.value(key).toInt(-1);
}

inline bool readBool(const QJsonObject &object, const QString &key)
{
    return object.value(key).toBool(false);
}

/// Assigns @p field the string under @p key only when the key is present.
inline void readStringIfPresent(const QJsonObject &object, const QString &key, QString &field)
{
    if (object.contains(key))
        field = readString(object, key);
}

/// Assigns @p field the object under @p key only when the key is present
/// (an empty object when its value is no object).
inline void readObjectIfPresent(const QJsonObject &object, const QString &key, QJsonObject &field)
{
    if (object.contains(key))
        field = object.value(key).toObject();
}

/// Assigns @p field the array under @p key only when it is present and an
/// array.
inline void readArrayIfPresent(const QJsonObject &object, const QString &key, QJsonArray &field)
{
    if (object.value(key).isArray())
        field = object.value(key).toArray();
}

/// One record per element of @p array, in order; an element that is no
/// object reads as an empty object.
template<typename Record>
QList<Record> readList(const QJsonArray &array)
{
    QList<Record> records;
    for (const QJsonValue &element : array) {
        Record record;
        record.fromJson(element.toObject());
        records.append(record);
    }
    return records;
}

} // namespace GhostJson
