// The system command queries, against fake tools and a fixture tree.

#include "faketools.h"
#include "sysrootfixture.h"
#include "utils.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

namespace {

// Keys are indented and values padded with blanks, and the test expects them trimmed. The count of
// 8 must come from the CPU(s) line, not from the other keys that contain CPU(s).
const QByteArray Lscpu =
    "Architecture:            x86_64\n"
    "  CPU op-mode(s):        32-bit, 64-bit\n"
    "  Byte Order:            Little Endian\n"
    "CPU(s):                  8\n"
    "  On-line CPU(s) list:   0-7\n"
    "Vendor ID:               GenuineIntel\n"
    "  Model name:            Example CPU @ 2.40GHz\n"
    "NUMA:\n"
    "  NUMA node0 CPU(s):     0-3\n";

// The same facts as lscpu prints them on a Chinese desktop.
const QByteArray LscpuZhCn =
    "架构：                   x86_64\n"
    "  CPU 运行模式：         32-bit, 64-bit\n"
    "  字节序：               Little Endian\n"
    "CPU:                     8\n"
    "  在线 CPU 列表：        0-7\n"
    "厂商 ID：                GenuineIntel\n"
    "  型号名称：             Example CPU @ 2.40GHz\n";

// There are two String 4 lines, and the expected hardware type is the first one.
const QByteArray OemStrings =
    "# dmidecode 3.4\n"
    "Handle 0x0B00, DMI type 11, 5 bytes\n"
    "OEM Strings\n"
    "\tString 1: Ferrow\n"
    "\tString 4: FRW-B2200-2023\n"
    "\tString 4: FRW-A1100\n";

} // namespace

class TestUtilsSystem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void immutableModeIsReadFromTheControlTool_data();
    void immutableModeIsReadFromTheControlTool();
    void immutableModeIsFalseWithoutTheTool();
    void bootKitIsFoundByWhich();
    void efiModeByFirmwareDirOrMachine_data();
    void efiModeByFirmwareDirOrMachine();
    void abRecoveryEntryNeedsKernelAndInitrd_data();
    void abRecoveryEntryNeedsKernelAndInitrd();
    void rebootArguments_data();
    void rebootArguments();
    void cpuInfoReadsTrimmedUntranslatedLines();
    void cpuCountWhenLscpuFailsOrIsSilent();
    void processNameIsTheTrimmedCommFile();
    void platformOfVendorModelOrProduct_data();
    void platformOfVendorModelOrProduct();
    void platformFailsWhenOemStringsFail();
    void dpkgArchitecture();
    void yimgFileNameKeepsItsFirstFacts();
};

void TestUtilsSystem::immutableModeIsReadFromTheControlTool_data()
{
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("immutable");

    // The value after the colon, with its line break trimmed, must be exactly true; the label
    // before the colon is not checked.
    QTest::newRow("true with line break") << QByteArray("Immutable mode:true\n") << 0 << true;
    QTest::newRow("other label") << QByteArray("  mode:true\n") << 0 << true;
    QTest::newRow("false") << QByteArray("Immutable mode:false\n") << 0 << false;
    // A blank after the colon, upper case or a second colon all give false, so the value is
    // compared as it stands.
    QTest::newRow("blank after colon") << QByteArray("Immutable mode: true\n") << 0 << false;
    QTest::newRow("upper case") << QByteArray("Immutable mode:TRUE\n") << 0 << false;
    QTest::newRow("no colon") << QByteArray("true\n") << 0 << false;
    QTest::newRow("second colon") << QByteArray("Immutable mode:x:true\n") << 0 << false;
    // A failing exit code gives false even when the output says true.
    QTest::newRow("tool fails") << QByteArray("Immutable mode:true\n") << 1 << false;
}

void TestUtilsSystem::immutableModeIsReadFromTheControlTool()
{
    QFETCH(QByteArray, out);
    QFETCH(int, exitCode);
    FakeTools tools;
    tools.add(QStringLiteral("corvel-immutable-ctl"), QStringLiteral("-s"), out, exitCode);

    QTEST(Utils::isImmutableSystem(), "immutable");
    // The tool runs once, with -s as its only argument.
    QCOMPARE(tools.calls(QStringLiteral("corvel-immutable-ctl")),
             QList<QStringList>{QStringList{QStringLiteral("-s")}});
}

void TestUtilsSystem::immutableModeIsFalseWithoutTheTool()
{
    FakeTools tools;
    // A missing tool counts as not immutable.
    tools.hide(QStringLiteral("corvel-immutable-ctl"));
    QVERIFY(!Utils::isImmutableSystem());
}

void TestUtilsSystem::bootKitIsFoundByWhich()
{
    FakeTools tools;
    // The kit counts as present when which succeeds for its name.
    tools.add(QStringLiteral("which"), QStringLiteral("corvel-boot-kit"), "/usr/bin/corvel-boot-kit\n");
    QVERIFY(Utils::isCorvelBootKitExist());

    tools.hide(QStringLiteral("which"));
    QTest::ignoreMessage(QtInfoMsg, "isCorvelBootKitExist failed, err = which: command not found\n");
    QVERIFY(!Utils::isCorvelBootKitExist());
}

void TestUtilsSystem::efiModeByFirmwareDirOrMachine_data()
{
    QTest::addColumn<bool>("firmwareDir");
    QTest::addColumn<QByteArray>("machine");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("efi");
    QTest::addColumn<int>("unameCalls");

    // With the firmware directory present, the answer is true and uname never runs.
    QTest::newRow("uefi firmware") << true << QByteArray("x86_64\n") << 0 << true << 0;
    QTest::newRow("bios x86_64") << false << QByteArray("x86_64\n") << 0 << false << 1;
    // Without that directory, only a uname -m of exactly SW64 counts as EFI; sw_64, x86_64 or a
    // failing uname give false.
    QTest::newRow("SW machine") << false << QByteArray("SW64\n") << 0 << true << 1;
    QTest::newRow("lower-case sw") << false << QByteArray("sw_64\n") << 0 << false << 1;
    QTest::newRow("uname fails") << false << QByteArray("SW64\n") << 1 << false << 1;
}

void TestUtilsSystem::efiModeByFirmwareDirOrMachine()
{
    QFETCH(bool, firmwareDir);
    QFETCH(QByteArray, machine);
    QFETCH(int, exitCode);
    SysRootFixture tree;
    if (firmwareDir)
        QDir().mkpath(tree.path(QStringLiteral("/sys/firmware/efi")));
    FakeTools tools;
    tools.add(QStringLiteral("uname"), QStringLiteral("-m"), machine, exitCode);

    QTEST(Utils::isEFIMode(), "efi");
    QTEST(int(tools.calls(QStringLiteral("uname")).size()), "unameCalls");
}

void TestUtilsSystem::abRecoveryEntryNeedsKernelAndInitrd_data()
{
    QTest::addColumn<QByteArray>("grubCfg");
    QTest::addColumn<bool>("found");

    // The kernel and initrd lines of the marked entry both carry the recovery marker as an
    // argument.
    QTest::newRow("entry with kernel and initrd")
        << QByteArray("menuentry 'Corvel' {\n  linux /vmlinuz root=UUID=abc\n}\n"
                      "menuentry 'Recovery' --class corvel-ab-recovery {\n"
                      "  linux /vmlinuz corvel-ab-recovery\n  initrd /initrd.img corvel-ab-recovery\n}\n")
        << true;
    // The class marker on the menu entry is not enough on its own: the kernel and initrd lines
    // must carry it too.
    QTest::newRow("marker without kernel lines")
        << QByteArray("menuentry 'Recovery' --class corvel-ab-recovery {\n"
                      "  linux /vmlinuz\n  initrd /initrd.img\n}\n")
        << false;
    QTest::newRow("no marker") << QByteArray("linux /vmlinuz\ninitrd /initrd.img\n") << false;
    QTest::newRow("missing file") << QByteArray() << false;
}

void TestUtilsSystem::abRecoveryEntryNeedsKernelAndInitrd()
{
    QFETCH(QByteArray, grubCfg);
    SysRootFixture tree;
    if (!grubCfg.isNull())
        tree.write(QStringLiteral("/boot/grub/grub.cfg"), grubCfg);
    QTEST(Utils::hasABRecoveryEntry(), "found");
}

void TestUtilsSystem::rebootArguments_data()
{
    QTest::addColumn<bool>("ignoreInhibitors");
    QTest::addColumn<bool>("force");
    QTest::addColumn<QStringList>("arguments");

    // -f takes precedence over -i, and only one flag is passed.
    QTest::newRow("force wins") << true << true << QStringList{"reboot", "-f"};
    QTest::newRow("force") << false << true << QStringList{"reboot", "-f"};
    QTest::newRow("ignore inhibitors") << true << false << QStringList{"reboot", "-i"};
    QTest::newRow("plain") << false << false << QStringList{"reboot"};
}

void TestUtilsSystem::rebootArguments()
{
    QFETCH(bool, ignoreInhibitors);
    QFETCH(bool, force);
    QFETCH(QStringList, arguments);
    FakeTools tools;
    tools.add(QStringLiteral("systemctl"), QStringLiteral("*"), "rebooting\n");

    QVERIFY(Utils::reboot(ignoreInhibitors, force));
    QCOMPARE(tools.calls(QStringLiteral("systemctl")), QList<QStringList>{arguments});

    // After the fake is replaced with one that exits 1, the same arguments must give false.
    tools.remove(QStringLiteral("systemctl"));
    tools.add(QStringLiteral("systemctl"), QStringLiteral("*"), {}, 1, "Access denied\n");
    QVERIFY(!Utils::reboot(ignoreInhibitors, force));
}

void TestUtilsSystem::cpuInfoReadsTrimmedUntranslatedLines()
{
    FakeTools tools;
    // The fake tool has an English and a Chinese output; the English values expected below show
    // that getCpuInfo obtains the untranslated text.
    tools.addTranslated(QStringLiteral("lscpu"), QString(), Lscpu, LscpuZhCn);

    CpuInfo info;
    QVERIFY(Utils::getCpuInfo(info));
    QCOMPARE(info.cpuCount, 8);
    QCOMPARE(info.architecture, QStringLiteral("x86_64"));
    QCOMPARE(info.byteOrder, QStringLiteral("Little Endian"));
    QCOMPARE(info.modelName, QStringLiteral("Example CPU @ 2.40GHz"));
    // getCpuCount gives the same count as the full query.
    QCOMPARE(Utils::getCpuCount(), 8);
}

void TestUtilsSystem::cpuCountWhenLscpuFailsOrIsSilent()
{
    FakeTools tools;
    tools.hide(QStringLiteral("lscpu"));
    CpuInfo info;
    info.modelName = QStringLiteral("kept");
    // A failed getCpuInfo logs the tool's error and leaves earlier fields untouched.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^CpuInfo::init call lscpu failed, err = ")));
    QVERIFY(!Utils::getCpuInfo(info));
    QCOMPARE(info.modelName, QStringLiteral("kept"));
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^CpuInfo::init call lscpu failed")));
    // getCpuCount falls back to 1 when lscpu cannot run, and logs the same failure.
    QCOMPARE(Utils::getCpuCount(), 1);

    // A count that cannot be read becomes a tool's thread count all the
    // same: one processor, never none or a negative number.
    tools.add(QStringLiteral("lscpu"), QString(), "Architecture: aarch64\nCPU(s): many\n");
    QCOMPARE(Utils::getCpuCount(), 1);
    tools.remove(QStringLiteral("lscpu"));
    tools.add(QStringLiteral("lscpu"), QString(), "Architecture: aarch64\n");
    QCOMPARE(Utils::getCpuCount(), 1);
}

void TestUtilsSystem::processNameIsTheTrimmedCommFile()
{
    SysRootFixture tree;
    // The comm file ends in a line break that the reader strips.
    tree.write(QStringLiteral("/proc/4242/comm"), "yra-recovery-gu\n");

    QString name;
    QVERIFY(Utils::getProcessName(4242, name));
    QCOMPARE(name, QStringLiteral("yra-recovery-gu"));

    QString none;
    // A process without a comm file gives false.
    QVERIFY(!Utils::getProcessName(4243, none));
}

void TestUtilsSystem::platformOfVendorModelOrProduct_data()
{
    QTest::addColumn<QByteArray>("product");
    QTest::addColumn<QByteArray>("oem");
    QTest::addColumn<QString>("sysProductName");
    QTest::addColumn<QString>("hardwareType");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("isVendorModel");

    // The product name keeps only its last word, with the blank before it. The hardware type is
    // the first String 4 value, and the platform is derived from that code.
    QTest::newRow("vendor model, first String 4 counts")
        << QByteArray("Ferrow Desktop FD200\n") << OemStrings << " FD200" << "FRW-B2200-2023"
        << "ferrow-b2" << true;
    // For a product not taken as a vendor model, the platform is the product name itself and
    // isVendorModel is cleared.
    QTest::newRow("one-word product of another maker")
        << QByteArray("ThinkBox\n") << QByteArray("\tString 4: XYZ-1\n") << "ThinkBox" << "XYZ-1"
        << "ThinkBox" << false;
    // Without a String 4 line the hardware type is empty, overwriting the preset stale.
    QTest::newRow("no OEM string 4") << QByteArray("Box\n") << QByteArray("\tString 1: Ferrow\n")
                                     << "Box" << "" << "Box" << false;
    // A lower-case code is not taken as a vendor model, so the match is case-sensitive.
    QTest::newRow("lower-case code") << QByteArray("Box\n") << QByteArray("String 4: frw-a1100\n")
                                     << "Box" << "frw-a1100" << "Box" << false;
}

void TestUtilsSystem::platformOfVendorModelOrProduct()
{
    QFETCH(QByteArray, product);
    QFETCH(QByteArray, oem);
    FakeTools tools;
    tools.add(QStringLiteral("dmidecode"), QStringLiteral("-s system-product-name"), product);
    tools.add(QStringLiteral("dmidecode"), QStringLiteral("-t 11"), oem);

    QString hardwareType = QStringLiteral("stale");
    QString sysProductName;
    QString platform;
    // Preset to true so that every row expecting false shows it is cleared.
    bool isVendorModel = true;
    QVERIFY(Utils::getPlatformInfo(hardwareType, sysProductName, platform, isVendorModel));
    QTEST(sysProductName, "sysProductName");
    QTEST(hardwareType, "hardwareType");
    QTEST(platform, "platform");
    QTEST(isVendorModel, "isVendorModel");
}

void TestUtilsSystem::platformFailsWhenOemStringsFail()
{
    FakeTools tools;
    tools.add(QStringLiteral("dmidecode"), QStringLiteral("-s system-product-name"), "Ferrow FD200\n");
    tools.add(QStringLiteral("dmidecode"), QStringLiteral("-t 11"), {}, 1, "permission denied\n");

    QString hardwareType;
    QString sysProductName;
    QString platform;
    bool isVendorModel = true;
    // When only the OEM query fails, the call returns false, yet the product name is already
    // filled in and isVendorModel and platform are cleared.
    QTest::ignoreMessage(QtInfoMsg, "getPlatformInfo call dmidecode -t failed, err = permission denied\n");
    QVERIFY(!Utils::getPlatformInfo(hardwareType, sysProductName, platform, isVendorModel));
    QCOMPARE(sysProductName, QStringLiteral(" FD200"));
    QVERIFY(!isVendorModel);
    QVERIFY(platform.isEmpty());

    tools.hide(QStringLiteral("dmidecode"));
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^getPlatformInfo call dmidecode -s failed")));
    // With dmidecode gone, the product name query fails first and leaves the product name empty.
    QVERIFY(!Utils::getPlatformInfo(hardwareType, sysProductName, platform, isVendorModel));
    QVERIFY(sysProductName.isEmpty());
}

void TestUtilsSystem::dpkgArchitecture()
{
    FakeTools tools;
    tools.add(QStringLiteral("dpkg"), QStringLiteral("--print-architecture"), "arm64\n");
    // The line break is trimmed.
    QCOMPARE(Utils::getDpkgArchitecture(), QStringLiteral("arm64"));

    tools.remove(QStringLiteral("dpkg"));
    tools.add(QStringLiteral("dpkg"), QStringLiteral("--print-architecture"), "amd64\n", 2);
    // A nonzero exit gives an empty string even though the tool printed an architecture.
    QVERIFY(Utils::getDpkgArchitecture().isEmpty());
}

// The only test that makes an image name: its parts are read once per process.
void TestUtilsSystem::yimgFileNameKeepsItsFirstFacts()
{
    SysRootFixture tree;
    tree.write(QStringLiteral("/etc/os-version"),
               "[Version]\nSystemName=Corvel\nMajorVersion=20\nMinorVersion=1070\nEditionType=1\n");
    QDir().mkpath(tree.path(QStringLiteral("/sys/firmware/efi")));
    FakeTools tools;
    tools.add(QStringLiteral("dpkg"), QStringLiteral("--print-architecture"), "arm64\n");
    tools.add(QStringLiteral("dmidecode"), QStringLiteral("-s system-product-name"), "Ferrow FD200\n");
    tools.add(QStringLiteral("dmidecode"), QStringLiteral("-t 11"), OemStrings);

    // Edition type 1 appears as Professional, the platform part comes from the OEM code, and efi
    // comes from the firmware directory.
    QCOMPARE(Utils::makeYimgFileName(QStringLiteral("20240101")),
             QStringLiteral("yra_20_Professional_1070_arm64_ferrow-b2_efi_20240101.yimg"));

    // Edition and vendor platform are asked again; versions, architecture
    // and boot mode are not.
    tree.write(QStringLiteral("/etc/os-version"),
               "[Version]\nSystemName=Corvel\nMajorVersion=25\nMinorVersion=1\nBuildVersion=7\nEditionType=3\n");
    // Removing the firmware directory would change the boot mode if it were read again.
    QDir(tree.path(QStringLiteral("/sys/firmware/efi"))).removeRecursively();
    tools.remove(QStringLiteral("dmidecode"));
    tools.add(QStringLiteral("dmidecode"), QStringLiteral("-s system-product-name"), "Box\n");
    tools.add(QStringLiteral("dmidecode"), QStringLiteral("-t 11"), "String 4: OTHER\n");
    tools.clearCalls();

    // The cached 20, 1070, arm64 and efi survive the changes. The platform part drops out with the
    // non-vendor product, and an empty date leaves no date part.
    QCOMPARE(Utils::makeYimgFileName(QString()), QStringLiteral("corvel_20_Professional_1070_arm64_efi.yimg"));
    // The architecture was not queried again.
    QVERIFY(tools.calls(QStringLiteral("dpkg")).isEmpty());
    // Both dmidecode queries ran again, one for the product name and one for the OEM strings.
    QCOMPARE(tools.calls(QStringLiteral("dmidecode")).size(), 2);
}

QTEST_GUILESS_MAIN(TestUtilsSystem)
#include "tst_utils_system.moc"
