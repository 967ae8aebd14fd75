// The version record: its JSON form, its order and the installed tool's version.

#include "appversion.h"
#include "faketools.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

namespace {

// Sets all five parts directly, so each case states its whole input in one call.
AppVersion version(int major, int minor, int patch, int build, int update)
{
    AppVersion v;
    v.major = major;
    v.minor = minor;
    v.patch = patch;
    v.build = build;
    v.update = update;
    return v;
}

// Lists the parts in the order major, minor, patch, build, update, so a failed QCOMPARE or QTEST
// on the list shows which position differs.
QList<int> parts(const AppVersion &v)
{
    return {v.major, v.minor, v.patch, v.build, v.update};
}

} // namespace

class TestAppVersion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void jsonRoundTripKeepsMissingParts();
    void fromJsonTakesIntegersOnly_data();
    void fromJsonTakesIntegersOnly();
    void orderIsByPartsInTurn();
    void toolVersionIsParsed_data();
    void toolVersionIsParsed();
    void missingToolGivesAnEmptyVersion();
};

void TestAppVersion::jsonRoundTripKeepsMissingParts()
{
    // A build of -1 marks a missing part; the round trip must keep it as -1 and still write the
    // key, which the size check of 5 confirms.
    const AppVersion original = version(7, 0, 21, -1, 2);
    const QJsonObject json = original.toJson();
    QCOMPARE(json.value(QStringLiteral("major")), QJsonValue(7));
    QCOMPARE(json.value(QStringLiteral("build")), QJsonValue(-1));
    QCOMPARE(json.size(), 5);

    // Starting from all ones shows that fromJson overwrites every part, including setting -1 where
    // the JSON holds -1.
    AppVersion copy = version(1, 1, 1, 1, 1);
    copy.fromJson(json);
    QCOMPARE(parts(copy), parts(original));
}

void TestAppVersion::fromJsonTakesIntegersOnly_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QList<int>>("parts");

    // Any key absent from the object is expected to come back as -1.
    QTest::newRow("major only") << QByteArray(R"({"major": 5})") << QList<int>{5, -1, -1, -1, -1};
    QTest::newRow("fraction and string")
        << QByteArray(R"({"major": 1, "minor": 1.5, "patch": "2", "build": 3, "update": null})")
        << QList<int>{1, -1, -1, 3, -1};
    // 4294967296 is 2^32, outside the int range, so major is expected to stay -1 rather than wrap.
    QTest::newRow("beyond int") << QByteArray(R"({"major": 4294967296})") << QList<int>{-1, -1, -1, -1, -1};
    QTest::newRow("empty") << QByteArray("{}") << QList<int>{-1, -1, -1, -1, -1};
}

void TestAppVersion::fromJsonTakesIntegersOnly()
{
    QFETCH(QByteArray, json);
    // Starting values of 9 show that fromJson puts -1 in every part it cannot read, instead of
    // keeping the old value.
    AppVersion v = version(9, 9, 9, 9, 9);
    v.fromJson(QJsonDocument::fromJson(json).object());
    QTEST(parts(v), "parts");
}

void TestAppVersion::orderIsByPartsInTurn()
{
    // Parts are compared left to right and the first difference decides; a missing update of -1
    // sorts below an update of 0.
    QVERIFY(version(7, 0, 21, 1, -1) < version(7, 0, 21, 1, 0));
    QVERIFY(version(6, 9, 99, 99, 99) < version(7, 0, 0, 0, 0));
    // A higher patch outweighs later parts, even when those later parts are -1.
    QVERIFY(version(7, 0, 20, 5, 5) < version(7, 0, 21, -1, -1));
    // Equal versions are not less than each other, so the order is strict.
    QVERIFY(!(version(7, 0, 21, 1, 2) < version(7, 0, 21, 1, 2)));
    // A higher minor wins over any later parts.
    QVERIFY(!(version(7, 1, 0, 0, 0) < version(7, 0, 9, 9, 9)));
}

void TestAppVersion::toolVersionIsParsed_data()
{
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QList<int>>("parts");

    // The second word of the output's first line is split on dots into major, minor, patch and
    // build, and "+u" followed by a number gives the update.
    QTest::newRow("four parts") << QByteArray("yra-recovery-tool 7.0.21.1\n") << QList<int>{7, 0, 21, 1, -1};
    QTest::newRow("update after patch") << QByteArray("yra-recovery-tool 7.0.21+u1\n") << QList<int>{7, 0, 21, -1, 1};
    QTest::newRow("update after build") << QByteArray("yra-recovery-tool 7.0.21.1+u2\n") << QList<int>{7, 0, 21, 1, 2};
    // "+ux" has no number after the u, so update stays -1 while the dotted parts before it still
    // count.
    QTest::newRow("update no number") << QByteArray("yra-recovery-tool 7.0.21.1+ux\n") << QList<int>{7, 0, 21, 1, -1};
    QTest::newRow("two parts") << QByteArray("yra-recovery-tool 20.1\n") << QList<int>{20, 1, 1, -1, -1};
    // Parts that are not numbers each give -1.
    QTest::newRow("words in parts") << QByteArray("yra-recovery-tool a.b.c.d\n") << QList<int>{-1, -1, -1, -1, -1};
    QTest::newRow("one word") << QByteArray("yra-recovery-tool\n") << QList<int>{-1, -1, -1, -1, -1};
    QTest::newRow("no output") << QByteArray() << QList<int>{-1, -1, -1, -1, -1};
}

void TestAppVersion::toolVersionIsParsed()
{
    QFETCH(QByteArray, out);
    FakeTools tools;
    // The fake answers "--version" with this row's output, so getAppVersion parses exactly that
    // text.
    tools.add(QStringLiteral("yra-recovery-tool"), QStringLiteral("--version"), out);
    QTEST(parts(AppVersion::getAppVersion()), "parts");
}

void TestAppVersion::missingToolGivesAnEmptyVersion()
{
    FakeTools tools;
    tools.hide(QStringLiteral("yra-recovery-tool"));
    // getAppVersion is expected to log this warning when the tool is missing; ignoreMessage also
    // fails the test if the warning never appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^getAppVersion failed, err = ")));
    QCOMPARE(parts(AppVersion::getAppVersion()), (QList<int>{-1, -1, -1, -1, -1}));
}

QTEST_GUILESS_MAIN(TestAppVersion)
#include "tst_appversion.moc"
