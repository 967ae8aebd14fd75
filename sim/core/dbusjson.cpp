/*
 * Converts between JSON values and Qt D-Bus values, guided by D-Bus signature strings.
 * splitSignature() cuts a signature into complete types. toDBus() builds a value for one type:
 * basic types, variants, string lists and byte arrays directly, everything else by marshalling
 * into a QDBusArgument through writeArgument(). fromDBus() goes the other way, unpacking
 * QDBusArgument contents with decodeArgument(). canWrite() tells which types toDBus() can marshal,
 * and inferVariant() picks a type for variant contents unless the JSON names one with "@type".
 */
#include "dbusjson.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusSignature>
#include <QDBusVariant>
#include <QJsonArray>
#include <QJsonObject>

namespace DBusJson {

namespace {

// Length of the complete type that starts at @p pos.
int typeLength(const QString &signature, int pos)
{
    // Running off the end yields 0, which every caller treats as a malformed type.
    if (pos >= signature.size())
        return 0;
    const QChar c = signature.at(pos);
    // An array is its marker plus its element: "aai" gives 1 + 1 + 1 = 3.
    if (c == QLatin1Char('a'))
        return 1 + typeLength(signature, pos + 1);
    // Containers scan member types up to the closer; an unclosed or broken one yields 0. For
    // example, "(si)x" at 0 ends at index 3, giving 4.
    if (c == QLatin1Char('(') || c == QLatin1Char('{')) {
        const QChar close = c == QLatin1Char('(') ? QLatin1Char(')') : QLatin1Char('}');
        int i = pos + 1;
        while (i < signature.size() && signature.at(i) != close) {
            const int len = typeLength(signature, i);
            if (len == 0)
                return 0;
            i += len;
        }
        return i < signature.size() ? i - pos + 1 : 0;
    }
    return 1;
}

bool isBasic(const QString &type)
{
    // Only one-letter basic codes count; "v" is handled separately by every caller.
    return type.size() == 1 && QStringLiteral("ybnqiuxtdsog").contains(type);
}

QVariant basicValue(const QJsonValue &value, QChar code)
{
    // Numbers written as strings are parsed too, so "42" works like 42; null and unparseable text
    // give 0.
    const double number = value.isString() ? value.toString().toDouble() : value.toDouble();
    switch (code.toLatin1()) {
    case 'y': return QVariant::fromValue(uchar(number));
    // From a string, only the exact text "true" is true.
    case 'b': return value.isString() ? value.toString() == QLatin1String("true") : value.toBool();
    case 'n': return QVariant::fromValue(short(number));
    case 'q': return QVariant::fromValue(ushort(number));
    case 'i': return QVariant::fromValue(int(number));
    case 'u': return QVariant::fromValue(uint(number));
    // 64-bit types parse strings directly, keeping digits beyond a double's 53-bit precision.
    case 'x': return value.isString() ? QVariant::fromValue(value.toString().toLongLong())
                                      : QVariant::fromValue(qlonglong(number));
    case 't': return value.isString() ? QVariant::fromValue(value.toString().toULongLong())
                                      : QVariant::fromValue(qulonglong(number));
    case 'd': return number;
    // A non-string value gives the root path "/", which is what zeroValue() returns for "o".
    case 'o': return QVariant::fromValue(QDBusObjectPath(value.toString(QStringLiteral("/"))));
    case 'g': return QVariant::fromValue(QDBusSignature(value.toString()));
    default: break;
    }
    // Strings and unknown codes end up as text; a non-string such as 5 becomes "5".
    return value.isString() ? value.toString() : value.toVariant().toString();
}

QVariant inferVariant(const QJsonValue &value)
{
    // An object with "@type" lets the script choose the type, as in {"@type": "i", "value": 0}.
    if (value.isObject() && value.toObject().contains(QLatin1String("@type"))) {
        const QJsonObject typed = value.toObject();
        return toDBus(typed.value(QLatin1String("value")), typed.value(QLatin1String("@type")).toString());
    }
    switch (value.type()) {
    case QJsonValue::Bool: return value.toBool();
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Whole numbers become int when they fit and qlonglong otherwise: 3 gives int 3, 5e9 gives
        // qlonglong, 2.5 stays a double.
        if (d == double(qint64(d)))
            return d >= INT_MIN && d <= INT_MAX ? QVariant(int(d)) : QVariant(qlonglong(d));
        return d;
    }
    case QJsonValue::String: return value.toString();
    // Arrays are always sent as string lists; items that are not strings become empty strings.
    case QJsonValue::Array: {
        QStringList texts;
        for (const QJsonValue &item : value.toArray())
            texts.append(item.toString());
        return texts;
    }
    // Objects become a{sv}, with each member wrapped in its own inferred variant.
    case QJsonValue::Object: {
        QVariantMap map;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            map.insert(it.key(), QVariant::fromValue(QDBusVariant(inferVariant(it.value()))));
        return map;
    }
    default: return QString();
    }
}

// The Qt type whose D-Bus signature is @p type, for array elements and
// dictionary values; invalid when Qt has none.
QMetaType metaTypeFor(const QString &type)
{
    // The meta type is read off the variant basicValue() builds from a null value: "i" yields int,
    // "s" QString.
    if (isBasic(type))
        return basicValue(QJsonValue(), type.at(0)).metaType();
    if (type == QLatin1String("v")) return QMetaType::fromType<QDBusVariant>();
    if (type == QLatin1String("as")) return QMetaType::fromType<QStringList>();
    if (type == QLatin1String("ay")) return QMetaType::fromType<QByteArray>();
    if (type == QLatin1String("a{sv}")) return QMetaType::fromType<QVariantMap>();
    if (type == QLatin1String("ao")) return QMetaType::fromType<QList<QDBusObjectPath>>();
    // An invalid type makes canWrite() reject the array or dictionary that needs it.
    return QMetaType();
}

void writeArgument(QDBusArgument &arg, const QJsonValue &value, const QString &type);

// Dispatches on the type basicValue() produced; any other type writes nothing.
void writeBasic(QDBusArgument &arg, const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::UChar: arg << v.value<uchar>(); break;
    case QMetaType::Bool: arg << v.toBool(); break;
    case QMetaType::Short: arg << v.value<short>(); break;
    case QMetaType::UShort: arg << v.value<ushort>(); break;
    case QMetaType::Int: arg << v.toInt(); break;
    case QMetaType::UInt: arg << v.toUInt(); break;
    case QMetaType::LongLong: arg << v.toLongLong(); break;
    case QMetaType::ULongLong: arg << v.toULongLong(); break;
    case QMetaType::Double: arg << v.toDouble(); break;
    case QMetaType::QString: arg << v.toString(); break;
    default:
        if (v.metaType() == QMetaType::fromType<QDBusObjectPath>())
            arg << v.value<QDBusObjectPath>();
        else if (v.metaType() == QMetaType::fromType<QDBusSignature>())
            arg << v.value<QDBusSignature>();
        break;
    }
}

void writeArgument(QDBusArgument &arg, const QJsonValue &value, const QString &type)
{
    if (isBasic(type)) {
        writeBasic(arg, basicValue(value, type.at(0)));
    } else if (type == QLatin1String("v")) {
        arg << QDBusVariant(inferVariant(value));
    } else if (type == QLatin1String("ay")) {
        // Bytes come from the JSON string's UTF-8 encoding.
        arg << value.toString().toUtf8();
    } else if (type.startsWith(QLatin1Char('('))) {
        // Members are filled by position; missing array items read as undefined and become zero
        // values.
        const QStringList members = splitSignature(type.mid(1, type.size() - 2));
        const QJsonArray items = value.toArray();
        arg.beginStructure();
        for (int i = 0; i < members.size(); ++i)
            writeArgument(arg, items.at(i), members.at(i));
        arg.endStructure();
    } else if (type.startsWith(QLatin1String("a{"))) {
        // "a{sv}" becomes ["s", "v"]. Keys come from the JSON object's text keys, so a key "7" of
        // type i is parsed to 7.
        const QStringList kv = splitSignature(type.mid(2, type.size() - 3));
        const QJsonObject object = value.toObject();
        arg.beginMap(metaTypeFor(kv.at(0)), metaTypeFor(kv.at(1)));
        for (auto it = object.begin(); it != object.end(); ++it) {
            arg.beginMapEntry();
            writeArgument(arg, QJsonValue(it.key()), kv.at(0));
            writeArgument(arg, it.value(), kv.at(1));
            arg.endMapEntry();
        }
        arg.endMap();
    } else if (type.startsWith(QLatin1Char('a'))) {
        const QString element = type.mid(1);
        // The element's meta type must be valid; canWrite() checks this before toDBus() reaches
        // here.
        arg.beginArray(metaTypeFor(element));
        for (const QJsonValue &item : value.toArray())
            writeArgument(arg, item, element);
        arg.endArray();
    }
}

QJsonValue decodeArgument(const QDBusArgument &arg)
{
    switch (arg.currentType()) {
    case QDBusArgument::BasicType:
        return fromDBus(arg.asVariant());
    case QDBusArgument::VariantType: {
        QDBusVariant inner;
        arg >> inner;
        return fromDBus(inner.variant());
    }
    case QDBusArgument::ArrayType: {
        QJsonArray items;
        arg.beginArray();
        while (!arg.atEnd())
            items.append(decodeArgument(arg));
        arg.endArray();
        return items;
    }
    case QDBusArgument::StructureType: {
        QJsonArray members;
        arg.beginStructure();
        while (!arg.atEnd())
            members.append(decodeArgument(arg));
        arg.endStructure();
        return members;
    }
    case QDBusArgument::MapType: {
        QJsonObject map;
        arg.beginMap();
        while (!arg.atEnd()) {
            arg.beginMapEntry();
            const QJsonValue key = decodeArgument(arg);
            const QJsonValue value = decodeArgument(arg);
            arg.endMapEntry();
            // Non-string keys become number text: key 7 is stored as "7".
            map.insert(key.isString() ? key.toString() : QString::number(key.toDouble()), value);
        }
        arg.endMap();
        return map;
    }
    default:
        // Any other argument kind decodes to JSON null.
        return QJsonValue();
    }
}

} // namespace

QStringList splitSignature(const QString &signature)
{
    QStringList types;
    int pos = 0;
    // Stops at the first malformed type and keeps the ones before it: "si(x" gives ["s", "i"].
    while (pos < signature.size()) {
        const int len = typeLength(signature, pos);
        if (len == 0)
            break;
        types.append(signature.mid(pos, len));
        pos += len;
    }
    return types;
}

bool canWrite(const QString &type)
{
    // Mirrors writeArgument(): a struct needs every member writable, a dictionary a basic key and
    // a value with a meta type. "a{sv}" passes, "aai" fails because "ai" has no meta type.
    if (isBasic(type) || type == QLatin1String("v"))
        return true;
    if (type.startsWith(QLatin1Char('('))) {
        const QStringList members = splitSignature(type.mid(1, type.size() - 2));
        return std::all_of(members.begin(), members.end(), canWrite);
    }
    if (type.startsWith(QLatin1String("a{"))) {
        const QStringList kv = splitSignature(type.mid(2, type.size() - 3));
        return kv.size() == 2 && isBasic(kv.at(0)) && metaTypeFor(kv.at(1)).isValid();
    }
    if (type.startsWith(QLatin1Char('a')))
        return metaTypeFor(type.mid(1)).isValid();
    return false;
}

QVariant toDBus(const QJsonValue &value, const QString &type)
{
    if (isBasic(type))
        return basicValue(value, type.at(0));
    if (type == QLatin1String("v"))
        return QVariant::fromValue(QDBusVariant(inferVariant(value)));
    if (type == QLatin1String("as")) {
        QStringList texts;
        for (const QJsonValue &item : value.toArray())
            texts.append(item.toString());
        return texts;
    }
    if (type == QLatin1String("ay"))
        return value.toString().toUtf8();
    // Every type not handled above is marshalled into a QDBusArgument.
    QDBusArgument arg;
    writeArgument(arg, value, type);
    return QVariant::fromValue(arg);
}

QVariant zeroValue(const QString &type)
{
    // A null value gives 0, false, "" or "/" for basic types, and empty arrays and maps for
    // containers.
    return toDBus(QJsonValue(), type);
}

QJsonValue fromDBus(const QVariant &value)
{
    const int id = value.metaType().id();
    // Nested arguments are unpacked recursively into JSON arrays and objects.
    if (id == qMetaTypeId<QDBusArgument>())
        return decodeArgument(value.value<QDBusArgument>());
    if (id == qMetaTypeId<QDBusVariant>())
        return fromDBus(value.value<QDBusVariant>().variant());
    if (id == qMetaTypeId<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    if (id == qMetaTypeId<QDBusSignature>())
        return value.value<QDBusSignature>().signature();
    switch (id) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::QString: return value.toString();
    case QMetaType::QByteArray: return QString::fromUtf8(value.toByteArray());
    case QMetaType::QStringList: return QJsonArray::fromStringList(value.toStringList());
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        // Every integer type becomes a JSON double, so 64-bit values above 2^53 lose precision.
        return value.toDouble();
    case QMetaType::QVariantMap: {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            object.insert(it.key(), fromDBus(it.value()));
        return object;
    }
    case QMetaType::QVariantList: {
        QJsonArray items;
        for (const QVariant &item : value.toList())
            items.append(fromDBus(item));
        return items;
    }
    default:
        // Remaining types go through QJsonValue::fromVariant.
        return QJsonValue::fromVariant(value);
    }
}

} // namespace DBusJson
