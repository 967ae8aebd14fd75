// The test harness itself: the private bus, the environment every test gets,
// the fake tools and the root prefix for fixed system paths.

#include "faketools.h"
#include "process.h"
#include "sysroot.h"
#include "sysrootfixture.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Asks the bus daemon for its unique id; two connections with the same id reach the same bus.
// Empty when the call fails.
QString busId(const QDBusConnection &bus)
{
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"));
    const QDBusReply<QString> reply = bus.call(call);
    return reply.isValid() ? reply.value() : QString();
}

} // namespace

class TestHarness : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void systemBusIsThePrivateRunBus();
    void environmentIsIsolated();
    void fakeToolAnswersByItsArguments();
    void fakeToolLogsEachArgumentVector();
    void fakeToolWithoutFixtureFailsLikeAMissingProgram();
    void hiddenToolCannotBeRun();
    void sysRootMapsFixedPaths_data();
    void sysRootMapsFixedPaths();
    void sysRootFixtureServesFilesBehindThePrefix();
};

void TestHarness::systemBusIsThePrivateRunBus()
{
    const QString workDir = qEnvironmentVariable("YRA_TEST_WORKDIR");
    QVERIFY(!workDir.isEmpty());
    // The runner's private bus has its socket in the work folder, so its address contains that
    // folder's path.
    QVERIFY(qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS").contains(workDir));

    QDBusConnection system = QDBusConnection::systemBus();
    QDBusConnection session = QDBusConnection::sessionBus();
    QVERIFY2(system.isConnected(), qPrintable(system.lastError().message()));
    QVERIFY(session.isConnected());

    const QString id = busId(system);
    QVERIFY(!id.isEmpty());
    // Equal ids show that the system and session connections reach one private bus.
    QCOMPARE(busId(session), id);

    // The machine's own system bus, where there is one, is another bus.
    if (QFile::exists(QStringLiteral("/run/dbus/system_bus_socket"))) {
        QDBusConnection machine = QDBusConnection::connectToBus(
            QStringLiteral("unix:path=/run/dbus/system_bus_socket"), QStringLiteral("machine"));
        // Compared only when the connection succeeds; the named connection is dropped either way
        // so that a later connectToBus under that name starts fresh.
        if (machine.isConnected())
            QVERIFY(busId(machine) != id);
        QDBusConnection::disconnectFromBus(QStringLiteral("machine"));
    }

    // A name taken on the system bus is seen on the session bus: one bus.
    QVERIFY(system.registerService(QStringLiteral("com.corvel.harness.Probe")));
    QVERIFY(session.interface()->isServiceRegistered(QStringLiteral("com.corvel.harness.Probe")));
}

void TestHarness::environmentIsIsolated()
{
    const QString workDir = qEnvironmentVariable("YRA_TEST_WORKDIR");
    // Home and runtime folders under the work folder keep what tests write away from the real
    // account.
    QVERIFY(QDir::homePath().startsWith(workDir));
    QVERIFY(qEnvironmentVariable("XDG_RUNTIME_DIR").startsWith(workDir));
    QCOMPARE(qEnvironmentVariable("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QCOMPARE(qEnvironmentVariable("TZ"), QStringLiteral("UTC"));
    QCOMPARE(qEnvironmentVariable("LANG"), QStringLiteral("C.UTF-8"));
    QVERIFY(!qEnvironmentVariableIsSet("DISPLAY"));
    // The prefix must be unset by default; tests that need it set it themselves, as SysRootFixture
    // does.
    QVERIFY(!qEnvironmentVariableIsSet(SysRoot::EnvironmentVariable));
}

void TestHarness::fakeToolAnswersByItsArguments()
{
    FakeTools tools;
    // Cases are tried in order: the exact pattern comes first, so it answers "-J -b -o NAME"
    // though "-J *" matches too; "-J -p" matches only the pattern.
    tools.add(QStringLiteral("lsblk"), QStringLiteral("-J -b -o NAME"), "{\"exact\":1}\n");
    tools.add(QStringLiteral("lsblk"), QStringLiteral("-J *"), "{\"pattern\":1}\n");
    tools.add(QStringLiteral("smartctl"), QStringLiteral("*"), "partial", 2, "no such disk\n");

    QString out, err;
    QVERIFY(Process::spawnCmd(QStringLiteral("lsblk"), {"-J", "-b", "-o", "NAME"}, out, err));
    QCOMPARE(out, QStringLiteral("{\"exact\":1}\n"));

    out.clear();
    QVERIFY(Process::spawnCmd(QStringLiteral("lsblk"), {"-J", "-p"}, out, err));
    QCOMPARE(out, QStringLiteral("{\"pattern\":1}\n"));

    out.clear();
    err.clear();
    // Exit code 2 makes spawnCmd return false, yet the fixture's standard output and error text
    // both still arrive.
    QVERIFY(!Process::spawnCmd(QStringLiteral("smartctl"), {"-H", "/dev/sda"}, out, err));
    QCOMPARE(out, QStringLiteral("partial"));
    QCOMPARE(err, QStringLiteral("no such disk\n"));
}

void TestHarness::fakeToolLogsEachArgumentVector()
{
    FakeTools tools;
    tools.add(QStringLiteral("mount"), QStringLiteral("*"), QByteArray());

    QString out;
    // The argument with blanks must come back as one word, and a run with no arguments still
    // counts as a call with an empty list.
    QVERIFY(Process::spawnCmd(QStringLiteral("mount"), {"/dev/sdb1", "/mnt/a dir with blanks"}, out));
    QVERIFY(Process::spawnCmd(QStringLiteral("mount"), {}, out));

    const QList<QStringList> calls = tools.calls(QStringLiteral("mount"));
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls.at(0), QStringList({"/dev/sdb1", "/mnt/a dir with blanks"}));
    QCOMPARE(calls.at(1), QStringList());
    QVERIFY(tools.calls(QStringLiteral("umount")).isEmpty());

    tools.clearCalls();
    // clearCalls deletes the log, so calls() finds no file and returns nothing.
    QVERIFY(tools.calls(QStringLiteral("mount")).isEmpty());
}

void TestHarness::fakeToolWithoutFixtureFailsLikeAMissingProgram()
{
    FakeTools tools;
    tools.add(QStringLiteral("dmsetup"), QStringLiteral("ls"), "ok\n");

    QString out, err;
    QVERIFY(!Process::spawnCmd(QStringLiteral("dmsetup"), {"info"}, out, err));
    QVERIFY(out.isEmpty());
    QVERIFY(err.contains(QStringLiteral("no fixture for: info")));
}

void TestHarness::hiddenToolCannotBeRun()
{
    FakeTools tools;
    tools.hide(QStringLiteral("sh"));
    QString out, err;
    QVERIFY(!Process::spawnCmd(QStringLiteral("sh"), {"-c", "true"}, out, err));
    QVERIFY(out.isEmpty());
    QVERIFY(err.contains(QStringLiteral("command not found")));
}

void TestHarness::sysRootMapsFixedPaths_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    // An unset prefix leaves the path unchanged, and a relative path such as the settings path
    // gains a leading slash.
    QTest::newRow("unset") << QString() << "/etc/fstab" << "/etc/fstab";
    QTest::newRow("relative settings path")
        << QString() << "etc/yra-recovery/yra-recovery.ini" << "/etc/yra-recovery/yra-recovery.ini";
    QTest::newRow("prefix") << "/tmp/tree" << "/proc/cmdline" << "/tmp/tree/proc/cmdline";
    // A trailing slash on the prefix yields no doubled slash, and the prefix / maps each path to
    // itself.
    QTest::newRow("prefix with trailing slash") << "/tmp/tree/" << "/etc/os-version"
                                                << "/tmp/tree/etc/os-version";
    QTest::newRow("prefix is /") << "/" << "/etc/fstab" << "/etc/fstab";
}

void TestHarness::sysRootMapsFixedPaths()
{
    QFETCH(QString, root);
    QFETCH(QString, path);
    QFETCH(QString, expected);

    // A null root in the data row means the variable is unset, not set to an empty value.
    if (root.isNull())
        qunsetenv(SysRoot::EnvironmentVariable);
    else
        qputenv(SysRoot::EnvironmentVariable, root.toUtf8());
    QCOMPARE(SysRoot::path(path), expected);
    // Unset again so that later test functions see no prefix.
    qunsetenv(SysRoot::EnvironmentVariable);
}

void TestHarness::sysRootFixtureServesFilesBehindThePrefix()
{
    {
        SysRootFixture tree;
        tree.write(QStringLiteral("/etc/os-version"), "[Version]\nMajorVersion=25\n");
        QFile file(SysRoot::path(QStringLiteral("/etc/os-version")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[Version]\nMajorVersion=25\n"));
        // The opened path lies inside the fixture's tree, showing that SysRoot::path read the
        // variable the fixture set.
        QVERIFY(file.fileName().startsWith(tree.root()));
    }
    // The fixture ended at the inner brace; the variable, unset as the harness leaves it for each
    // test, must be unset again.
    QVERIFY(!qEnvironmentVariableIsSet(SysRoot::EnvironmentVariable));
}

// Runs the test object under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestHarness)
#include "tst_harness.moc"
