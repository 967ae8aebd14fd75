// The JSON form of an fstab line in a clone image's description.

#include "fstabrecord.h"

#include <QJsonDocument>
#include <QTest>

class TestFSTabRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesSixStrings();
    void readsStringsOnly();
};

void TestFSTabRecord::writesSixStrings()
{
    // Constructor order is device, mount point, type, options, dump, pass.
    const FSTabRecord record(QStringLiteral("UUID=abc"), QStringLiteral("/"), QStringLiteral("ext4"),
                             QStringLiteral("defaults"), QStringLiteral("0"), QStringLiteral("1"));
    const QJsonObject json = record.toJson();
    // Six keys, all strings, dump and pass included; the order of keys plays no part in the
    // comparison.
    QCOMPARE(json, QJsonDocument::fromJson(R"({"device": "UUID=abc", "mountPoint": "/", "type": "ext4",
                                               "options": "defaults", "dump": "0", "pass": "1"})")
                       .object());

    FSTabRecord copy;
    // Reading the written object back gives the same object.
    copy.fromJson(json);
    QCOMPARE(copy.toJson(), json);
}

void TestFSTabRecord::readsStringsOnly()
{
    // Every field starts as x so the checks show that fromJson writes each one.
    FSTabRecord record(QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"),
                       QStringLiteral("x"), QStringLiteral("x"));
    // Only string values are taken: the number for type and dump, null for pass and the missing
    // options all leave the field empty rather than x.
    record.fromJson(QJsonDocument::fromJson(R"({"device": "/dev/sda1", "mountPoint": "/boot",
                                                "type": 3, "dump": 0, "pass": null})")
                        .object());
    QCOMPARE(record.device, QStringLiteral("/dev/sda1"));
    QCOMPARE(record.mountPoint, QStringLiteral("/boot"));
    QVERIFY(record.type.isEmpty());
    QVERIFY(record.options.isEmpty());
    QVERIFY(record.dump.isEmpty());
    QVERIFY(record.pass.isEmpty());
}

QTEST_GUILESS_MAIN(TestFSTabRecord)
#include "tst_fstabrecord.moc"
