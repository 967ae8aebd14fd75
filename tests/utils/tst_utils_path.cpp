/*
 * Checks Utils::isPathInside against a table of path and directory pairs. Both sides are expected
 * to be resolved for dot, double dot and repeated slashes. A path is then inside when it equals
 * the directory or lies below it by whole components, so a sibling that shares a name prefix is
 * outside. Empty or relative arguments always give false. The data function fills the table, and
 * the test function compares one row per run.
 */
#include "utils.h"

#include <QTest>

class TestUtilsPath : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void isPathInsideComparesWholeComponents_data();
    void isPathInsideComparesWholeComponents();
};

void TestUtilsPath::isPathInsideComparesWholeComponents_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<bool>("inside");

    const QString home = QStringLiteral("/home/al");
    QTest::newRow("the directory itself") << "/home/al" << home << true;
    QTest::newRow("the directory with a trailing slash") << "/home/al/" << home << true;
    QTest::newRow("a folder below") << "/home/al/Documents" << home << true;
    QTest::newRow("a file deep below") << "/home/al/a/b/c.txt" << home << true;
    // /home/alice begins with the characters /home/al yet names another directory; only a
    // comparison of whole components rejects it.
    QTest::newRow("a home sharing the prefix") << "/home/alice" << home << false;
    QTest::newRow("below a home sharing the prefix") << "/home/alice/Documents" << home << false;
    QTest::newRow("out through ..") << "/home/al/../bob" << home << false;
    QTest::newRow("out and back in through ..") << "/home/al/../al/Music" << home << true;
    QTest::newRow("up to the parent") << "/home/al/.." << home << false;
    QTest::newRow("repeated slashes and .") << "/home//al/./Pictures" << home << true;
    QTest::newRow("a directory given untidy") << "/home/al/Music" << "/home/./al//" << true;
    QTest::newRow("the parent") << "/home" << home << false;
    QTest::newRow("another tree") << "/etc/shadow" << home << false;
    QTest::newRow("a relative path") << "al/Documents" << home << false;
    QTest::newRow("an empty path") << "" << home << false;
    QTest::newRow("an empty directory") << "/home/al" << "" << false;
    QTest::newRow("a relative directory") << "/home/al/x" << "home/al" << false;
    // The root already ends in a slash, so whole-component matching must still accept /var/home/al
    // as below it.
    QTest::newRow("below the root") << "/var/home/al" << "/" << true;
    QTest::newRow("a bind-mounted home") << "/data/home/al/Videos" << "/data/home/al" << true;
    QTest::newRow("beside a bind-mounted home") << "/data/home/al2" << "/data/home/al" << false;
}

void TestUtilsPath::isPathInsideComparesWholeComponents()
{
    QFETCH(QString, path);
    QFETCH(QString, directory);
    QTEST(Utils::isPathInside(path, directory), "inside");
}

QTEST_GUILESS_MAIN(TestUtilsPath)
#include "tst_utils_path.moc"
