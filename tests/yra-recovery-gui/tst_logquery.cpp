// Whose operation log "Logs" asks for: an administrator's query covers every
// user, another user's only their own. Run in a process of its own, under a
// user database of the test's choosing.

#include "shellscene.h"
#include "userdatabase.h"

#include <QJsonArray>
#include <QProcess>
#include <QTest>

#include <unistd.h>

// Checks the query that the log dialog sends to the daemon, and the rows it prints, for one
// administrator and one other user. Each data row gives a user name, the group-file lines that
// decide whether that user is an administrator, and the first value the ListOperateLogs query must
// carry. The daemon's answer holds two entries in that user's name. The simulated daemon is
// started, and then the probe program runs under a user database whose account carries this
// process's uid. The test then reads back the single recorded call and the probe's pipe-separated
// output.
class TestLogQuery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void queryTypeFollowsTheUser_data();
    void queryTypeFollowsTheUser();
};

void TestLogQuery::queryTypeFollowsTheUser_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QByteArray>("groups");
    QTest::addColumn<int>("queryType");
    // Only the administrator row puts its user in the sudo group; the other row's user sits in
    // staff alone, besides the users group that both share.
    QTest::newRow("administrator") << "alice" << QByteArray("sudo:x:27:alice\n") << 0;
    QTest::newRow("other user") << "erin" << QByteArray("staff:x:50:erin\n") << 8;
}

void TestLogQuery::queryTypeFollowsTheUser()
{
    QFETCH(QString, user);
    QFETCH(QByteArray, groups);
    QFETCH(int, queryType);

    ShellScene scene;
    const QString logs = QStringLiteral(
        "{\"logs\":[{\"time\":\"1758009600000\",\"operateType\":2,\"username\":\"%1\",\"remark\":\"Photos\"},"
        "{\"time\":\"1760400000000\",\"operateType\":13,\"username\":\"%1\",\"remark\":\"\"}]}")
                             .arg(user);
    scene.answer(QStringLiteral("ListOperateLogs"), ShellScene::reply({logs}));
    // The log answer is registered before the daemon starts, so the probe's only ListOperateLogs
    // call gets these two entries.
    QVERIFY(scene.startDaemon());

    // The process's own account (its uid) is the user under test.
    const UserDatabase users(QStringLiteral("%1:x:%2:1000::/home/%1:/bin/sh\n").arg(user).arg(getuid()).toUtf8(),
                             "root:x:0:\nusers:x:1000:\n" + groups);

    QProcess probe;
    probe.setProcessEnvironment(users.environment());
    probe.start(QStringLiteral(YRA_LOGDIALOG_PROBE), {});
    // A hung probe fails the case after 30 s instead of stalling the run.
    QVERIFY(probe.waitForFinished(30000));
    const QString rows = QString::fromUtf8(probe.readAllStandardOutput());
    QCOMPARE(probe.exitCode(), 0);

    const QJsonArray calls = scene.daemon.control().calls(QStringLiteral("ListOperateLogs"));
    QCOMPARE(calls.size(), 1);
    // The query is the first argument of the call, an array; after the type it must hold three
    // zeros, the user's name and true.
    const QJsonArray query = calls.first().toObject().value(QStringLiteral("args")).toArray().first().toArray();
    QCOMPARE(query, (QJsonArray{queryType, 0, 0, 0, user, true}));
    QCOMPARE(rows, QStringLiteral("1|Data backup|%1|2025-09-16 08:00:00|Photos\n"
                                  "2|Reset to factory settings|%1|2025-10-14 00:00:00|\n")
                       .arg(user));
}

QTEST_GUILESS_MAIN(TestLogQuery)
#include "tst_logquery.moc"
