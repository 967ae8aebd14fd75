/*
 * Moves BackupInfo between D-Bus and JSON. D-Bus marshalling goes through members(), a fixed tuple
 * of nineteen members in wire order. Both JSON paths go through the fields() table of keys, kinds
 * and defaults: readBackupInfoJson() reads a parsed QJsonObject, and scanBackupInfoJson() reads a
 * streaming scanner. Each reader turns every value into a FieldValue and hands it to assign(), so
 * the two agree on keys and defaults.
 */
#include "backupinfo.h"

#include "daemonjson.h"
#include "dbusstruct.h"
#include "jsonscanner.h"

#include <QJsonValue>

#include <array>
#include <cstring>

namespace {

template <typename Info>
auto members(Info &i)
{
    // The D-Bus structure carries these members in this order, without snapshotName or
    // systemEnvType; changing the order changes the wire format.
    return std::tie(i.operateID, i.username, i.startTime, i.remark, i.operateType,
                    i.recoveryType, i.backupPath, i.size, i.rootUUID, i.backupDevUUID,
                    i.backupDevice, i.backupDeviceRemovable, i.status, i.SubmissionTime,
                    i.SystemVersion, i.SubmissionVersion, i.SubmissionType, i.backupVersion,
                    i.versionDisplay);
}

// How one member travels in JSON. Both readers and the writer go by the
// table below, so that they cannot disagree about a key or a default.
struct Field
{
    enum Kind {
        Text, ///< a string; empty when missing or mistyped
        TextIfPresent, ///< as Text, but a missing key leaves the member alone
        Number, ///< a whole number in the range of int, else the fallback
        Flag, ///< true only for JSON true
        Decimal, ///< a 64-bit value as decimal text; 0 for anything else
    };

    QLatin1String key;
    Kind kind;
    QString BackupInfo::*text = nullptr;
    int BackupInfo::*number = nullptr;
    bool BackupInfo::*flag = nullptr;
    quint64 BackupInfo::*decimal = nullptr;
    int fallback = 0;
};

Field textField(const char *key, QString BackupInfo::*member, Field::Kind kind = Field::Text)
{
    return Field{QLatin1String(key), kind, member, nullptr, nullptr, nullptr, 0};
}

Field numberField(const char *key, int BackupInfo::*member, int fallback)
{
    return Field{QLatin1String(key), Field::Number, nullptr, member, nullptr, nullptr, fallback};
}

Field flagField(const char *key, bool BackupInfo::*member)
{
    return Field{QLatin1String(key), Field::Flag, nullptr, nullptr, member, nullptr, 0};
}

Field decimalField(const char *key, quint64 BackupInfo::*member)
{
    return Field{QLatin1String(key), Field::Decimal, nullptr, nullptr, nullptr, member, 0};
}

// One bit per field marks the keys a record has shown.
constexpr int FieldCount = 21;
// Each table position is a bit in scanBackupInfoJson()'s 32-bit seen mask, which is why the table
// is capped at 32 fields.
static_assert(FieldCount <= 32);

const std::array<Field, FieldCount> &fields()
{
    using B = BackupInfo;
    // A key's position is its bit in the seen mask. A fallback of -1 makes an absent or unusable
    // SubmissionType or systemEnvType distinguishable from 0.
    static const std::array<Field, FieldCount> table{
        textField("operateID", &B::operateID),
        textField("username", &B::username),
        decimalField("startTime", &B::startTime),
        textField("remark", &B::remark),
        numberField("operateType", &B::operateType, 0),
        numberField("recoveryType", &B::recoveryType, 0),
        textField("backupPath", &B::backupPath),
        decimalField("size", &B::size),
        textField("rootUUID", &B::rootUUID),
        textField("backupDevUUID", &B::backupDevUUID),
        textField("backupDevice", &B::backupDevice),
        flagField("backupDeviceRemovable", &B::backupDeviceRemovable),
        numberField("status", &B::status, 0),
        decimalField("SubmissionTime", &B::SubmissionTime),
        textField("SystemVersion", &B::SystemVersion, Field::TextIfPresent),
        textField("SubmissionVersion", &B::SubmissionVersion, Field::TextIfPresent),
        numberField("SubmissionType", &B::SubmissionType, -1),
        textField("backupVersion", &B::backupVersion, Field::TextIfPresent),
        textField("versionDisplay", &B::versionDisplay, Field::TextIfPresent),
        textField("snapshotName", &B::snapshotName, Field::TextIfPresent),
        numberField("systemEnvType", &B::systemEnvType, -1),
    };
    return table;
}

// A member's value as either reader met it.
struct FieldValue
{
    enum Type { Missing, String, Number, Bool, Other };

    Type type = Missing;
    QString text; ///< for String, when the field reads text
    double number = 0;
    bool flag = false;
};

FieldValue fieldValue(const QJsonValue &value)
{
    FieldValue field;
    switch (value.type()) {
    case QJsonValue::String:
        field.type = FieldValue::String;
        field.text = value.toString();
        break;
    case QJsonValue::Double:
        field.type = FieldValue::Number;
        field.number = value.toDouble();
        break;
    case QJsonValue::Bool:
        field.type = FieldValue::Bool;
        field.flag = value.toBool();
        break;
    // Null, arrays, objects and undefined become Other, which assign() treats as a mistyped value
    // rather than a missing key.
    default:
        field.type = FieldValue::Other;
        break;
    }
    return field;
}

// A read that fails leaves a value of the right type behind; the caller
// learns of the failure from the scanner.
FieldValue scannedValue(JsonScanner &scanner, Field::Kind kind)
{
    FieldValue field;
    switch (scanner.peek()) {
    case JsonScanner::Type::String:
        field.type = FieldValue::String;
        // Number and flag fields have no use for text, so a null target only consumes the string.
        scanner.readString(kind == Field::Number || kind == Field::Flag ? nullptr : &field.text);
        break;
    case JsonScanner::Type::Number: {
        qint64 number = 0;
        // Here numbers are read as integers, while fieldValue() sees doubles; in both cases
        // wholeNumber() checks the range afterwards.
        scanner.readInteger(&number);
        field.type = FieldValue::Number;
        field.number = double(number);
        break;
    }
    case JsonScanner::Type::Bool:
        field.type = FieldValue::Bool;
        scanner.readBool(&field.flag);
        break;
    default:
        field.type = FieldValue::Other;
        scanner.skipValue();
        break;
    }
    return field;
}

void assign(BackupInfo &info, const Field &field, const FieldValue &value)
{
    const bool isText = value.type == FieldValue::String;
    switch (field.kind) {
    case Field::Text:
        // Both a missing key and a non-string clear the member; for example, "remark": 5 gives an
        // empty remark.
        info.*field.text = isText ? value.text : QString();
        break;
    case Field::TextIfPresent:
        // When the key is absent, the member keeps its prior value; a record without
        // "snapshotName" leaves the caller's value in place.
        if (value.type != FieldValue::Missing)
            info.*field.text = isText ? value.text : QString();
        break;
    case Field::Number:
        // Example: "status": 3 gives 3, while "status": "3" or no key gives the fallback 0; for
        // "SubmissionType" the fallback is -1.
        info.*field.number = value.type == FieldValue::Number
            ? DaemonJson::wholeNumber(value.number, field.fallback)
            : field.fallback;
        break;
    case Field::Flag:
        // A string "true" or the number 1 still gives false.
        info.*field.flag = value.type == FieldValue::Bool && value.flag;
        break;
    case Field::Decimal:
        // 64-bit members travel as decimal text, because a JSON double cannot hold every 64-bit
        // value; a JSON number here reads as 0.
        info.*field.decimal = isText ? DaemonJson::decimalValue(value.text) : 0;
        break;
    }
}

int fieldIndex(QByteArrayView key)
{
    const auto &table = fields();
    for (int i = 0; i < FieldCount; ++i) {
        // Sizes are compared first, then bytes, so the match is exact and case-sensitive; "Status"
        // is unknown and gets skipped.
        if (key.size() == table[i].key.size()
            && std::memcmp(key.data(), table[i].key.data(), size_t(key.size())) == 0)
            return i;
    }
    return -1;
}

} // namespace

QDBusArgument &operator<<(QDBusArgument &argument, const BackupInfo &info)
{
    return DBusStruct::write(argument, members(info));
}

const QDBusArgument &operator>>(const QDBusArgument &argument, BackupInfo &info)
{
    return DBusStruct::read(argument, members(info));
}

void readBackupInfoJson(BackupInfo &info, const QJsonObject &object)
{
    for (const Field &field : fields()) {
        const auto it = object.constFind(field.key);
        // A missing key passes a default FieldValue, whose Missing type selects each kind's
        // default.
        assign(info, field, it == object.constEnd() ? FieldValue() : fieldValue(*it));
    }
}

bool scanBackupInfoJson(BackupInfo &info, JsonScanner &scanner)
{
    quint32 seen = 0;
    if (scanner.peek() == JsonScanner::Type::Object) {
        scanner.enterObject();
        QByteArrayView key;
        while (scanner.nextMember(&key)) {
            const int index = fieldIndex(key);
            if (index < 0) {
                scanner.skipValue();
                continue;
            }
            // Which of two equal keys counts is the full parser's business.
            if (seen & (1u << index))
                return false;
            seen |= 1u << index;
            // The key is marked as seen before its value is read, so even an unreadable value
            // counts as present and is not reset below.
            assign(info, fields()[index], scannedValue(scanner, fields()[index].kind));
        }
    } else {
        scanner.skipValue(); // any other value reads as an empty object
    }
    // Keys the record never showed get their defaults only after the scan, matching what
    // readBackupInfoJson() does for missing keys.
    for (int i = 0; i < FieldCount; ++i) {
        if (!(seen & (1u << i)))
            assign(info, fields()[i], FieldValue());
    }
    // A record that was scanned to the end but was malformed anywhere returns false here, with
    // info already changed.
    return scanner.ok();
}

QJsonObject writeBackupInfoJson(const BackupInfo &info)
{
    QJsonObject object;
    // Every table field is written, including snapshotName and systemEnvType, which D-Bus does not
    // carry; empty TextIfPresent members are written too.
    for (const Field &field : fields()) {
        switch (field.kind) {
        case Field::Text:
        case Field::TextIfPresent:
            object.insert(field.key, info.*field.text);
            break;
        case Field::Number:
            object.insert(field.key, info.*field.number);
            break;
        case Field::Flag:
            object.insert(field.key, info.*field.flag);
            break;
        case Field::Decimal:
            // Example: a size of 12345 is written as the string "12345", which the Decimal reader
            // turns back into 12345.
            object.insert(field.key, DaemonJson::decimalText(info.*field.decimal));
            break;
        }
    }
    return object;
}
