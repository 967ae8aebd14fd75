/*
 * Checks a scanner that walks a subset of JSON in place. It reads a value whole only if every part
 * falls inside the subset: strings without escapes, integers of up to 18 digits, the literals, and
 * objects and arrays nested up to MaxDepth. Anything else, valid JSON or not, makes skipValue or a
 * read fail. Once a call fails, ok() stays false and later calls fail too. Reads go in document
 * order: enterObject, then nextMember and one read or skip per member, with peek telling the type
 * first.
 */
#include "jsonscanner.h"

#include <QJsonDocument>
#include <QTest>

class TestJsonScanner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsOnlyItsSubsetWhole_data();
    void readsOnlyItsSubsetWhole();
    void readsMembersAndValuesAsTheyStand();
    void stopsForGoodAtTheFirstProblem();
};

namespace {

// Builds depth empty arrays nested one inside another, such as [[[]]] for 3.
QByteArray nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

} // namespace

// Rows pair the input with whether the scanner reads it as exactly one value with nothing after
// it.
void TestJsonScanner::readsOnlyItsSubsetWhole_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("whole");

    QTest::newRow("empty object") << QByteArray("{}") << true;
    QTest::newRow("white space around") << QByteArray(" \t\r\n{ \"a\" : [ 1 , -2 ] }\n") << true;
    QTest::newRow("all value types") << QByteArray(R"({"s":"x","n":0,"t":true,"f":false,"z":null,"o":{},"a":[]})") << true;
    QTest::newRow("UTF-8 text") << QByteArray("{\"remark\":\"\xe4\xb8\xad\xe6\x96\x87\"}") << true;
    // 18 digits fit the subset; the 19-digit row below is refused even though its value fits in a
    // qint64.
    QTest::newRow("18 digits") << QByteArray(R"([999999999999999999])") << true;
    QTest::newRow("deepest nesting") << nested(JsonScanner::MaxDepth) << true;

    // Valid JSON left to the full parser.
    QTest::newRow("escape") << QByteArray(R"({"a":"say \"hi\""})") << false;
    QTest::newRow("escaped key") << QByteArray(R"({"\u0061":1})") << false;
    QTest::newRow("fraction") << QByteArray(R"([1.5])") << false;
    QTest::newRow("exponent") << QByteArray(R"([1e3])") << false;
    QTest::newRow("19 digits") << QByteArray(R"([1000000000000000000])") << false;
    QTest::newRow("too deep") << nested(JsonScanner::MaxDepth + 1) << false;
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf{}") << false;

    // Not JSON at all.
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("bare word") << QByteArray("backup failed") << false;
    // A raw tab inside a string is a control character, which JSON allows only escaped.
    QTest::newRow("control character") << QByteArray("[\"a\tb\"]") << false;
    QTest::newRow("invalid UTF-8") << QByteArray("[\"\xc3\x28\"]") << false;
    QTest::newRow("UTF-8 surrogate") << QByteArray("[\"\xed\xa0\x80\"]") << false;
    QTest::newRow("leading zero") << QByteArray("[01]") << false;
    QTest::newRow("lone minus") << QByteArray("[-]") << false;
    QTest::newRow("trailing comma") << QByteArray(R"({"a":1,})") << false;
    QTest::newRow("missing comma") << QByteArray(R"([1 2])") << false;
    QTest::newRow("missing colon") << QByteArray(R"({"a" 1})") << false;
    QTest::newRow("unclosed") << QByteArray(R"({"a":[1)") << false;
    QTest::newRow("unterminated string") << QByteArray(R"(["abc)") << false;
    // After the first value atEnd must also hold, so a second value makes the row fail.
    QTest::newRow("two documents") << QByteArray("{}{}") << false;
    QTest::newRow("misspelt literal") << QByteArray("[tru]") << false;
    QTest::newRow("literal run on") << QByteArray("[truex]") << false;
}

void TestJsonScanner::readsOnlyItsSubsetWhole()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, whole);

    JsonScanner scanner(json);
    const bool read = scanner.skipValue() && scanner.atEnd();
    QCOMPARE(read, whole);
    // What it reads whole, the full parser reads too.
    if (read)
        QVERIFY(!QJsonDocument::fromJson(json).isNull());
}

// Members come in text order. Each key is given as a byte view and each value is read by the call
// matching its type, while skipValue passes over a nested object whole.
void TestJsonScanner::readsMembersAndValuesAsTheyStand()
{
    JsonScanner scanner("{\"remark\": \"caf\xc3\xa9\", \"size\": -123456789012345678,"
                        " \"skipped\": {\"deep\": [1, {\"x\": null}]}, \"flag\": true, \"none\": null}");
    QVERIFY(scanner.enterObject());

    QByteArrayView key;
    QString text;
    qint64 number = 0;
    bool flag = false;
    QVERIFY(scanner.nextMember(&key));
    QCOMPARE(key, QByteArrayView("remark"));
    QCOMPARE(scanner.peek(), JsonScanner::Type::String);
    QVERIFY(scanner.readString(&text));
    QCOMPARE(text, QStringLiteral("caf\u00e9"));

    QVERIFY(scanner.nextMember(&key));
    QCOMPARE(scanner.peek(), JsonScanner::Type::Number);
    // A negative 18-digit integer reads exactly into a qint64.
    QVERIFY(scanner.readInteger(&number));
    QCOMPARE(number, Q_INT64_C(-123456789012345678));

    QVERIFY(scanner.nextMember(&key));
    QCOMPARE(key, QByteArrayView("skipped"));
    QVERIFY(scanner.skipValue());

    QVERIFY(scanner.nextMember(&key));
    QVERIFY(scanner.readBool(&flag));
    QVERIFY(flag);

    QVERIFY(scanner.nextMember(&key));
    QCOMPARE(scanner.peek(), JsonScanner::Type::Null);
    QVERIFY(scanner.readNull());

    // nextMember returns false after the last member while ok stays true, which marks the end of
    // the object, not an error.
    QVERIFY(!scanner.nextMember(&key));
    QVERIFY(scanner.ok());
    QVERIFY(scanner.atEnd());
}

void TestJsonScanner::stopsForGoodAtTheFirstProblem()
{
    // A fraction is outside the subset, so readInteger fails, and the failure sticks: the next
    // element is not offered, peek reports Unsupported and the input is not at its end.
    JsonScanner scanner(R"([1.5, 2])");
    QVERIFY(scanner.enterArray());
    QVERIFY(scanner.nextElement());
    qint64 number = 0;
    QVERIFY(!scanner.readInteger(&number));
    QVERIFY(!scanner.ok());
    QVERIFY(!scanner.nextElement());
    QCOMPARE(scanner.peek(), JsonScanner::Type::Unsupported);
    QVERIFY(!scanner.atEnd());
}

QTEST_GUILESS_MAIN(TestJsonScanner)
#include "tst_jsonscanner.moc"
