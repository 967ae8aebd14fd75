// The tool's command line: exit statuses, what goes to standard output and
// the loading of its translation catalogue, with the real program.

#include "faketools.h"
#include "sysrootfixture.h"
#include "toolrun.h"

#include <QFile>
#include <QTest>

#include <memory>

namespace {

const QString CatalogueDir = QStringLiteral("/usr/share/yra-recovery/translations/tool");

// Each value selects one branch of the check in `exitStatusAndOutput`.
enum class Output { Help, Version, BootList, Nothing, ParseError };

QProcessEnvironment withLocale(const QString &locale)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), locale);
    environment.insert(QStringLiteral("LANG"), locale);
    return environment;
}

} // namespace

// Lets `Output` serve as a `QTest` data column type.
Q_DECLARE_METATYPE(Output)

class TestToolCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void exitStatusAndOutput_data();
    void exitStatusAndOutput();
    void helpDescribesTheActions();
    void missingCatalogueIsLoggedAndTextsStayEnglish();
    void catalogueOfTheSystemLocaleTranslatesTheHelp();

private:
    std::unique_ptr<SysRootFixture> m_tree;
    std::unique_ptr<FakeTools> m_tools;
};

void TestToolCommandLine::init()
{
    // An empty machine: no settings, no devices, so both actions do nothing
    // but what the command line asks for.
    m_tree = std::make_unique<SysRootFixture>();
    m_tools = std::make_unique<FakeTools>();
    // `lsblk` answers with its header line alone, so there are no devices and `bootlist` has
    // nothing to list. `uname` answers only for "-r".
    m_tools->add(QStringLiteral("lsblk"), QStringLiteral("*"), "MOUNTPOINT UUID\n");
    m_tools->add(QStringLiteral("uname"), QStringLiteral("-r"), "6.1.0-test\n");
}

void TestToolCommandLine::cleanup()
{
    m_tools.reset();
    m_tree.reset();
}

void TestToolCommandLine::exitStatusAndOutput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<Output>("output");

    // Without arguments the tool prints help but exits with 255. An explicit `-h` or `--help`
    // exits with 0.
    QTest::newRow("no arguments") << QStringList() << 255 << Output::Help;
    QTest::newRow("-h") << QStringList{"-h"} << 0 << Output::Help;
    QTest::newRow("--help") << QStringList{"--help"} << 0 << Output::Help;
    QTest::newRow("-v") << QStringList{"-v"} << 0 << Output::Version;
    QTest::newRow("--version") << QStringList{"--version"} << 0 << Output::Version;
    // An option missing its value, or an unknown option, is a parse error: exit status 1 with a
    // message on standard error only.
    QTest::newRow("-a without value") << QStringList{"-a"} << 1 << Output::ParseError;
    QTest::newRow("--action without value") << QStringList{"--action"} << 1 << Output::ParseError;
    QTest::newRow("unknown option") << QStringList{"--verbose"} << 1 << Output::ParseError;
    // An unknown, wrongly cased or empty action is treated like no action: help and 255. Action
    // names match case-sensitively.
    QTest::newRow("unknown action") << QStringList{"-a", "reboot"} << 255 << Output::Help;
    QTest::newRow("action in another case") << QStringList{"-a", "BootList"} << 255 << Output::Help;
    QTest::newRow("empty action") << QStringList{"--action="} << 255 << Output::Help;
    // A positional argument alone selects nothing.
    QTest::newRow("only a positional argument") << QStringList{"bootlist"} << 255 << Output::Help;
    QTest::newRow("-a bootlist") << QStringList{"-a", "bootlist"} << 0 << Output::BootList;
    QTest::newRow("--action=bootlist") << QStringList{"--action=bootlist"} << 0 << Output::BootList;
    // An extra positional argument alongside a valid action is ignored.
    QTest::newRow("--action bootlist with positional")
        << QStringList{"--action", "bootlist", "extra"} << 0 << Output::BootList;
    QTest::newRow("-a notify") << QStringList{"-a", "notify"} << 0 << Output::Nothing;
    QTest::newRow("--action=notify") << QStringList{"--action=notify"} << 0 << Output::Nothing;
}

void TestToolCommandLine::exitStatusAndOutput()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(Output, output);

    const ToolRun run = ToolRun::start(arguments);
    QVERIFY2(run.finished, qPrintable(run.err));
    QCOMPARE(run.exitCode, exitCode);

    switch (output) {
    case Output::Help:
        QVERIFY(run.out.startsWith("Usage: "));
        QVERIFY(run.out.contains("-a, --action <type>"));
        break;
    case Output::Version:
        QCOMPARE(run.out, QByteArray("yra-recovery-tool 7.0.21.1\n"));
        break;
    case Output::BootList:
        // The empty list follows from the `lsblk` answer set up in `init`.
        QCOMPARE(run.out, QByteArray("{\"version_list\":[]}\n"));
        break;
    case Output::Nothing:
        QCOMPARE(run.out, QByteArray());
        break;
    case Output::ParseError:
        QCOMPARE(run.out, QByteArray());
        // The parse error message begins with the program name.
        QVERIFY2(run.err.contains(QLatin1String("yra-recovery-tool: ")), qPrintable(run.err));
        break;
    }
}

void TestToolCommandLine::helpDescribesTheActions()
{
    const ToolRun run = ToolRun::start({QStringLiteral("--help")});
    QCOMPARE(run.exitCode, 0);
    const QString help = QString::fromUtf8(run.out);
    QVERIFY(help.contains(QLatin1String("\nyra-recovery-tool\n")));
    // The help option comes before the version option, the action last.
    QVERIFY(help.indexOf(QLatin1String("--help")) < help.indexOf(QLatin1String("--version")));
    QVERIFY(help.indexOf(QLatin1String("--version")) < help.indexOf(QLatin1String("--action")));
    QVERIFY(help.contains(QLatin1String("-a, --action <type>  Choose an action type:\n")));
    QVERIFY(help.contains(QLatin1String("    bootlist:    get boot list\n")));
    QVERIFY(help.contains(QLatin1String("    notify:    rollback notification\n")));
}

void TestToolCommandLine::missingCatalogueIsLoggedAndTextsStayEnglish()
{
    // No catalogue is installed in the tree for this locale.
    const ToolRun run = ToolRun::start({QStringLiteral("--help")}, withLocale(QStringLiteral("de_DE.UTF-8")));
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.contains("Choose an action type:"));
    // The logged path is the catalogue's path inside the tree. `QCOMPARE` on all of standard error
    // requires that this line is the only thing written there.
    const QString expected = QStringLiteral("Failed to load ts: ") + m_tree->path(CatalogueDir)
        + QStringLiteral("/yra-recovery-tool_de_DE.qm\n");
    QCOMPARE(run.err, expected);
}

void TestToolCommandLine::catalogueOfTheSystemLocaleTranslatesTheHelp()
{
    QFile catalogue(QStringLiteral(YRA_TEST_CATALOGUE));
    QVERIFY(catalogue.open(QIODevice::ReadOnly));
    // Installs the test catalogue under the file name the de_DE locale looks for.
    m_tree->write(CatalogueDir + QStringLiteral("/yra-recovery-tool_de_DE.qm"), catalogue.readAll());

    const ToolRun run = ToolRun::start({QStringLiteral("--help")}, withLocale(QStringLiteral("de_DE.UTF-8")));
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(!run.err.contains(QLatin1String("Failed to load ts")), qPrintable(run.err));
    const QString help = QString::fromUtf8(run.out);
    // The action's description and both action lines come from the catalogue.
    QVERIFY2(help.contains(QLatin1String("Aktionstyp waehlen:\n")), qPrintable(help));
    QVERIFY(help.contains(QLatin1String("    bootlist:    Startliste ausgeben\n")));
    QVERIFY(help.contains(QLatin1String("    notify:    Benachrichtigung nach dem Zuruecksetzen\n")));
}

QTEST_GUILESS_MAIN(TestToolCommandLine)
#include "tst_toolcommandline.moc"
