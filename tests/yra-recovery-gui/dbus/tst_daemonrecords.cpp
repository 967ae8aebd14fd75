// The JSON forms of the daemon's records and replies: readers never fail and
// give the stated defaults for anything missing or mistyped.

#include "backuplistjson.h"
#include "daemonsamples.h"
#include "dbustypes.h"
#include "operateloginfo.h"
#include "utils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// Each field is mapped under its JSON key, 21 in all, so records can be compared by both value and
// exact QVariant type.
QVariantMap fieldsOf(const BackupInfo &i)
{
    return {{"operateID", i.operateID},
            {"username", i.username},
            {"startTime", i.startTime},
            {"remark", i.remark},
            {"operateType", i.operateType},
            {"recoveryType", i.recoveryType},
            {"backupPath", i.backupPath},
            {"size", i.size},
            {"rootUUID", i.rootUUID},
            {"backupDevUUID", i.backupDevUUID},
            {"backupDevice", i.backupDevice},
            {"backupDeviceRemovable", i.backupDeviceRemovable},
            {"status", i.status},
            {"SubmissionTime", i.SubmissionTime},
            {"SystemVersion", i.SystemVersion},
            {"SubmissionVersion", i.SubmissionVersion},
            {"SubmissionType", i.SubmissionType},
            {"backupVersion", i.backupVersion},
            {"versionDisplay", i.versionDisplay},
            {"snapshotName", i.snapshotName},
            {"systemEnvType", i.systemEnvType}};
}

// The ghost log record as a key-to-value map, with the same kind of keys as its JSON form, for
// field-by-field comparison.
QVariantMap fieldsOf(const GhostLogInfo &i)
{
    return {{"time", i.time},           {"operateType", i.operateType}, {"operateID", i.operateID},
            {"userName", i.userName},   {"status", i.status},           {"deviceUUID", i.deviceUUID},
            {"path", i.path},           {"reserve", i.reserve},         {"isRemoveable", i.isRemoveable}};
}

QVariantMap fieldsOf(const OperateLogInfo &i)
{
    return {{"time", i.time},         {"operateType", i.operateType}, {"username", i.username},
            {"status", i.status},     {"remark", i.remark},           {"reserve", i.reserve}};
}

QVariantMap fieldsOf(const V20Response &r)
{
    return {{"operateID", r.operateID}, {"userName", r.userName}, {"operateType", r.operateType},
            {"retCode", r.retCode},     {"progress", r.progress}, {"errMsg", r.errMsg},
            {"autoReboot", r.autoReboot}};
}

QVariantMap fieldsOf(const Response &r)
{
    return {{"retCode", r.retCode},         {"progress", r.progress},
            {"remainSecond", r.remainSecond}, {"ostreeOperate", r.ostreeOperate},
            {"operateType", r.operateType}, {"errMsg", r.errMsg},
            {"data", r.data},               {"operateID", r.operateID},
            {"errCodeStr", r.errCodeStr}};
}

// The key sets must match, and then each value must be equal and have the same metatype, so an
// expected int 4096 does not match a quint64 4096; a failure names the key along with the actual
// and expected text.
void compareFields(const QVariantMap &actual, const QVariantMap &expected)
{
    QCOMPARE(actual.keys(), expected.keys());
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QVariant value = actual.value(it.key());
        QVERIFY2(value == it.value() && value.metaType() == it.value().metaType(),
                 qPrintable(QStringLiteral("%1: %2 instead of %3")
                                .arg(it.key(), value.toString(), it.value().toString())));
    }
}

// Reads @p json into a default record and compares it with the same default
// record read from an empty object, changed by @p changes.
template <typename Record>
void checkReader(void (*read)(Record &, const QJsonObject &))
{
    QFETCH(QByteArray, json);
    QFETCH(QVariantMap, changes);

    Record fromNothing;
    Record record = fromNothing; // the same fresh identifier, where there is one
    // Reading an empty object gives the reader's own defaults for missing keys, and the table's
    // changes are stated relative to those defaults.
    read(fromNothing, QJsonObject());
    // Text goes through stringToJsonObject, as daemon replies do, so every bad-text row must give
    // the same record as the empty object.
    read(record, Utils::stringToJsonObject(QString::fromUtf8(json)));

    QVariantMap expected = fieldsOf(fromNothing);
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        // Every change key must be a real field, so a typo in a table row fails instead of being
        // ignored.
        QVERIFY2(expected.contains(it.key()), qPrintable(it.key()));
        expected.insert(it.key(), it.value());
    }
    compareFields(fieldsOf(record), expected);
}

void addReaderColumns()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QVariantMap>("changes");
}

// Rows every reader must survive: none of them may change anything.
void addBadInputRows()
{
    const QVariantMap none;
    // Neither case-changed keys such as "OPERATEID" nor values nested one level down may be read.
    QTest::newRow("empty text") << QByteArray() << none;
    QTest::newRow("not JSON") << QByteArray("backup failed: disk full") << none;
    QTest::newRow("truncated") << QByteArray(R"({"operateID": "{id}", "progress": 5)") << none;
    QTest::newRow("array") << QByteArray(R"([{"operateID": "{id}"}])") << none;
    QTest::newRow("unknown keys") << QByteArray(R"({"OPERATEID": "{id}", "extra": [1, 2]})") << none;
    QTest::newRow("nested object") << QByteArray(R"({"data": {"operateID": "{id}"}})") << none;
}

// The sample backup with the largest 64-bit size, so round trips must keep the full quint64 range.
BackupInfo filledBackup()
{
    BackupInfo info = sampleBackup();
    info.size = ~quint64(0);
    return info;
}

} // namespace

class TestDaemonRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readBackupInfoJson_data();
    void readBackupInfoJson();
    void backupInfoKeepsOptionalTextsThatAreMissing();
    void backupListReadsRecordsAsTheRecordReaderDoes_data();
    void backupListReadsRecordsAsTheRecordReaderDoes();
    void backupListReadsAsTheFullParserDoes_data();
    void backupListReadsAsTheFullParserDoes();
    void readGhostLogJson_data();
    void readGhostLogJson();
    void readOperateLogJson_data();
    void readOperateLogJson();
    void operateLogsKeepTheOrderOfTheReply_data();
    void operateLogsKeepTheOrderOfTheReply();
    void readV20ResponseJson_data();
    void readV20ResponseJson();
    void readResponseJson_data();
    void readResponseJson();
    void backupInfoSurvivesItsJsonForm();
    void requestWritersGiveTheirKeys();
    void headWriterNeverWritesTheUserName();
};

void TestDaemonRecords::readBackupInfoJson_data()
{
    addReaderColumns();
    addBadInputRows();

    // With no changes, this row compares the reader's defaults with themselves, which also checks
    // that fieldsOf and compareFields agree.
    QTest::newRow("empty object gives the read defaults")
        << QByteArray("{}") << QVariantMap{};
    // Times and sizes are read only from decimal text and come out as quint64.
    QTest::newRow("times and sizes from decimal text")
        << QByteArray(R"({"startTime": "1000", "size": "4096", "SubmissionTime": "7"})")
        << QVariantMap{{"startTime", quint64(1000)}, {"size", quint64(4096)},
                       {"SubmissionTime", quint64(7)}};
    // The same values given as JSON numbers are not read, so the record stays at the defaults.
    QTest::newRow("sizes as numbers instead of text")
        << QByteArray(R"({"startTime": 1000, "size": 4096, "SubmissionTime": 7})") << QVariantMap{};
    // 2^64 - 1 fits in quint64 and is read, while the next value up overflows and leaves the
    // default.
    QTest::newRow("largest 64-bit size")
        << QByteArray(R"({"size": "18446744073709551615"})")
        << QVariantMap{{"size", ~quint64(0)}};
    QTest::newRow("size beyond 64 bits") << QByteArray(R"({"size": "18446744073709551616"})")
                                         << QVariantMap{};
    // A sign, a unit suffix and hex notation are each rejected as a whole.
    QTest::newRow("malformed sizes")
        << QByteArray(R"({"startTime": "-1", "size": "4 KB", "SubmissionTime": "0x10"})")
        << QVariantMap{};
    QTest::newRow("ints, flags and texts")
        << QByteArray(R"({"operateID": "{id}", "operateType": 23, "recoveryType": 5, "status": 1,
                          "SubmissionType": 2, "systemEnvType": 3, "backupDeviceRemovable": true,
                          "remark": "Grüße", "versionDisplay": "V25"})")
        << QVariantMap{{"operateID", QStringLiteral("{id}")}, {"operateType", 23},
                       {"recoveryType", 5}, {"status", 1}, {"SubmissionType", 2},
                       {"systemEnvType", 3}, {"backupDeviceRemovable", true},
                       {"remark", QStringLiteral("Grüße")}, {"versionDisplay", QStringLiteral("V25")}};
    // Integers must be JSON whole numbers inside the int range: text, 1.5, 1e300, 2^31 and -2^31 -
    // 1 each leave the default.
    QTest::newRow("ints as text, fractions and huge numbers")
        << QByteArray(R"({"operateType": "23", "recoveryType": 1.5, "status": 1e300,
                          "SubmissionType": 2147483648, "systemEnvType": -2147483649})")
        << QVariantMap{};
    // The exact int limits are read. The minimum is spelled through a long long and narrowed so
    // the expected QVariant holds an int, because the literal 2147483648 alone does not fit in an
    // int.
    QTest::newRow("int limits")
        << QByteArray(R"({"operateType": 2147483647, "SubmissionType": -2147483648})")
        << QVariantMap{{"operateType", 2147483647}, {"SubmissionType", int(-2147483648LL)}};
    // A number, null or bool where text belongs, 1 where a flag belongs, and an array are each
    // ignored.
    QTest::newRow("mistyped texts and flags")
        << QByteArray(R"({"operateID": 5, "username": null, "SystemVersion": true,
                          "backupDeviceRemovable": 1, "versionDisplay": ["V25"]})")
        << QVariantMap{};
    // A 1 MiB remark must be read whole.
    QTest::newRow("huge text")
        << QByteArray(R"({"remark": ")") + QByteArray(1 << 20, 'x') + QByteArray(R"("})")
        << QVariantMap{{"remark", QString(1 << 20, QLatin1Char('x'))}};
}

void TestDaemonRecords::readBackupInfoJson()
{
    // The global reader is named with :: because this slot has the same name.
    checkReader<BackupInfo>(&::readBackupInfoJson);
}

// Reading only operateID into a filled record resets remark, size and the removable flag to their
// defaults, but leaves SystemVersion, SubmissionVersion, backupVersion, versionDisplay and
// snapshotName as they were.
void TestDaemonRecords::backupInfoKeepsOptionalTextsThatAreMissing()
{
    BackupInfo fromEmpty;
    ::readBackupInfoJson(fromEmpty, QJsonObject());
    QCOMPARE(fromEmpty.operateType, 0);
    QCOMPARE(fromEmpty.recoveryType, 0);
    QCOMPARE(fromEmpty.status, 0);
    // Unlike the other integers, which read as 0, these two read as -1 when the key is missing.
    QCOMPARE(fromEmpty.SubmissionType, -1);
    QCOMPARE(fromEmpty.systemEnvType, -1);

    BackupInfo info = filledBackup();
    ::readBackupInfoJson(info, QJsonObject{{QStringLiteral("operateID"), QStringLiteral("{new}")}});
    QCOMPARE(info.operateID, QStringLiteral("{new}"));
    QVERIFY(info.remark.isEmpty());
    QCOMPARE(info.size, quint64(0));
    QCOMPARE(info.backupDeviceRemovable, false);
    QCOMPARE(info.SystemVersion, QStringLiteral("25.1060"));
    QCOMPARE(info.SubmissionVersion, QStringLiteral("25.1050"));
    QCOMPARE(info.backupVersion, QStringLiteral("3"));
    QCOMPARE(info.versionDisplay, QStringLiteral("V25"));
    QCOMPARE(info.snapshotName, QStringLiteral("never sent"));
}

void TestDaemonRecords::backupListReadsRecordsAsTheRecordReaderDoes_data()
{
    // This reuses the record reader's table so that both paths are checked on the same inputs.
    readBackupInfoJson_data();
}

// Every record of the reader's table, as the one element of a backup list.
void TestDaemonRecords::backupListReadsRecordsAsTheRecordReaderDoes()
{
    QFETCH(QByteArray, json);
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Rows whose text is not a single JSON object, such as empty, truncated or an array, cannot
    // stand as a list element and are skipped.
    if (!document.isObject())
        QSKIP("not a record");

    BackupInfo expected;
    ::readBackupInfoJson(expected, document.object());
    // The record is wrapped as the only element of {"backup": [...]}, and the list reader must
    // then give exactly what the record reader gives.
    const QList<BackupInfo> records =
        BackupListJson::read(QString::fromUtf8("{\"backup\": [" + json + "]}"));
    QCOMPARE(records.size(), 1);
    compareFields(fieldsOf(records.first()), fieldsOf(expected));
}

// In each row, "quick" states whether scan accepts the text, and "count" is the number of records
// that both read and the full parser must return.
void TestDaemonRecords::backupListReadsAsTheFullParserDoes_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("quick"); ///< read without the full parser
    QTest::addColumn<int>("count");

    const QString record = QString::fromUtf8(
        QJsonDocument(writeBackupInfoJson(sampleBackup())).toJson(QJsonDocument::Compact));
    // The two records are written by writeBackupInfoJson, so the scanner gets the exact form the
    // writer produces.
    QTest::newRow("two records") << QStringLiteral("{\"backup\": [%1, %1]}").arg(record) << true << 2;
    QTest::newRow("text in Chinese")
        << QStringLiteral("{\"backup\": [{\"remark\": \"\u7cfb\u7edf\u5907\u4efd\"}]}") << true << 1;
    QTest::newRow("other keys and values around")
        << R"({"ver": [1, {"a": null}], "backup": [{"extra": {"deep": [true]}, "operateID": "a"}], "end": false})"
        << true << 1;
    // Elements that are not objects still count, one record each, so four elements give four
    // records.
    QTest::newRow("elements that are no objects") << R"({"backup": [1, "x", null, []]})" << true << 4;
    QTest::newRow("list that is no array") << R"({"backup": {"operateID": "a"}})" << true << 0;
    QTest::newRow("no list") << R"({"logs": []})" << true << 0;
    // Text after a NUL is expected to be ignored by the quick path, which still reads the one
    // record before it.
    QTest::newRow("text after a NUL") << QStringLiteral("{\"backup\": [{}]}") + QChar(0) + "garbage"
                                      << true << 1;
    // Escapes, whole numbers written as fractions, repeated keys and repeated lists are declined
    // by scan and left to the full parser; with a repeated list the later one, with two records,
    // is what counts.
    QTest::newRow("escaped text") << R"({"backup": [{"remark": "say \"hi\"\n"}]})" << false << 1;
    QTest::newRow("whole number written as a fraction")
        << R"({"backup": [{"operateType": 23.0, "status": 1e0}]})" << false << 1;
    QTest::newRow("repeated key in a record")
        << R"({"backup": [{"remark": "first", "remark": "second"}]})" << false << 1;
    QTest::newRow("repeated list") << R"({"backup": [{}], "backup": [{}, {}]})" << false << 2;
    QTest::newRow("top-level array") << R"([{"backup": [{}]}])" << false << 0;
    QTest::newRow("not JSON") << "backup failed: disk full" << false << 0;
    // Anything after the closing brace makes the whole reply give no records.
    QTest::newRow("text after the object") << R"({"backup": [{}]} x)" << false << 0;
    QTest::newRow("empty") << QString() << false << 0;
}

void TestDaemonRecords::backupListReadsAsTheFullParserDoes()
{
    QFETCH(QString, reply);
    QFETCH(bool, quick);
    QFETCH(int, count);

    // The reply is turned into the bytes that both scan and parse take.
    const QByteArray json = Utils::jsonTextBytes(reply);
    // Here scan only decides whether it accepts the text; the comparisons below check that read
    // and parse agree on every field, whichever path read takes.
    QCOMPARE(BackupListJson::scan(json).has_value(), quick);
    const QList<BackupInfo> records = BackupListJson::read(reply);
    const QList<BackupInfo> parsed = BackupListJson::parse(json);
    QCOMPARE(records.size(), count);
    QCOMPARE(parsed.size(), count);
    for (int i = 0; i < count; ++i)
        compareFields(fieldsOf(records.at(i)), fieldsOf(parsed.at(i)));
}

void TestDaemonRecords::readGhostLogJson_data()
{
    addReaderColumns();
    addBadInputRows();

    // Times are read from decimal text as milliseconds into a quint64, here alongside one record
    // with every field set.
    QTest::newRow("a clone image")
        << QByteArray(R"({"time": "1761609600000", "operateType": 10, "operateID": "{id}",
                          "userName": "demo", "status": 1, "deviceUUID": "usb", "path": "/m/a.yimg",
                          "reserve": "r", "isRemoveable": true})")
        << QVariantMap{{"time", quint64(1761609600000)}, {"operateType", 10},
                       {"operateID", QStringLiteral("{id}")}, {"userName", QStringLiteral("demo")},
                       {"status", 1}, {"deviceUUID", QStringLiteral("usb")},
                       {"path", QStringLiteral("/m/a.yimg")}, {"reserve", QStringLiteral("r")},
                       {"isRemoveable", true}};
    // A numeric time is not read, as with BackupInfo sizes.
    QTest::newRow("time as a number") << QByteArray(R"({"time": 1761609600000})") << QVariantMap{};
    QTest::newRow("wrong types")
        << QByteArray(R"({"operateType": "10", "status": true, "path": 3, "isRemoveable": "true"})")
        << QVariantMap{};
}

void TestDaemonRecords::readGhostLogJson()
{
    checkReader<GhostLogInfo>(&::readGhostLogJson);
}

void TestDaemonRecords::readOperateLogJson_data()
{
    addReaderColumns();
    addBadInputRows();

    // A complete entry sets every field, with time read from decimal text into a quint64.
    QTest::newRow("a log entry")
        << QByteArray(R"({"time": "1758009600000", "operateType": 23, "username": "demo", "status": 1,
                          "remark": "Before the update", "reserve": "r"})")
        << QVariantMap{{"time", quint64(1758009600000)}, {"operateType", 23},
                       {"username", QStringLiteral("demo")}, {"status", 1},
                       {"remark", QStringLiteral("Before the update")}, {"reserve", QStringLiteral("r")}};
    // A numeric time leaves the same value as an empty object does, and so does text that is not a
    // number.
    QTest::newRow("time as a number reads as the epoch") << QByteArray(R"({"time": 1758009600000})")
                                                         << QVariantMap{};
    QTest::newRow("time that is no number") << QByteArray(R"({"time": "yesterday"})") << QVariantMap{};
    QTest::newRow("wrong types") << QByteArray(R"({"operateType": "2", "status": 1.5, "username": 7})")
                                 << QVariantMap{};
}

void TestDaemonRecords::readOperateLogJson()
{
    checkReader<OperateLogInfo>(&::readOperateLogJson);
}

// The reader keeps the order of the reply and gives one entry for each array element; a missing or
// non-array "logs", or text that is not an object, gives no entries.
void TestDaemonRecords::operateLogsKeepTheOrderOfTheReply_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("remarks");
    QTest::newRow("entries in order")
        << R"({"logs": [{"remark": "b"}, {"remark": "a"}, {"remark": "c"}]})" << QStringList{"b", "a", "c"};
    // A non-object element still produces an entry, with an empty remark, so the positions of the
    // other entries do not shift.
    QTest::newRow("an element that is no object still gives an entry")
        << R"({"logs": [{"remark": "a"}, 3, {"remark": "c"}]})" << QStringList{"a", "", "c"};
    QTest::newRow("empty array") << R"({"logs": []})" << QStringList{};
    QTest::newRow("logs that are no array") << R"({"logs": {"remark": "a"}})" << QStringList{};
    QTest::newRow("no logs") << R"({"backup": []})" << QStringList{};
    QTest::newRow("no JSON object") << "timeout" << QStringList{};
}

void TestDaemonRecords::operateLogsKeepTheOrderOfTheReply()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, remarks);
    QStringList read;
    for (const OperateLogInfo &info : readOperateLogs(reply))
        read << info.remark;
    QCOMPARE(read, remarks);
}

void TestDaemonRecords::readV20ResponseJson_data()
{
    addReaderColumns();
    addBadInputRows();

    // A complete V20 result; errMsg is empty, which matches the default and so needs no change
    // entry.
    QTest::newRow("a result")
        << QByteArray(R"({"operateID": "{id}", "userName": "demo", "operateType": 14, "retCode": 0,
                          "progress": 100, "errMsg": "", "autoReboot": true})")
        << QVariantMap{{"operateID", QStringLiteral("{id}")}, {"userName", QStringLiteral("demo")},
                       {"operateType", 14}, {"retCode", 0}, {"progress", 100},
                       {"autoReboot", true}};
    // A numeric autoReboot is not read as a flag.
    QTest::newRow("flag as a number") << QByteArray(R"({"autoReboot": 1})") << QVariantMap{};
    // A present key of the wrong type still overwrites with the default.
    QTest::newRow("mistyped present keys")
        << QByteArray(R"({"operateID": 7, "progress": "50", "retCode": 2.5})")
        << QVariantMap{{"operateID", QString()}};
}

void TestDaemonRecords::readV20ResponseJson()
{
    checkReader<V20Response>(&::readV20ResponseJson);
}

void TestDaemonRecords::readResponseJson_data()
{
    addReaderColumns();
    addBadInputRows();

    // Only progress is set, and every other field keeps its read default.
    QTest::newRow("only progress") << QByteArray(R"({"progress": 42})")
                                   << QVariantMap{{"progress", 42}};
    QTest::newRow("a full report")
        << QByteArray(R"({"retCode": 16, "progress": 30, "remainSecond": 90, "ostreeOperate": 2,
                          "operateType": 23, "errMsg": "upgrade running", "data": "d",
                          "operateID": "{id}", "errCodeStr": "E16"})")
        << QVariantMap{{"retCode", 16}, {"progress", 30}, {"remainSecond", 90},
                       {"ostreeOperate", 2}, {"operateType", 23},
                       {"errMsg", QStringLiteral("upgrade running")}, {"data", QStringLiteral("d")},
                       {"operateID", QStringLiteral("{id}")}, {"errCodeStr", QStringLiteral("E16")}};
    // Text for retCode and a fractional progress are both rejected.
    QTest::newRow("retCode as text, fractional progress")
        << QByteArray(R"({"retCode": "3", "progress": 12.5})") << QVariantMap{};
    // Keys are matched with their exact case, so "OStreeOperate" does not set ostreeOperate.
    QTest::newRow("only the upper-case spelling")
        << QByteArray(R"({"OStreeOperate": 4})") << QVariantMap{};
}

void TestDaemonRecords::readResponseJson()
{
    checkReader<Response>(&::readResponseJson);
}

void TestDaemonRecords::backupInfoSurvivesItsJsonForm()
{
    const BackupInfo info = filledBackup();
    const QJsonObject object = writeBackupInfoJson(info);
    // There are 21 keys, one for each field that fieldsOf lists.
    QCOMPARE(object.size(), 21);
    // 64-bit values are written as decimal text; a JSON number, which is a double, could not hold
    // 2^64 - 1 exactly.
    QCOMPARE(object.value(QLatin1String("size")), QJsonValue(QStringLiteral("18446744073709551615")));
    QCOMPARE(object.value(QLatin1String("startTime")), QJsonValue(QStringLiteral("1700000000")));
    QCOMPARE(object.value(QLatin1String("SubmissionTime")), QJsonValue(QStringLiteral("1690000000")));

    // Through text, as the daemon's replies arrive.
    BackupInfo back;
    ::readBackupInfoJson(back, Utils::stringToJsonObject(Utils::jsonObjectToString(object)));
    // Every field, together with its type, must come back unchanged through write, text and read.
    compareFields(fieldsOf(back), fieldsOf(info));
}

void TestDaemonRecords::requestWritersGiveTheirKeys()
{
    // The clone request is written with totalSize at the quint64 maximum, so its text form is
    // checked too.
    SystemCloneRequest clone = sampleClone();
    clone.totalSize = ~quint64(0);
    QCOMPARE(writeSystemCloneRequestJson(clone),
             QJsonDocument::fromJson(R"({"username": "demo", "operateID": "{clone-id}",
                 "destPath": "/media/demo/usb/images", "destUUID": "usb-uuid",
                 "relativePath": "/images", "operateType": 10,
                 "totalSize": "18446744073709551615"})").object());

    // The head's user name is never written.
    QCOMPARE(writeSystemBackupRequestJson(sampleSystemBackup()),
             QJsonDocument::fromJson(R"({"operateID": "{system-id}", "userName": "",
                 "operateType": -1, "snapshotName": "25.1060", "rootUUID": "root-uuid",
                 "destUUID": "dest-uuid", "remark": "note"})").object());
    QCOMPARE(writeV20BackupReqJson(sampleV20Backup()),
             QJsonDocument::fromJson(R"({"operateID": "{v20-id}", "userName": "", "operateType": 14,
                 "backupPath": "/recovery/backup", "language": "de_DE", "actionType": 1})").object());
    QCOMPARE(writeV20RestoreReqJson(sampleV20Restore()),
             QJsonDocument::fromJson(R"({"operateID": "{v20-restore-id}", "userName": "",
                 "operateType": 18, "backupDir": "/recovery/backup/1", "language": "de_DE",
                 "formatData": true, "actionType": 4})").object());

    // The restore writer gives just three keys and nests the backup exactly as writeBackupInfoJson
    // writes it on its own.
    const QJsonObject written = writeSystemRestoreRequestJson(sampleRestore<SystemRestoreRequest>());
    QCOMPARE(written.size(), 3);
    QCOMPARE(written.value(QLatin1String("username")).toString(), QStringLiteral("demo"));
    QCOMPARE(written.value(QLatin1String("operateID")).toString(), QStringLiteral("{restore-id}"));
    QCOMPARE(written.value(QLatin1String("backupInfo")).toObject(), writeBackupInfoJson(sampleBackup()));
}

void TestDaemonRecords::headWriterNeverWritesTheUserName()
{
    // Even with a user name set, the head writes userName as empty; operateID is whatever the head
    // was constructed with.
    RequestHead head;
    head.userName = QStringLiteral("alice");
    head.operateType = 23;
    QCOMPARE(writeRequestHeadJson(head),
             (QJsonObject{{QStringLiteral("operateID"), head.operateID},
                          {QStringLiteral("userName"), QString()},
                          {QStringLiteral("operateType"), 23}}));
}

// A QCoreApplication main with no GUI; the moc include is needed for the Q_OBJECT class defined in
// this file.
QTEST_GUILESS_MAIN(TestDaemonRecords)
#include "tst_daemonrecords.moc"
