// The daemon's report form written as JSON and read back.

#include "response.h"

#include <QTest>

class TestResponseJson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writtenReportReadsBackTheSame_data();
    void writtenReportReadsBackTheSame();
    void everyKeyIsWritten();
};

void TestResponseJson::writtenReportReadsBackTheSame_data()
{
    // Using Response as a data column requires it to be known to the meta-type system.
    QTest::addColumn<Response>("response");

    QTest::newRow("defaults") << Response();
    Response failure;
    // retCode keeps its default of -1 here, so a failure report carries the default code together
    // with its error text.
    failure.progress = 0;
    failure.errMsg = QStringLiteral("snapshot create failed: no space");
    failure.errCodeStr = QStringLiteral("E_NOSPC");
    QTest::newRow("snapshot failure") << failure;
    Response progress;
    progress.retCode = 0;
    progress.progress = 42;
    progress.remainSecond = 17;
    progress.ostreeOperate = 2;
    progress.operateType = 23;
    progress.data = QStringLiteral("{\"size\":\"12\"}");
    progress.operateID = QStringLiteral("{8c2f6a44-2b40-4b7e-9b7a-3c9f1e0a5d21}");
    QTest::newRow("progress report") << progress;
    Response unicode;
    // Non-Latin script, a newline and double quotes must survive JSON escaping and come back
    // unchanged.
    unicode.errMsg = QStringLiteral("磁盘空间不足\n\"quoted\"");
    QTest::newRow("text with quotes and other scripts") << unicode;
}

void TestResponseJson::writtenReportReadsBackTheSame()
{
    QFETCH(Response, response);
    Response read;
    read.retCode = 99; // every member is overwritten
    read.errMsg = QStringLiteral("stale");
    // writeResponseJson produces a QJsonObject, and readResponseJson fills the given Response from
    // it.
    readResponseJson(read, writeResponseJson(response));
    QCOMPARE(read.retCode, response.retCode);
    QCOMPARE(read.progress, response.progress);
    QCOMPARE(read.remainSecond, response.remainSecond);
    QCOMPARE(read.ostreeOperate, response.ostreeOperate);
    QCOMPARE(read.operateType, response.operateType);
    QCOMPARE(read.errMsg, response.errMsg);
    QCOMPARE(read.data, response.data);
    QCOMPARE(read.operateID, response.operateID);
    QCOMPARE(read.errCodeStr, response.errCodeStr);
}

void TestResponseJson::everyKeyIsWritten()
{
    // QJsonObject equality ignores key order. The default report must still write all nine keys,
    // including empty strings, so a reader never meets a missing key.
    const QJsonObject object = writeResponseJson(Response());
    QCOMPARE(object,
             (QJsonObject{{"retCode", -1}, {"progress", 0}, {"remainSecond", 0}, {"ostreeOperate", -1},
                          {"operateType", -1}, {"errMsg", ""}, {"data", ""}, {"operateID", ""}, {"errCodeStr", ""}}));
}

QTEST_GUILESS_MAIN(TestResponseJson)
#include "tst_responsejson.moc"
