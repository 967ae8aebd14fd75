// The partition format commands and the architecture codes.

#include "faketools.h"
#include "utils.h"

#include <QRegularExpression>
#include <QTest>

class TestUtilsFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatCommandOfEveryFileSystem_data();
    void formatCommandOfEveryFileSystem();
    void labelAndDeviceAreOneArgumentEach_data();
    void labelAndDeviceAreOneArgumentEach();
    void ext4LeavesOut64BitOnSwAndLoongson_data();
    void ext4LeavesOut64BitOnSwAndLoongson();
    void ext4KeepsItsFormWhenUnameFails();
    void emptyTypeHasNoCommand();
    void architectureCodes_data();
    void architectureCodes();
};

// "recovery" formats as ext4, both "linux-swap" and "swap" use mkswap, and "efi" adds -v -I where
// "vfat" does not; an empty label drops the label option together with its value, and an unknown
// type, an upper-case name or the word "default" all fall back to "mkfs -t" followed by the type.
void TestUtilsFormat::formatCommandOfEveryFileSystem_data()
{
    QTest::addColumn<QString>("fsType");
    QTest::addColumn<QString>("label");
    // The command as program and arguments joined by single blanks.
    QTest::addColumn<QString>("command");

    QTest::newRow("btrfs") << "btrfs" << "L" << "mkfs.btrfs -f -L L /dev/sdb1";
    QTest::newRow("efi") << "efi" << "L" << "mkfs.vfat -F32 -v -I -n L /dev/sdb1";
    QTest::newRow("ext2") << "ext2" << "L" << "mkfs.ext2 -F -L L /dev/sdb1";
    QTest::newRow("ext3") << "ext3" << "L" << "mkfs.ext3 -F -L L /dev/sdb1";
    QTest::newRow("ext4") << "ext4" << "L" << "mkfs.ext4 -F -L L /dev/sdb1";
    QTest::newRow("f2fs") << "f2fs" << "L" << "mkfs.f2fs -f -l L /dev/sdb1";
    QTest::newRow("fat16") << "fat16" << "L" << "mkfs.fat -F16 -v -I -n L /dev/sdb1";
    QTest::newRow("fat32") << "fat32" << "BOOT" << "mkfs.fat -F32 -v -I -n BOOT /dev/sdb1";
    QTest::newRow("hfs") << "hfs" << "L" << "/usr/bin/hformat -f -l L /dev/sdb1";
    QTest::newRow("hfsplus") << "hfsplus" << "L" << "mkfs.hfsplus -v L /dev/sdb1";
    QTest::newRow("jfs") << "jfs" << "L" << "mkfs.jfs -q -L L /dev/sdb1";
    QTest::newRow("nilfs2") << "nilfs2" << "L" << "mkfs.nilfs2 -f -L L /dev/sdb1";
    QTest::newRow("ntfs") << "ntfs" << "L" << "mkfs.ntfs -Q -v -F -L L /dev/sdb1";
    QTest::newRow("reiser4") << "reiser4" << "L" << "mkfs.reiser4 --force --yes --label L /dev/sdb1";
    QTest::newRow("reiserfs") << "reiserfs" << "L" << "mkfs.reiserfs -f --label L /dev/sdb1";
    QTest::newRow("xfs") << "xfs" << "DATA" << "mkfs.xfs -f -L DATA /dev/sdb1";
    QTest::newRow("recovery") << "recovery" << "L" << "mkfs.ext4 -F -L L /dev/sdb1";
    QTest::newRow("linux-swap") << "linux-swap" << "L" << "mkswap -f -L L /dev/sdb1";
    QTest::newRow("swap") << "swap" << "L" << "mkswap -f -L L /dev/sdb1";
    QTest::newRow("vfat") << "vfat" << "L" << "mkfs.vfat -F32 -n L /dev/sdb1";
    QTest::newRow("ext4_ls") << "ext4_ls" << "L" << "mkfs.ext4 -O ^64bit -F -L L /dev/sdb1";
    QTest::newRow("xfs without label") << "xfs" << "" << "mkfs.xfs -f /dev/sdb1";
    QTest::newRow("fat32 without label") << "fat32" << "" << "mkfs.fat -F32 -v -I /dev/sdb1";
    QTest::newRow("unknown type") << "zfs" << "L" << "mkfs -t zfs -L L /dev/sdb1";
    QTest::newRow("unknown without label") << "zfs" << "" << "mkfs -t zfs /dev/sdb1";
    QTest::newRow("upper case") << "EXT4" << "L" << "mkfs -t EXT4 -L L /dev/sdb1";
    QTest::newRow("default itself") << "default" << "L" << "mkfs -t default -L L /dev/sdb1";
}

void TestUtilsFormat::formatCommandOfEveryFileSystem()
{
    QFETCH(QString, fsType);
    QFETCH(QString, label);
    QFETCH(QString, command);
    FakeTools tools;
    // x86_64 keeps the 64bit feature, so plain ext4 keeps its plain form.
    tools.add(QStringLiteral("uname"), QStringLiteral("-m"), "x86_64\n");

    // The outputs start stale so the test shows they are fully replaced; error stays untouched on
    // success.
    QString program = QStringLiteral("stale");
    QStringList arguments{QStringLiteral("stale")};
    QString error = QStringLiteral("untouched");
    QVERIFY(Utils::getFormatPartitionCmd(label, fsType, QStringLiteral("/dev/sdb1"), program, arguments, error));
    QCOMPARE(QStringList(QStringList{program} + arguments).join(QLatin1Char(' ')), command);
    QCOMPARE(error, QStringLiteral("untouched"));
    // Only ext4 asks for the machine's architecture.
    QCOMPARE(tools.calls(QStringLiteral("uname")).size(), fsType == QLatin1String("ext4") ? 1 : 0);
}

void TestUtilsFormat::labelAndDeviceAreOneArgumentEach_data()
{
    // Labels containing blanks, option-like words, shell characters or a leading dash, and a
    // device path with a blank.
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("device");

    QTest::newRow("blanks") << "My Data -O ^has_journal" << "/dev/sdb1";
    QTest::newRow("brackets and bar") << "[x] a|b [-L y]" << "/dev/sdb1";
    QTest::newRow("leading dash") << "-f" << "/dev/sdb1";
    QTest::newRow("device with blank") << "L" << "/dev/disk/by-label/a b";
}

void TestUtilsFormat::labelAndDeviceAreOneArgumentEach()
{
    QFETCH(QString, label);
    QFETCH(QString, device);

    QString program;
    QStringList arguments;
    QString error;
    QVERIFY(Utils::getFormatPartitionCmd(label, QStringLiteral("xfs"), device, program, arguments, error));
    QCOMPARE(program, QStringLiteral("mkfs.xfs"));
    // The label and the device each stay one whole list element, not split at blanks or quoted.
    QCOMPARE(arguments, (QStringList{QStringLiteral("-f"), QStringLiteral("-L"), label, device}));
}

void TestUtilsFormat::ext4LeavesOut64BitOnSwAndLoongson_data()
{
    QTest::addColumn<QByteArray>("machine");
    QTest::addColumn<QStringList>("arguments");

    // The two forms differ only by "-O ^64bit" placed at the front.
    const QStringList plain{"-F", "-L", "ROOT", "/dev/sda2"};
    const QStringList without64{"-O", "^64bit", "-F", "-L", "ROOT", "/dev/sda2"};
    QTest::newRow("sw_64") << QByteArray("sw_64\n") << without64;
    QTest::newRow("loongarch64") << QByteArray("loongarch64\n") << without64;
    // "loongson" is recognised inside a longer machine name such as "mips64-loongson3".
    QTest::newRow("loongson") << QByteArray("mips64-loongson3\n") << without64;
    QTest::newRow("aarch64") << QByteArray("aarch64\n") << plain;
    QTest::newRow("x86_64") << QByteArray("x86_64\n") << plain;
}

void TestUtilsFormat::ext4LeavesOut64BitOnSwAndLoongson()
{
    QFETCH(QByteArray, machine);
    FakeTools tools;
    tools.add(QStringLiteral("uname"), QStringLiteral("-m"), machine);

    QString program;
    QStringList arguments;
    QString error;
    QVERIFY(Utils::getFormatPartitionCmd(QStringLiteral("ROOT"), QStringLiteral("ext4"), QStringLiteral("/dev/sda2"),
                                         program, arguments, error));
    QCOMPARE(program, QStringLiteral("mkfs.ext4"));
    QTEST(arguments, "arguments");
}

void TestUtilsFormat::ext4KeepsItsFormWhenUnameFails()
{
    FakeTools tools;
    // uname prints sw_64 but exits with 1, so its output is not used: the command keeps the plain
    // form, and a critical log containing uname's stderr is expected.
    tools.add(QStringLiteral("uname"), QStringLiteral("-m"), "sw_64\n", 1, "uname: broken\n");

    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("uname: broken")));
    QString program;
    QStringList arguments;
    QString error;
    QVERIFY(Utils::getFormatPartitionCmd(QString(), QStringLiteral("ext4"), QStringLiteral("/dev/sda2"), program,
                                         arguments, error));
    // With an empty label, neither -L nor a label value appears.
    QCOMPARE(arguments, (QStringList{QStringLiteral("-F"), QStringLiteral("/dev/sda2")}));
}

void TestUtilsFormat::emptyTypeHasNoCommand()
{
    QString program = QStringLiteral("stale");
    QStringList arguments{QStringLiteral("stale")};
    QString error;
    // An empty type returns false and clears both the program and the arguments.
    QVERIFY(!Utils::getFormatPartitionCmd(QStringLiteral("L"), QString(), QStringLiteral("/dev/sdb1"), program,
                                          arguments, error));
    QVERIFY(program.isEmpty());
    QVERIFY(arguments.isEmpty());
}

void TestUtilsFormat::architectureCodes_data()
{
    // Codes run from 0 to 9 in the order of the rows; any name that is not matched, including
    // upper-case "AARCH64" and the empty string, gives 9, the same code as arm64.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");

    QTest::newRow("x86_64") << "x86_64" << 0;
    QTest::newRow("i386") << "i386" << 1;
    QTest::newRow("i686") << "i686" << 2;
    QTest::newRow("amd64") << "amd64" << 3;
    QTest::newRow("x86") << "x86" << 4;
    QTest::newRow("sw_64") << "sw_64" << 5;
    QTest::newRow("mips64") << "mips64" << 6;
    QTest::newRow("loongarch64") << "loongarch64" << 7;
    QTest::newRow("aarch64") << "aarch64" << 8;
    QTest::newRow("arm64") << "arm64" << 9;
    QTest::newRow("upper case") << "AARCH64" << 9;
    QTest::newRow("empty") << "" << 9;
}

void TestUtilsFormat::architectureCodes()
{
    QFETCH(QString, name);
    QTEST(Utils::getArchitectureType(name), "code");
}

QTEST_GUILESS_MAIN(TestUtilsFormat)
#include "tst_utils_format.moc"
