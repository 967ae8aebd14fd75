// The partition record read from the backup daemon's partition JSON.

#include "partition.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Invalid JSON or a document that is not an object gives an empty object, which reads as all
// defaults.
QJsonObject json(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

} // namespace

class TestPartition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsEveryField();
    void readsSizesOnlyFromDecimalTexts_data();
    void readsSizesOnlyFromDecimalTexts();
    void readsFlagsOnlyFromBooleans_data();
    void readsFlagsOnlyFromBooleans();
    void emptyObjectGivesDefaults();
    void secondObjectLeavesNothingOfTheFirst();
};

// Sizes arrive as decimal text, and used plus free equals size here: 1048576 + 107373133824 =
// 107374182400.
void TestPartition::readsEveryField()
{
    Partition partition;
    readPartitionJson(partition, json(R"({
        "name": "sdb1", "fsType": "ext4", "label": "Backup", "uuid": "3b1c-data",
        "deviceType": "part", "mountPoint": "/media/user/Backup",
        "fsSize": "107374182400", "size": "107374182400", "used": "1048576", "free": "107373133824",
        "fsTypeSupported": true, "fsTypeSupportedDataBackup": true, "externalDevice": true})"));
    QCOMPARE(partition.name, QStringLiteral("sdb1"));
    QCOMPARE(partition.fsType, QStringLiteral("ext4"));
    QCOMPARE(partition.label, QStringLiteral("Backup"));
    QCOMPARE(partition.uuid, QStringLiteral("3b1c-data"));
    QCOMPARE(partition.deviceType, QStringLiteral("part"));
    QCOMPARE(partition.mountPoint, QStringLiteral("/media/user/Backup"));
    QCOMPARE(partition.fsSize, 107374182400ULL);
    QCOMPARE(partition.size, 107374182400ULL);
    QCOMPARE(partition.used, 1048576ULL);
    QCOMPARE(partition.free, 107373133824ULL);
    QVERIFY(partition.fsTypeSupported);
    QVERIFY(partition.fsTypeSupportedDataBackup);
    QVERIFY(partition.externalDevice);
}

// Only unsigned decimal text sets a size; the largest row is 2^64 − 1, so the full quint64 range
// is accepted. A JSON number, trailing letters, a minus sign, empty text and null all leave 0.
void TestPartition::readsSizesOnlyFromDecimalTexts_data()
{
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<quint64>("size");
    QTest::newRow("decimal text") << QByteArray(R"({"size": "107374182400"})") << 107374182400ULL;
    QTest::newRow("largest") << QByteArray(R"({"size": "18446744073709551615"})")
                             << 18446744073709551615ULL;
    QTest::newRow("JSON number") << QByteArray(R"({"size": 1024})") << 0ULL;
    QTest::newRow("not a number") << QByteArray(R"({"size": "12abc"})") << 0ULL;
    QTest::newRow("negative") << QByteArray(R"({"size": "-5"})") << 0ULL;
    QTest::newRow("empty text") << QByteArray(R"({"size": ""})") << 0ULL;
    QTest::newRow("null") << QByteArray(R"({"size": null})") << 0ULL;
}

void TestPartition::readsSizesOnlyFromDecimalTexts()
{
    QFETCH(QByteArray, object);
    Partition partition;
    readPartitionJson(partition, json(object));
    QTEST(partition.size, "size");
}

// Only a JSON boolean sets a flag: the string "true", the number 1 and a missing key all give
// false.
void TestPartition::readsFlagsOnlyFromBooleans_data()
{
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<bool>("supported");
    QTest::newRow("true") << QByteArray(R"({"fsTypeSupported": true})") << true;
    QTest::newRow("text true") << QByteArray(R"({"fsTypeSupported": "true"})") << false;
    QTest::newRow("number 1") << QByteArray(R"({"fsTypeSupported": 1})") << false;
    QTest::newRow("missing") << QByteArray("{}") << false;
}

void TestPartition::readsFlagsOnlyFromBooleans()
{
    QFETCH(QByteArray, object);
    Partition partition;
    readPartitionJson(partition, json(object));
    QTEST(partition.fsTypeSupported, "supported");
}

// An empty object leaves every field at its default: empty strings, zero sizes (checked through
// their sum) and false flags.
void TestPartition::emptyObjectGivesDefaults()
{
    Partition partition;
    readPartitionJson(partition, QJsonObject());
    QVERIFY(partition.name.isEmpty() && partition.fsType.isEmpty() && partition.label.isEmpty());
    QVERIFY(partition.uuid.isEmpty() && partition.deviceType.isEmpty() && partition.mountPoint.isEmpty());
    QCOMPARE(partition.fsSize + partition.size + partition.used + partition.free, 0ULL);
    QVERIFY(!partition.fsTypeSupported && !partition.fsTypeSupportedDataBackup
            && !partition.externalDevice);
}

// Reading a second object into the same record resets every field first. The label, given as a
// number, becomes empty rather than keeping "Backup", and size and externalDevice, absent from the
// second object, fall back to 0 and false.
void TestPartition::secondObjectLeavesNothingOfTheFirst()
{
    Partition partition;
    readPartitionJson(partition, json(R"({"name": "sdb1", "label": "Backup", "size": "4096",
                                          "externalDevice": true})"));
    readPartitionJson(partition, json(R"({"name": "sdc1", "label": 7})"));
    QCOMPARE(partition.name, QStringLiteral("sdc1"));
    QVERIFY(partition.label.isEmpty());
    QCOMPARE(partition.size, 0ULL);
    QVERIFY(!partition.externalDevice);
}

QTEST_GUILESS_MAIN(TestPartition)
#include "tst_partition.moc"
