/*
 * Checks the Utils helpers for byte-count texts, JSON objects and remaining-time estimates, mostly
 * as data-driven QtTest cases. formatBytes and parseSizeText are also tested against each other:
 * counts below 1024 must read back exactly, larger ones only to one decimal of their unit.
 * stringToJsonObject must give an empty object for any text that is not a non-empty JSON object,
 * and jsonObjectToString must produce indented JSON it can read back. getRemainSeconds is fed a
 * start time relative to the current time of day.
 */
#include "utils.h"

#include <QJsonDocument>
#include <QTest>

class TestUtilsJson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatBytesPicksTheUnit_data();
    void formatBytesPicksTheUnit();
    void parseSizeTextReadsTheUnit_data();
    void parseSizeTextReadsTheUnit();
    void parseSizeTextReadsFormatBytesBack();
    void stringToJsonObjectGivesAnEmptyObjectForAnythingElse_data();
    void stringToJsonObjectGivesAnEmptyObjectForAnythingElse();
    void stringToJsonObjectReadsAnObject();
    void jsonObjectToStringIsIndentedAndReadsBack();
    void getRemainSecondsEstimatesFromTheRate_data();
    void getRemainSecondsEstimatesFromTheRate();
};

void TestUtilsJson::formatBytesPicksTheUnit_data()
{
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<QString>("text");

    // Below 1024 the count is printed as it is with Byte; from 1024 on it is divided into KB, MB
    // or GB and printed with one decimal.
    QTest::newRow("zero") << quint64(0) << "0 Byte";
    QTest::newRow("below a KB") << quint64(1023) << "1023 Byte";
    QTest::newRow("one KB") << quint64(1024) << "1.0 KB";
    QTest::newRow("one and a half KB") << quint64(1536) << "1.5 KB";
    // 1048575 / 1024 = 1023.999, which rounds to 1024.0 KB instead of moving up to MB.
    QTest::newRow("rounds up below a MB") << quint64(1048575) << "1024.0 KB";
    QTest::newRow("one MB") << quint64(1048576) << "1.0 MB";
    QTest::newRow("one GB") << quint64(1073741824) << "1.0 GB";
    QTest::newRow("no unit above GB") << quint64(1024) * 1073741824 << "1024.0 GB";
    // GB is the largest unit: 2^64 - 1 bytes is printed as 2^34 = 17179869184.0 GB.
    QTest::newRow("largest count") << ~quint64(0) << "17179869184.0 GB";
}

void TestUtilsJson::formatBytesPicksTheUnit()
{
    QFETCH(quint64, bytes);
    QTEST(Utils::formatBytes(bytes), "text");
}

void TestUtilsJson::parseSizeTextReadsTheUnit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint64>("bytes");

    // The expected counts are those of single-precision arithmetic: 0.1 GB gives 107374184 rather
    // than 107374182, and 123.4 MB gives 129394280 rather than 129394278.
    QTest::newRow("GB with decimal") << "1.5 GB" << quint64(1610612736);
    QTest::newRow("single precision") << "0.1 GB" << quint64(107374184);
    QTest::newRow("MB") << "123.4 MB" << quint64(129394280);
    QTest::newRow("KB without blank") << "10KB" << quint64(10240);
    QTest::newRow("Byte") << "512 Byte" << quint64(512);
    // Each of the following rows must give 0: two units, a unit in another case or other than
    // Byte, KB, MB and GB, text after the unit, a Byte count above 32 bits, and a negative,
    // missing, overflowing, infinite or NaN number.
    QTest::newRow("GB wins over Byte") << "2 GB Byte" << quint64(0);
    QTest::newRow("lower-case unit") << "1.5 gb" << quint64(0);
    QTest::newRow("TB is no unit") << "2 TB" << quint64(0);
    QTest::newRow("Bytes leaves an s") << "1 Bytes" << quint64(0);
    QTest::newRow("Byte above 32 bits") << "5000000000 Byte" << quint64(0);
    QTest::newRow("negative") << "-3 MB" << quint64(0);
    QTest::newRow("no number") << "lots MB" << quint64(0);
    QTest::newRow("empty") << "" << quint64(0);
    // 3e10 GB is about 3.2e19 bytes, past the 64-bit maximum of about 1.8e19.
    QTest::newRow("too large for 64 bits") << "3e10 GB" << quint64(0);
    QTest::newRow("infinite") << "inf GB" << quint64(0);
    QTest::newRow("not a number") << "nan KB" << quint64(0);
}

void TestUtilsJson::parseSizeTextReadsTheUnit()
{
    QFETCH(QString, text);
    QTEST(Utils::parseSizeText(text), "bytes");
}

void TestUtilsJson::parseSizeTextReadsFormatBytesBack()
{
    for (quint64 bytes = 0; bytes < 1024; ++bytes)
        QCOMPARE(Utils::parseSizeText(Utils::formatBytes(bytes)), bytes);
    // Above that the text keeps one decimal of its unit.
    QCOMPARE(Utils::parseSizeText(Utils::formatBytes(1536)), quint64(1536));
    // 1600 bytes are printed as 1.6 KB, and 1.6 * 1024 = 1638.4 reads back as 1638.
    QCOMPARE(Utils::parseSizeText(Utils::formatBytes(1600)), quint64(1638));
}

void TestUtilsJson::stringToJsonObjectGivesAnEmptyObjectForAnythingElse_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty text") << "";
    QTest::newRow("empty object") << "{}";
    QTest::newRow("array") << "[{\"a\": 1}]";
    QTest::newRow("truncated") << "{\"a\": 1";
    QTest::newRow("not JSON") << "progress 50%";
    QTest::newRow("number") << "42";
    // A NUL character in front makes even a valid object unreadable.
    QTest::newRow("NUL before the object") << QString(QChar(0)) + QStringLiteral("{\"a\": 1}");
}

void TestUtilsJson::stringToJsonObjectGivesAnEmptyObjectForAnythingElse()
{
    QFETCH(QString, text);
    QVERIFY(Utils::stringToJsonObject(text).isEmpty());
}

void TestUtilsJson::stringToJsonObjectReadsAnObject()
{
    const QJsonObject one{{QStringLiteral("a"), 1}};
    QCOMPARE(Utils::stringToJsonObject(QStringLiteral("{\"a\": 1}")), one);
    // Whatever follows a NUL character is not read.
    QCOMPARE(Utils::stringToJsonObject(QStringLiteral("{\"a\": 1}") + QChar(0)
                                       + QStringLiteral("garbage")),
             one);
    const QJsonObject text{{QStringLiteral("remark"), QStringLiteral("Grüße, 备份")}};
    // Non-ASCII text in values must come through unchanged.
    QCOMPARE(Utils::stringToJsonObject(QStringLiteral("{\"remark\": \"Grüße, 备份\"}")), text);
}

void TestUtilsJson::jsonObjectToStringIsIndentedAndReadsBack()
{
    const QJsonObject object{{QStringLiteral("operateID"), QStringLiteral("{1}")},
                             {QStringLiteral("operateType"), 23},
                             {QStringLiteral("nested"), QJsonObject{{QStringLiteral("b"), true}}}};
    const QString text = Utils::jsonObjectToString(object);
    // More than three line breaks and a trailing one show the indented form; the byte comparison
    // then ties the text to Qt's own indented output.
    QVERIFY(text.count(QLatin1Char('\n')) > 3);
    QVERIFY(text.endsWith(QLatin1Char('\n')));
    QCOMPARE(text.toUtf8(), QJsonDocument(object).toJson(QJsonDocument::Indented));
    QCOMPARE(Utils::stringToJsonObject(text), object);
}

void TestUtilsJson::getRemainSecondsEstimatesFromTheRate_data()
{
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("secondsAgo");
    QTest::addColumn<quint64>("remaining");

    // Progress at or below 0 gives 1 second, progress at or above 100 gives 0, and a start time
    // after now also gives 0.
    QTest::newRow("no progress yet") << 0 << 10 << quint64(1);
    QTest::newRow("negative progress") << -5 << 10 << quint64(1);
    QTest::newRow("half after 10 s") << 50 << 10 << quint64(10);
    // 25 percent in 10 seconds is 10 seconds per 25 percent, so the remaining 75 percent take 30
    // seconds.
    QTest::newRow("a quarter after 10 s") << 25 << 10 << quint64(30);
    QTest::newRow("done") << 100 << 10 << quint64(0);
    QTest::newRow("beyond done") << 120 << 10 << quint64(0);
    QTest::newRow("start in the future") << 50 << -10 << quint64(0);
}

void TestUtilsJson::getRemainSecondsEstimatesFromTheRate()
{
    QFETCH(int, progress);
    QFETCH(int, secondsAgo);
    const QTime now = QTime::currentTime();
    // QTime holds only a time of day, so a start 10 seconds before or after now would wrap around
    // midnight; the first and the last minute of the day (86340000 ms is 23:59) are skipped.
    if (now.msecsSinceStartOfDay() < 60000 || now.msecsSinceStartOfDay() > 86340000)
        QSKIP("too close to midnight for a time of day");
    QTEST(Utils::getRemainSeconds(progress, now.addSecs(-secondsAgo)), "remaining");
}

QTEST_GUILESS_MAIN(TestUtilsJson)
#include "tst_utilsjson.moc"
