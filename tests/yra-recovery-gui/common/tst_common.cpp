// The environment checks and operation texts, against fixture files and the
// security and access-control services simulated on the private bus.

#include "common.h"
#include "simprocess.h"
#include "sysrootfixture.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>
#include <QTranslator>

#include <unistd.h>

namespace {

// Bus names under which the simulated services are started.
const QString SecurityEnhanceService = QStringLiteral("com.corvel.daemon.SecurityEnhance");
const QString AccessControlService = QStringLiteral("org.corvel.brom1");
const QString DiskService = QStringLiteral("org.freedesktop.UDisks2");
// Object-path prefix of block devices; removed from Unmount call paths to leave short names like
// sdc1.
const QString BlockDevices = QStringLiteral("/org/freedesktop/UDisks2/block_devices/");

QJsonObject json(const QByteArray &text)
{
    // Text that is not a JSON object gives an empty object.
    return QJsonDocument::fromJson(text).object();
}

QJsonObject replyScript(const QString &member, const QJsonValue &answer)
{
    // A script with one method, for example {"methods": {"Status": answer}}, where the answer is a
    // reply or an error.
    return QJsonObject{{QStringLiteral("methods"), QJsonObject{{member, answer}}}};
}

QString blockDevice(const QString &name)
{
    return BlockDevices + name;
}

QJsonObject uuidAnswer(const QString &device, const QString &uuid)
{
    // An answer used only when the call's path is this device's and its "1" entry is IdUUID; it
    // replies with one string of type "s".
    return QJsonObject{
        {QStringLiteral("when"), QJsonObject{{QStringLiteral("path"), blockDevice(device)},
                                             {QStringLiteral("1"), QStringLiteral("IdUUID")}}},
        {QStringLiteral("reply"), QJsonArray{QJsonObject{{QStringLiteral("@type"), QStringLiteral("s")},
                                                         {QStringLiteral("value"), uuid}}}}};
}

// sda (no file system), sda1 and sdb1 share a UUID, sdc1.
QJsonObject fourDevices()
{
    // The order of this list fixes which device counts as first when two share a UUID.
    const QJsonArray paths{blockDevice(QStringLiteral("sda")), blockDevice(QStringLiteral("sda1")),
                           blockDevice(QStringLiteral("sdb1")), blockDevice(QStringLiteral("sdc1"))};
    return QJsonObject{{QStringLiteral("methods"), QJsonObject{
        {QStringLiteral("GetBlockDevices"), QJsonObject{{QStringLiteral("reply"), QJsonArray{paths}}}},
        {QStringLiteral("Get"), QJsonArray{uuidAnswer(QStringLiteral("sda"), QString()),
                                           uuidAnswer(QStringLiteral("sda1"), QStringLiteral("3b1c-shared")),
                                           uuidAnswer(QStringLiteral("sdb1"), QStringLiteral("3b1c-shared")),
                                           uuidAnswer(QStringLiteral("sdc1"), QStringLiteral("9f00-data"))}},
    }}};
}

// Marks every text with the context it was asked in.
class ContextTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // Every text comes back as "context|source", so a test sees which context was asked.
        return QStringLiteral("%1|%2").arg(QLatin1String(context), QLatin1String(sourceText));
    }
    // The translator loads no file, so it reports itself non-empty.
    bool isEmpty() const override { return false; }
};

} // namespace

class TestCommon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void operateTypeTextsAreTranslatedOnceInContextCommon_data();
    void operateTypeTextsAreTranslatedOnceInContextCommon();
    void liveMediumFromTheKernelCommandLine_data();
    void liveMediumFromTheKernelCommandLine();
    void missingCommandLineIsNoLiveMedium();
    void v20NeedsLiveImageAndRecoveryUuid_data();
    void v20NeedsLiveImageAndRecoveryUuid();
    void v20NeedsAFullDiskInstall();
    void sysadmIsTheAccountNotTheHomeDirectory();
    void securityEnhanceIsOpenOnlyOnExactlyOpen_data();
    void securityEnhanceIsOpenOnlyOnExactlyOpen();
    void securityEnhanceIsClosedWithoutTheService();
    void deniedPathsOfThePolicy();
    void deniedPathsAreEmptyOnFailure_data();
    void deniedPathsAreEmptyOnFailure();
    void unmountsTheFirstDeviceOfTheUuid_data();
    void unmountsTheFirstDeviceOfTheUuid();
    void unmountWithoutTheDiskServiceDoesNothing();
};

void TestCommon::operateTypeTextsAreTranslatedOnceInContextCommon_data()
{
    QTest::addColumn<int>("operateType");
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << 0 << "System Backup";
    QTest::newRow("1") << 1 << "System Restore";
    QTest::newRow("2") << 2 << "Data backup";
    QTest::newRow("3") << 3 << "Data restore";
    QTest::newRow("4") << 4 << "Delete backup";
    QTest::newRow("8") << 8 << "Calculating file size...";
    QTest::newRow("10") << 10 << "System Clone";
    QTest::newRow("13") << 13 << "Reset to factory settings";
    // Codes with no text give a null string: 5, 23 and -1 here.
    QTest::newRow("5") << 5 << "";
    QTest::newRow("23") << 23 << "";
    QTest::newRow("-1") << -1 << "";
}

void TestCommon::operateTypeTextsAreTranslatedOnceInContextCommon()
{
    QFETCH(int, operateType);
    QFETCH(QString, text);
    // Static, so the translator is made and installed once, shared by every data row.
    static ContextTranslator translator;
    static const bool installed = QCoreApplication::installTranslator(&translator);
    QVERIFY(installed);

    // Type 0 expects "Common|System Backup"; an empty text expects a null QString.
    const QString translated = text.isEmpty() ? QString() : QStringLiteral("Common|") + text;
    QCOMPARE(Common::getOperateTypeText(operateType), translated);

    // The texts were fixed when the table was made.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(Common::getOperateTypeText(operateType), translated);
    QCoreApplication::installTranslator(&translator);
}

void TestCommon::liveMediumFromTheKernelCommandLine_data()
{
    QTest::addColumn<QByteArray>("cmdline");
    QTest::addColumn<bool>("live");

    QTest::newRow("live overlay") << QByteArray("BOOT_IMAGE=/live/vmlinuz boot=live union=overlay quiet\n") << true;
    QTest::newRow("live root") << QByteArray("boot=live root=live:CDLABEL=X quiet splash\n") << true;
    QTest::newRow("union last word") << QByteArray("boot=live union=overlay\n") << true;
    QTest::newRow("live alone") << QByteArray("boot=live quiet\n") << false;
    QTest::newRow("overlay without live") << QByteArray("union=overlay root=UUID=abc\n") << false;
    // The last boot= word decides, so casper overrides the earlier live.
    QTest::newRow("last boot word counts") << QByteArray("boot=live union=overlay boot=casper\n") << false;
    // The value is taken after the last equals sign, so "x=live" reads as live.
    QTest::newRow("value after last equals sign") << QByteArray("boot=x=live union=overlay\n") << true;
    QTest::newRow("upper case") << QByteArray("boot=Live union=overlay\n") << false;
    QTest::newRow("installed system") << QByteArray("BOOT_IMAGE=/vmlinuz root=UUID=abc ro quiet\n") << false;
    QTest::newRow("empty") << QByteArray("") << false;
    // The length 14 is given because the text holds a NUL byte, where a plain C string would end.
    QTest::newRow("junk") << QByteArray("\x00\xff boot=\x01 union=\n", 14) << false;
}

void TestCommon::liveMediumFromTheKernelCommandLine()
{
    QFETCH(QByteArray, cmdline);
    SysRootFixture tree;
    // Writes the command line into the fixture tree that Common reads.
    tree.write(QStringLiteral("/proc/cmdline"), cmdline);
    QTEST(Common::isLiveCD(), "live");
}

void TestCommon::missingCommandLineIsNoLiveMedium()
{
    SysRootFixture tree;
    // Nothing is written, so the file is absent and the exact warning must appear.
    QTest::ignoreMessage(QtWarningMsg, "isLiveCD /proc/cmdline not exists!");
    QVERIFY(!Common::isLiveCD());
}

void TestCommon::v20NeedsLiveImageAndRecoveryUuid_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QByteArray>("recoveryConf");
    QTest::addColumn<QString>("warning");

    const QString image = QStringLiteral("/usr/gemel/filesystem.squashfs");
    // Each row removes one requirement in turn: the live directory, the live image, the recovery
    // config, then a readable top-level UUID.
    QTest::newRow("no live dir") << QStringList() << QByteArray("UUID=abc\n")
                                 << "dir '/usr/gemel/' not exists";
    QTest::newRow("no live image") << QStringList{"/usr/gemel/README"} << QByteArray("UUID=abc\n")
                                   << "liveSystemPath not exist!, liveSystemPath: " + image;
    QTest::newRow("no recovery config") << QStringList{image} << QByteArray()
                                        << "recoveryPath not exist!, recoveryPath: /etc/corvel/system-recovery.conf";
    QTest::newRow("empty uuid") << QStringList{image} << QByteArray("UUID=\n") << "recovery UUID is empty ";
    // A UUID inside a group is not read, so only a top-level key counts.
    QTest::newRow("uuid in a group") << QStringList{image} << QByteArray("[recovery]\nUUID=abc\n")
                                     << "recovery UUID is empty ";
    QTest::newRow("malformed config") << QStringList{image} << QByteArray("\x01\x02==\n[[\n")
                                      << "recovery UUID is empty ";
}

// Each case stops before the fstab, whose first reading the process keeps.
void TestCommon::v20NeedsLiveImageAndRecoveryUuid()
{
    QFETCH(QStringList, files);
    QFETCH(QByteArray, recoveryConf);
    QFETCH(QString, warning);
    SysRootFixture tree;
    for (const QString &file : files)
        tree.write(file, "image");
    // QByteArray() is null, meaning no config file at all, whereas "UUID=\n" writes a file with an
    // empty value.
    if (!recoveryConf.isNull())
        tree.write(QStringLiteral("/etc/corvel/system-recovery.conf"), recoveryConf);
    tree.write(QStringLiteral("/etc/fstab"), "UUID=a /persistent ext4 defaults 0 0\n"
                                             "UUID=b /sysroot ext4 defaults 0 0\n");

    // The expected warning pins which check refused; without it the test fails.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    QVERIFY(!Common::isSupportV20BackupAndRestore());
}

void TestCommon::v20NeedsAFullDiskInstall()
{
    SysRootFixture tree;
    tree.write(QStringLiteral("/usr/gemel/filesystem.squashfs"), "image");
    tree.write(QStringLiteral("/etc/corvel/system-recovery.conf"), "UUID=3b1c-42\n");
    tree.write(QStringLiteral("/etc/fstab"), "UUID=a /persistent ext4 defaults 0 0\n"
                                             "UUID=b /sysroot ext4 defaults 0 0\n");
    // Every requirement is met, so the result is true.
    QVERIFY(Common::isSupportV20BackupAndRestore());
}

void TestCommon::sysadmIsTheAccountNotTheHomeDirectory()
{
    // Without a configured policy, libselinux names every login by itself.
    if (QFile::exists(QStringLiteral("/etc/selinux/config")))
        QSKIP("the machine has an SELinux configuration that maps its logins");

    // HOME is set to the opposite kind of path, so the result must follow the account alone.
    const bool root = getuid() == 0;
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", root ? "/home/alice" : "/root");
    const bool sysadm = Common::isSysadmUser();
    // HOME is put back before any check can end the test.
    qputenv("HOME", home);
    QCOMPARE(sysadm, root);
}

void TestCommon::securityEnhanceIsOpenOnlyOnExactlyOpen_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("open");

    // Only the exact string "open" counts; other letter case, other values, errors and non-string
    // replies give false.
    QTest::newRow("open") << QByteArray(R"({"reply": ["open"]})") << true;
    QTest::newRow("letter case") << QByteArray(R"({"reply": ["Open"]})") << false;
    QTest::newRow("close") << QByteArray(R"({"reply": ["close"]})") << false;
    QTest::newRow("empty") << QByteArray(R"({"reply": [""]})") << false;
    QTest::newRow("error") << QByteArray(R"({"error": {"name": "org.freedesktop.DBus.Error.AccessDenied",
                                                       "message": "denied"}})")
                           << false;
    QTest::newRow("other type") << QByteArray(R"({"reply": [1], "replySignature": "i"})") << false;
}

void TestCommon::securityEnhanceIsOpenOnlyOnExactlyOpen()
{
    QFETCH(QByteArray, answer);
    SimProcess service(QStringLiteral(YRA_SECURITYENHANCE_SIM), SecurityEnhanceService);
    service.setScript(replyScript(QStringLiteral("Status"), json(answer)));
    QVERIFY(service.start());

    QTEST(Common::isSecurityEnhanceOpen(), "open");
    // Exactly one Status call is made per check.
    QCOMPARE(service.control().calls(QStringLiteral("Status")).size(), 1);
}

void TestCommon::securityEnhanceIsClosedWithoutTheService()
{
    // No simulated service owns the name here, so the call fails and the answer is closed.
    QVERIFY(!Common::isSecurityEnhanceOpen());
}

void TestCommon::deniedPathsOfThePolicy()
{
    // Traced: the first policy yields the secret path and an empty one (deny with no object); the
    // next two entries are skipped; the last adds the secret path again, while "DENY" and a string
    // operations field are ignored.
    const QByteArray policy = R"({"policies": [
        {"objects": [{"object": "/home/alice/secret", "operations": ["read", "deny"]},
                     {"object": "/opt/allowed", "operations": ["read", "write"]},
                     {"operations": ["deny"]}]},
        {"name": "no objects"},
        "not an object",
        {"objects": [{"object": "/home/alice/secret", "operations": ["deny"]},
                     {"object": "/srv/upper", "operations": ["DENY"]},
                     {"object": "/srv/text", "operations": "deny"}]}]})";
    SimProcess service(QStringLiteral(YRA_BROM_SIM), AccessControlService);
    service.setScript(replyScript(QStringLiteral("GetPolicy"),
                                  QJsonObject{{QStringLiteral("reply"), QJsonArray{QString::fromUtf8(policy)}}}));
    QVERIFY(service.start());

    // One warning per denied entry, in the same order as the list.
    QTest::ignoreMessage(QtWarningMsg, "denyPath: /home/alice/secret");
    QTest::ignoreMessage(QtWarningMsg, "denyPath: ");
    QTest::ignoreMessage(QtWarningMsg, "denyPath: /home/alice/secret");
    QCOMPARE(Common::getDenyUserSecurityList(QStringLiteral("alice")),
             (QStringList{QStringLiteral("/home/alice/secret"), QString(), QStringLiteral("/home/alice/secret")}));
    const QJsonArray calls = service.control().calls(QStringLiteral("GetPolicy"));
    QCOMPARE(calls.size(), 1);
    // The user name is the call's only argument.
    QCOMPARE(calls.at(0)[QStringLiteral("args")].toArray(), QJsonArray{QStringLiteral("alice")});
}

void TestCommon::deniedPathsAreEmptyOnFailure_data()
{
    QTest::addColumn<QByteArray>("answer");

    // A bus error, a reply that is not JSON, a JSON array, and policies that are not an array each
    // give an empty list.
    QTest::newRow("error") << QByteArray(R"({"error": {"name": "org.corvel.brom1.Error", "message": "no"}})");
    QTest::newRow("not json") << QByteArray(R"({"reply": ["deny /etc"]})");
    QTest::newRow("json array") << QByteArray(R"({"reply": ["[{\"objects\": []}]"]})");
    QTest::newRow("policies not an array") << QByteArray(R"({"reply": ["{\"policies\": {\"objects\": []}}"]})");
}

void TestCommon::deniedPathsAreEmptyOnFailure()
{
    QFETCH(QByteArray, answer);
    SimProcess service(QStringLiteral(YRA_BROM_SIM), AccessControlService);
    service.setScript(replyScript(QStringLiteral("GetPolicy"), json(answer)));
    QVERIFY(service.start());

    QVERIFY(Common::getDenyUserSecurityList(QStringLiteral("alice")).isEmpty());
    // An empty user name also gives an empty list.
    QVERIFY(Common::getDenyUserSecurityList(QString()).isEmpty());
}

void TestCommon::unmountsTheFirstDeviceOfTheUuid_data()
{
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<QStringList>("unmounted");

    QTest::newRow("last device") << "9f00-data" << QStringList{"sdc1"};
    // sda1 and sdb1 share the UUID; only sda1, first in the device list, is unmounted.
    QTest::newRow("first of two") << "3b1c-shared" << QStringList{"sda1"};
    QTest::newRow("letter case") << "9F00-DATA" << QStringList();
    QTest::newRow("no such uuid") << "0000-none" << QStringList();
    // sda's empty UUID is not matched by an empty argument.
    QTest::newRow("empty uuid") << "" << QStringList();
}

void TestCommon::unmountsTheFirstDeviceOfTheUuid()
{
    QFETCH(QString, uuid);
    QFETCH(QStringList, unmounted);
    SimProcess disks(QStringLiteral(YRA_UDISKS2_SIM), DiskService);
    disks.setScript(fourDevices());
    QVERIFY(disks.start());

    Common::umountDeviceByUUID(uuid);

    QStringList paths;
    const QJsonArray calls = disks.control().calls(QStringLiteral("Unmount"));
    for (const QJsonValue &call : calls) {
        // Every Unmount call must carry exactly one argument, an empty options map.
        paths.append(call[QStringLiteral("path")].toString().remove(BlockDevices));
        QCOMPARE(call[QStringLiteral("args")].toArray(), QJsonArray{QJsonObject()});
    }
    QCOMPARE(paths, unmounted);
}

void TestCommon::unmountWithoutTheDiskServiceDoesNothing()
{
    // Nothing owns the disk service's name, but every call sent to it is
    // seen by a monitor on the bus.
    QProcess monitor;
    // Watches the test's own system bus, given by DBUS_SYSTEM_BUS_ADDRESS, for calls addressed to
    // the disk service.
    monitor.start(QStringLiteral("dbus-monitor"),
                  {QStringLiteral("--address"), qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS"),
                   QStringLiteral("destination='%1'").arg(DiskService)});
    QByteArray seen;
    // Output accumulates across calls, so text read on an earlier poll still counts.
    const auto watched = [&monitor, &seen](const QByteArray &text) {
        seen += monitor.readAllStandardOutput();
        return seen.contains(text);
    };
    // The monitor gives up its own name once it watches.
    QTRY_VERIFY(watched("member=NameLost"));

    Common::umountDeviceByUUID(QStringLiteral("9f00-data"));

    // A last call of the test's own marks the end of what was sent.
    QDBusConnection::systemBus().call(QDBusMessage::createMethodCall(
        DiskService, QStringLiteral("/yra/test/end"), QStringLiteral("org.freedesktop.DBus.Peer"),
        QStringLiteral("Ping")));
    QTRY_VERIFY(watched("path=/yra/test/end"));
    monitor.kill();
    monitor.waitForFinished();

    // The device list was asked for, but with no reply there was no Unmount; the dump is shown on
    // failure.
    QVERIFY2(seen.contains("member=GetBlockDevices"), seen.constData());
    QVERIFY2(!seen.contains("member=Unmount"), seen.constData());
}

QTEST_GUILESS_MAIN(TestCommon)
#include "tst_common.moc"
