/*
 * Checks that VSysInfo reads the release details from the [Version] group of /etc/os-version in a
 * SysRootFixture tree. It also checks that the localised system name falls back from the full
 * locale to the language and then to the plain key. When the file is missing, is not INI, holds
 * only another group or has non-numeric type fields, every answer must be an empty string or zero.
 */
#include "sysrootfixture.h"
#include "vsysinfo.h"

#include <QTest>

using Vekta::Core::VSysInfo;

class TestVSysInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheVersionGroup();
    void localisedSystemNameFallsBack_data();
    void localisedSystemNameFallsBack();
    void missingOrMalformedFileGivesEmptyAnswers_data();
    void missingOrMalformedFileGivesEmptyAnswers();
};

void TestVSysInfo::readsTheVersionGroup()
{
    // Each test builds its own fixture tree and writes the file before the first query.
    SysRootFixture tree;
    tree.write(QStringLiteral("/etc/os-version"),
               "[Version]\nSystemName=Corvel\nMajorVersion=25\nMinorVersion=1050\n"
               "BuildVersion=101\nEditionType=3\nSystemType=1\n");

    QVERIFY(VSysInfo::isCorvel());
    QCOMPARE(VSysInfo::majorVersion(), QStringLiteral("25"));
    QCOMPARE(VSysInfo::minorVersion(), QStringLiteral("1050"));
    QCOMPARE(VSysInfo::buildVersion(), QStringLiteral("101"));
    QCOMPARE(VSysInfo::yraEditionType(), 3);
    QCOMPARE(VSysInfo::yraType(), 1);
    // The English locale has no SystemName[...] entry here, so the plain SystemName key answers.
    QCOMPARE(VSysInfo::yraSystemName(QLocale(QLocale::English)), QStringLiteral("Corvel"));
}

void TestVSysInfo::localisedSystemNameFallsBack_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("name");

    // zh_CN has its own SystemName[zh_CN] key, so the match is exact.
    QTest::newRow("exact locale") << "zh_CN" << "Kuerwei";
    // There is no de_AT key, so the language part "de" picks SystemName[de].
    QTest::newRow("language only") << "de_AT" << "Corvel DE";
    // fr_FR matches neither a locale key nor a language key, so the plain SystemName is used.
    QTest::newRow("no variant") << "fr_FR" << "Corvel";
}

void TestVSysInfo::localisedSystemNameFallsBack()
{
    QFETCH(QString, locale);
    SysRootFixture tree;
    tree.write(QStringLiteral("/etc/os-version"),
               "[Version]\nSystemName=Corvel\nSystemName[zh_CN]=Kuerwei\nSystemName[de]=Corvel DE\n");
    QTEST(VSysInfo::yraSystemName(QLocale(locale)), "name");
}

void TestVSysInfo::missingOrMalformedFileGivesEmptyAnswers_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not ini") << QByteArray("\x01\x02garbage\n=[[\n");
    QTest::newRow("other group") << QByteArray("[Other]\nMajorVersion=25\n");
    QTest::newRow("non-numeric types") << QByteArray("[Version]\nEditionType=three\nSystemType=\n");
}

void TestVSysInfo::missingOrMalformedFileGivesEmptyAnswers()
{
    QFETCH(QByteArray, content);
    SysRootFixture tree;
    // The "missing" row holds a null QByteArray, so no file is written at all; an empty but
    // non-null array would still create an empty file.
    if (!content.isNull())
        tree.write(QStringLiteral("/etc/os-version"), content);

    QVERIFY(!VSysInfo::isCorvel());
    QVERIFY(VSysInfo::majorVersion().isEmpty());
    // This call uses the default locale argument.
    QVERIFY(VSysInfo::yraSystemName().isEmpty());
    QCOMPARE(VSysInfo::yraEditionType(), 0);
    QCOMPARE(VSysInfo::yraType(), 0);
}

QTEST_GUILESS_MAIN(TestVSysInfo)
#include "tst_vsysinfo.moc"
