// Directory and backup sizes measured by du, and the JSON file readers.

#include "faketools.h"
#include "sysrootfixture.h"
#include "utils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

#include <limits>

namespace {

// Path within the fixture of the JSON backup record: an object per uuid key, each mapping a
// timestamp to a backup directory.
const QString RecordFile = QStringLiteral("/recovery/backup/savePath.json");

// A failed QVERIFY here returns from this helper only; the caller goes on, though Qt Test has
// already recorded the failure.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TestUtilsSize : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dirSizeIsDuKibibytesInBytes_data();
    void dirSizeIsDuKibibytesInBytes();
    void dirSizePassesExcludesInOrder();
    void dirSizeOfARealTree();
    void backupSizeMeasuresExistingLocalDirsOnly();
    void backupSizeRunsNothingWithoutRecords_data();
    void backupSizeRunsNothingWithoutRecords();
    void backupSizeFailureIsNoPartialTotal();
    void recordedPathIsNeverAnOption();
    void objectFileReader_data();
    void objectFileReader();
    void documentFileReader_data();
    void documentFileReader();
    void documentFileReaderLeavesDocumentWhenFileIsMissing();
    void usagePercentIsTruncatedAndClamped_data();
    void usagePercentIsTruncatedAndClamped();
};

void TestUtilsSize::dirSizeIsDuKibibytesInBytes_data()
{
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<quint64>("bytes");

    // du -sk prints kibibytes, so 3 becomes 3 * 1024 = 3072 bytes.
    QTest::newRow("well-formed") << QByteArray("3\t/opt\n") << 0 << QByteArray() << true << quint64(3072);
    // Lines without a tab are skipped and only the first size counts: 12 gives 12288, and the 99
    // line is ignored.
    QTest::newRow("first two-field line") << QByteArray("note\n12\t/opt\n99\t/x\n") << 0 << QByteArray() << true
                                          << quint64(12288);
    // A size that is not a number still succeeds, as 0 bytes.
    QTest::newRow("size not a number") << QByteArray("abc\t/opt\n") << 0 << QByteArray() << true << quint64(0);
    // With no tab line at all, the call fails and bytes is set to 0 rather than left at its preset
    // 77.
    QTest::newRow("no tab line") << QByteArray("du: something odd\n") << 0 << QByteArray() << false << quint64(0);
    QTest::newRow("du fails") << QByteArray() << 1 << QByteArray("du: cannot access '/opt': No such file\n")
                              << false << quint64(0);
    // du could not read part of the tree: the total it prints is too small.
    QTest::newRow("partial total") << QByteArray("40\t/opt\n") << 1
                                   << QByteArray("du: cannot read directory '/opt/secret': Permission denied\n")
                                   << false << quint64(0);
}

void TestUtilsSize::dirSizeIsDuKibibytesInBytes()
{
    QFETCH(QByteArray, out);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, err);
    FakeTools tools;
    tools.add(QStringLiteral("du"), QStringLiteral("*"), out, exitCode, err);

    // The presets show that bytes is overwritten in every row and that du's error output is
    // appended to error, not assigned.
    quint64 bytes = 77;
    QString error = QStringLiteral("before: ");
    QTEST(Utils::calculateDirSize(QStringLiteral("/opt"), {}, bytes, error, false), "ok");
    QTEST(bytes, "bytes");
    QCOMPARE(error, QStringLiteral("before: ") + QString::fromUtf8(err));
    // With no excludes, du gets exactly -sk and the path.
    QCOMPARE(tools.calls(QStringLiteral("du")), (QList<QStringList>{{"-sk", "/opt"}}));
}

void TestUtilsSize::dirSizePassesExcludesInOrder()
{
    FakeTools tools;
    tools.add(QStringLiteral("du"), QStringLiteral("*"), "8\t/var\n");

    quint64 bytes = 0;
    QString error;
    QVERIFY(Utils::calculateDirSize(QStringLiteral("/var"), {QStringLiteral("/var/run/*"), QStringLiteral("b c")},
                                    bytes, error, false));
    // Each exclude becomes its own --exclude= argument, in the given order, with globs and blanks
    // passed as they are.
    QCOMPARE(tools.calls(QStringLiteral("du")),
             (QList<QStringList>{{"-sk", "/var", "--exclude=/var/run/*", "--exclude=b c"}}));
}

void TestUtilsSize::dirSizeOfARealTree()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("skip"));
    writeFile(dir.filePath(QStringLiteral("data")), QByteArray(64 * 1024, 'x'));
    writeFile(dir.filePath(QStringLiteral("skip/big")), QByteArray(512 * 1024, 'y'));

    quint64 all = 0;
    quint64 kept = 0;
    QString error;
    // Real du runs on a real tree. Excluding skip leaves at least the 64 KiB file and less than
    // the 512 KiB one, and the full total is at least 512 KiB larger. A size read in kibibytes is
    // a multiple of 1024.
    QVERIFY(Utils::calculateDirSize(dir.path(), {}, all, error, false));
    QVERIFY(Utils::calculateDirSize(dir.path(), {QStringLiteral("skip")}, kept, error, false));
    QVERIFY(error.isEmpty());
    QVERIFY2(kept >= 64 * 1024 && kept < 512 * 1024, qPrintable(QString::number(kept)));
    QVERIFY(all >= kept + 512 * 1024);
    QCOMPARE(all % 1024, quint64(0));
}

void TestUtilsSize::backupSizeMeasuresExistingLocalDirsOnly()
{
    QTemporaryDir backups;
    QDir(backups.path()).mkpath(QStringLiteral("one"));
    const QString existing = backups.filePath(QStringLiteral("one"));
    const QString missing = backups.filePath(QStringLiteral("gone"));
    SysRootFixture tree;
    // uuid-a names an existing directory and one under /media; uuid-b names a directory that does
    // not exist.
    tree.write(RecordFile, QStringLiteral(R"({"uuid-a": {"1600000000": "%1", "1600000001": "/media/u/disk/backup"},
                                             "uuid-b": {"1700000000": "%2"}})")
                               .arg(existing, missing)
                               .toUtf8());
    FakeTools tools;
    // The fake sudo matches any arguments. Its output has a line for the measured directory, a
    // second line with a size, and a line without a tab.
    tools.add(QStringLiteral("sudo"), QStringLiteral("*"), "1000\t" + existing.toUtf8() + "\n20\t/x\nno size\n");

    // Only the missing directory is logged; the /media entry is skipped without a message.
    QTest::ignoreMessage(QtWarningMsg, qPrintable("getAllSystemBackupSize not exist backupFilePath: \"" + missing + "\""));
    quint64 total = 0;
    QString error;
    QVERIFY(Utils::getAllSystemBackupSize(total, error));
    // Every tab-separated line of the output is summed, 1000 + 20 = 1020, and the line without a
    // tab adds nothing.
    QCOMPARE(total, quint64(1020));
    // One du run for the single existing local directory, with -- before the path.
    QCOMPARE(tools.calls(QStringLiteral("sudo")), (QList<QStringList>{{"du", "-sb", "--", existing}}));
    // The overload without arguments gives the same total.
    QCOMPARE(Utils::getAllSystemBackupSize(), quint64(1020));
}

void TestUtilsSize::backupSizeRunsNothingWithoutRecords_data()
{
    QTest::addColumn<QByteArray>("record");

    QTest::newRow("missing file") << QByteArray();
    QTest::newRow("malformed") << QByteArray("{\"a\": ");
    QTest::newRow("values not objects") << QByteArray(R"({"a": "/tmp", "b": 3})");
    QTest::newRow("only removable media") << QByteArray(R"({"a": {"1": "/media/u/x"}})");
}

void TestUtilsSize::backupSizeRunsNothingWithoutRecords()
{
    QFETCH(QByteArray, record);
    SysRootFixture tree;
    if (!record.isNull())
        tree.write(RecordFile, record);
    FakeTools tools;
    tools.add(QStringLiteral("sudo"), QStringLiteral("*"), "5\t/tmp\n");

    // For every row the call succeeds, total is reset from 9 to 0, and no sudo runs; a record
    // holding only /media entries counts as none.
    quint64 total = 9;
    QString error;
    QVERIFY(Utils::getAllSystemBackupSize(total, error));
    QCOMPARE(total, quint64(0));
    QVERIFY(tools.calls(QStringLiteral("sudo")).isEmpty());
}

void TestUtilsSize::backupSizeFailureIsNoPartialTotal()
{
    QTemporaryDir backups;
    SysRootFixture tree;
    tree.write(RecordFile, QStringLiteral(R"({"a": {"1": "%1"}})").arg(backups.path()).toUtf8());
    FakeTools tools;
    tools.add(QStringLiteral("sudo"), QStringLiteral("*"), "700\t" + backups.path().toUtf8() + "\n", 1,
              "du: cannot read directory: Permission denied\n");

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^getAllSystemBackupSize spawnCmd failed")));
    quint64 total = 9;
    QString error;
    // A nonzero exit fails the call even though du printed 700; total is 0, not a partial sum, and
    // error holds du's error output.
    QVERIFY(!Utils::getAllSystemBackupSize(total, error));
    QCOMPARE(total, quint64(0));
    QCOMPARE(error, QStringLiteral("du: cannot read directory: Permission denied\n"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^getAllSystemBackupSize spawnCmd failed")));
    // The overload without arguments logs the same warning and gives 0.
    QCOMPARE(Utils::getAllSystemBackupSize(), quint64(0));
}

void TestUtilsSize::recordedPathIsNeverAnOption()
{
    // A relative path that begins with "-" exists in the working directory.
    QTemporaryDir work;
    QVERIFY(QDir(work.path()).mkpath(QStringLiteral("-x")));
    const QString oldDir = QDir::currentPath();
    // The current directory is switched so that the relative -x exists, and it is restored before
    // any check so a failure cannot leave it changed.
    QDir::setCurrent(work.path());
    SysRootFixture tree;
    tree.write(RecordFile, R"({"a": {"1": "-x"}})");
    FakeTools tools;
    // The fake answers only this exact argument list, so the call succeeds only if -- precedes -x.
    tools.add(QStringLiteral("sudo"), QStringLiteral("du -sb -- -x"), "4096\t-x\n");

    quint64 total = 0;
    QString error;
    const bool ok = Utils::getAllSystemBackupSize(total, error);
    QDir::setCurrent(oldDir);
    QVERIFY2(ok, qPrintable(error));
    QCOMPARE(total, quint64(4096));
}

void TestUtilsSize::objectFileReader_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QJsonObject>("object");

    QTest::newRow("object") << QByteArray(R"({"a": {"b": "c"}})")
                            << QJsonObject{{"a", QJsonObject{{"b", "c"}}}};
    // Anything but a top-level object gives an empty object: an array, invalid or empty text, or a
    // missing file.
    QTest::newRow("array") << QByteArray("[1, 2]") << QJsonObject();
    QTest::newRow("invalid") << QByteArray("{\"a\": ") << QJsonObject();
    QTest::newRow("empty") << QByteArray("") << QJsonObject();
    QTest::newRow("missing") << QByteArray() << QJsonObject();
}

void TestUtilsSize::objectFileReader()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("record.json"));
    if (!content.isNull())
        writeFile(path, content);
    QTEST(Utils::readJsonObjectFile(path), "object");
}

void TestUtilsSize::documentFileReader_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QJsonDocument>("document");

    QTest::newRow("object") << QByteArray(R"({"a": 1})") << true << QJsonDocument(QJsonObject{{"a", 1}});
    // Unlike the object reader, this reader accepts an array.
    QTest::newRow("array") << QByteArray("[1, \"x\"]") << true << QJsonDocument(QJsonArray{1, "x"});
    // Invalid text returns false and replaces the stale document with a null one.
    QTest::newRow("invalid") << QByteArray("[1,") << false << QJsonDocument();
}

void TestUtilsSize::documentFileReader()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.json"));
    writeFile(path, content);

    QJsonDocument document(QJsonObject{{"stale", true}});
    QTEST(Utils::readJsonDocumentFile(path, document), "ok");
    QTEST(document, "document");
}

void TestUtilsSize::documentFileReaderLeavesDocumentWhenFileIsMissing()
{
    QTemporaryDir dir;
    const QJsonDocument stale(QJsonObject{{"stale", true}});
    QJsonDocument document = stale;
    // A missing file returns false but leaves the document as it was, unlike invalid content.
    QVERIFY(!Utils::readJsonDocumentFile(dir.filePath(QStringLiteral("missing.json")), document));
    QCOMPARE(document, stale);
}

void TestUtilsSize::usagePercentIsTruncatedAndClamped_data()
{
    QTest::addColumn<quint64>("used");
    QTest::addColumn<quint64>("total");
    QTest::addColumn<int>("percent");

    constexpr quint64 GiB = quint64(1) << 30;
    constexpr quint64 Max = std::numeric_limits<quint64>::max();
    // A total of 0 gives 0 rather than a division by zero.
    QTest::newRow("nothing known") << quint64(0) << quint64(0) << 0;
    QTest::newRow("used of nothing") << GiB << quint64(0) << 0;
    QTest::newRow("empty") << quint64(0) << 100 * GiB << 0;
    QTest::newRow("40 of 100 GiB") << 40 * GiB << 100 * GiB << 40;
    // 999/1000 of a GiB is 99.9 percent, truncated to 99.
    QTest::newRow("truncated, not rounded") << 999 * GiB / 1000 << GiB << 99;
    QTest::newRow("one byte short of full") << GiB - 1 << GiB << 99;
    QTest::newRow("full") << GiB << GiB << 100;
    // Usage above the total is clamped to 100.
    QTest::newRow("used beyond the total") << 120 * GiB << 100 * GiB << 100;
    // Max is odd, so Max / 2 is just under half and truncates to 49; these rows need the
    // percentage computed without overflowing 64 bits.
    QTest::newRow("half of the largest size") << Max / 2 << Max << 49;
    // Max - 1 of Max is 99.99... percent and must not round up to 100.
    QTest::newRow("largest size nearly full is not full") << Max - 1 << Max << 99;
    QTest::newRow("largest size full") << Max << Max << 100;
}

void TestUtilsSize::usagePercentIsTruncatedAndClamped()
{
    QFETCH(quint64, used);
    QFETCH(quint64, total);
    QTEST(Utils::usagePercent(used, total), "percent");
}

QTEST_GUILESS_MAIN(TestUtilsSize)
#include "tst_utils_size.moc"
