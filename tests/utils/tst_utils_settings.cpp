// The settings file readers and the version file's major version.

#include "constants.h"
#include "sysrootfixture.h"
#include "utils.h"

#include <QTest>

class TestUtilsSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void backupDevicesAreHistoryThenCurrent_data();
    void backupDevicesAreHistoryThenCurrent();
    void backupDevicesNeedAnIniName_data();
    void backupDevicesNeedAnIniName();
    void ghostPolicyIsAnInteger_data();
    void ghostPolicyIsAnInteger();
    void uiLayoutIsOneOfTheModulesIds_data();
    void uiLayoutIsOneOfTheModulesIds();
    void majorVersionOfTheVersionFile_data();
    void majorVersionOfTheVersionFile();

private:
    void writeSettings(SysRootFixture &tree, const QByteArray &content);
};

// Writes the settings file into the fixture only for non-null content, so a null QByteArray leaves
// the file missing, while QByteArray("") would write an empty one.
void TestUtilsSettings::writeSettings(SysRootFixture &tree, const QByteArray &content)
{
    if (!content.isNull())
        tree.write(QLatin1Char('/') + CONFIG_FILE_PATH, content);
}

void TestUtilsSettings::backupDevicesAreHistoryThenCurrent_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("uuids");

    // The quoted history is read as one text and split at commas. The empty part and the second a
    // drop out, then c is appended, giving a, b, c.
    QTest::newRow("duplicates and empty parts dropped")
        << QByteArray("[backup]\nhistory_device_uuid=\"a,,b,a\"\ndevice_uuid=c\n")
        << QStringList{"a", "b", "c"};
    // A current device already in the history is not added a second time.
    QTest::newRow("current already in history")
        << QByteArray("[backup]\nhistory_device_uuid=\"a,,b,a\"\ndevice_uuid=b\n")
        << QStringList{"a", "b"};
    QTest::newRow("only the current device") << QByteArray("[backup]\ndevice_uuid=c\n")
                                             << QStringList{"c"};
    // QSettings reads an unquoted comma value as a string list, not a string; the reader then
    // ignores the history and keeps only the current device.
    QTest::newRow("unquoted list is no text")
        << QByteArray("[backup]\nhistory_device_uuid=a,b\ndevice_uuid=c\n") << QStringList{"c"};
    // Without a device the result is a list holding one empty string, not an empty list.
    QTest::newRow("no backup group") << QByteArray("[ghost]\nghost_policy=5\n") << QStringList{""};
    QTest::newRow("missing file") << QByteArray() << QStringList{""};
    QTest::newRow("malformed file") << QByteArray("\x01[[backup\n=device_uuid\n") << QStringList{""};
}

void TestUtilsSettings::backupDevicesAreHistoryThenCurrent()
{
    QFETCH(QByteArray, content);
    SysRootFixture tree;
    writeSettings(tree, content);
    QTEST(Utils::getBackupDeviceUuidList(QStringLiteral("yra-recovery.ini")), "uuids");
}

void TestUtilsSettings::backupDevicesNeedAnIniName_data()
{
    QTest::addColumn<QString>("name");
    // The name must end in lower-case .ini; each of these rows gives an empty list although the
    // file names a device.
    QTest::newRow("upper-case ending") << "yra-recovery.INI";
    QTest::newRow("other ending") << "yra-recovery.conf";
    QTest::newRow("empty") << "";
}

void TestUtilsSettings::backupDevicesNeedAnIniName()
{
    QFETCH(QString, name);
    SysRootFixture tree;
    writeSettings(tree, "[backup]\ndevice_uuid=c\n");
    QVERIFY(Utils::getBackupDeviceUuidList(name).isEmpty());
}

void TestUtilsSettings::ghostPolicyIsAnInteger_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("policy");

    QTest::newRow("clone only") << QByteArray("[ghost]\nghost_policy=5\n") << 5;
    QTest::newRow("other policy") << QByteArray("[ghost]\nghost_policy=3\n") << 3;
    // Only a whole integer counts; 5.0, a word, an empty value or the key under another group all
    // give -1.
    QTest::newRow("decimal") << QByteArray("[ghost]\nghost_policy=5.0\n") << -1;
    QTest::newRow("word") << QByteArray("[ghost]\nghost_policy=five\n") << -1;
    QTest::newRow("empty value") << QByteArray("[ghost]\nghost_policy=\n") << -1;
    QTest::newRow("other group") << QByteArray("[layout]\nghost_policy=5\n") << -1;
    QTest::newRow("missing file") << QByteArray() << -1;
}

void TestUtilsSettings::ghostPolicyIsAnInteger()
{
    QFETCH(QByteArray, content);
    QFETCH(int, policy);
    SysRootFixture tree;
    writeSettings(tree, content);

    // getGhostPolicy reads the path it is given, while checkGhostPolicy locates the file by itself
    // and is true only for policy 5.
    QCOMPARE(Utils::getGhostPolicy(tree.path(QLatin1Char('/') + CONFIG_FILE_PATH)), policy);
    QCOMPARE(Utils::checkGhostPolicy(), policy == 5);
}

void TestUtilsSettings::uiLayoutIsOneOfTheModulesIds_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("layout");

    // Module 2 reads ui_layout_restore and module 3 reads ui_layout_advance; 2002 is one of module
    // 2's ids.
    const QByteArray restore2002("[layout]\nui_layout_restore=2002\n");
    QTest::newRow("allowed value") << restore2002 << 2 << 2002;
    // Module 1 reads a different key, left unset here, so it falls back to 1001.
    QTest::newRow("other module's key unset") << restore2002 << 1 << 1001;
    // Values outside module 2's ids, such as 2003, 1002, 0 or a word, fall back to 2001, which is
    // the module number times 1000 plus 1.
    QTest::newRow("next id") << QByteArray("[layout]\nui_layout_restore=2003\n") << 2 << 2001;
    QTest::newRow("other module's id") << QByteArray("[layout]\nui_layout_restore=1002\n") << 2 << 2001;
    QTest::newRow("zero") << QByteArray("[layout]\nui_layout_restore=0\n") << 2 << 2001;
    QTest::newRow("word") << QByteArray("[layout]\nui_layout_restore=card\n") << 2 << 2001;
    QTest::newRow("advance") << QByteArray("[layout]\nui_layout_advance=3002\n") << 3 << 3002;
    QTest::newRow("missing file") << QByteArray() << 3 << 3001;
    // Modules 0 and 4 give -1 whatever the file says.
    QTest::newRow("module 0") << restore2002 << 0 << -1;
    QTest::newRow("module 4") << restore2002 << 4 << -1;
}

void TestUtilsSettings::uiLayoutIsOneOfTheModulesIds()
{
    QFETCH(QByteArray, content);
    QFETCH(int, module);
    SysRootFixture tree;
    writeSettings(tree, content);
    QTEST(Utils::getUiLayout(module), "layout");
}

void TestUtilsSettings::majorVersionOfTheVersionFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("major");

    // MajorVersion is read as a number from the Version group; another group, a value like V25 or
    // a missing file give 0.
    QTest::newRow("version") << QByteArray("[Version]\nMajorVersion=25\nMinorVersion=1050\n") << 25;
    QTest::newRow("no version group") << QByteArray("[Other]\nMajorVersion=25\n") << 0;
    QTest::newRow("not a number") << QByteArray("[Version]\nMajorVersion=V25\n") << 0;
    QTest::newRow("missing file") << QByteArray() << 0;
}

void TestUtilsSettings::majorVersionOfTheVersionFile()
{
    QFETCH(QByteArray, content);
    SysRootFixture tree;
    if (!content.isNull())
        tree.write(QStringLiteral("/etc/os-version"), content);
    // getOSMajorVersion is given the fixture path, so the result depends only on the content
    // written above.
    QTEST(Utils::getOSMajorVersion(tree.path(QStringLiteral("/etc/os-version"))), "major");
}

QTEST_GUILESS_MAIN(TestUtilsSettings)
#include "tst_utils_settings.moc"
