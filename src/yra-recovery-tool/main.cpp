// yra-recovery-tool: prints the boot list of the system's backup snapshots,
// or shows the notification after a system rollback.

#include "bootversionmgr.h"
#include "rollbacknotify.h"
#include "sysroot.h"
#include "toolconstants.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

namespace {

const QString BootListAction = QStringLiteral("bootlist");
const QString NotifyAction = QStringLiteral("notify");

void loadTranslation(QTranslator &translator)
{
    // The pattern gets the translations directory below the system root and the locale name, such
    // as en_US.
    const QString path = TRANSLATION_FILE_PATTERN.arg(SysRoot::path(TRANSLATIONS_DIR), QLocale::system().name());
    if (!translator.load(path))
        qWarning().noquote() << "Failed to load ts:" << path;
    // Installed either way: a translator that loaded nothing translates nothing.
    QCoreApplication::installTranslator(&translator);
}

QCommandLineOption actionOption()
{
    const QString description = QObject::tr("Choose an action type:\n")
        + QStringLiteral("    bootlist:    ") + QObject::tr("get boot list") + QLatin1Char('\n')
        + QStringLiteral("    notify:    ") + QObject::tr("rollback notification") + QLatin1Char('\n');
    QCommandLineOption option({QStringLiteral("a"), QStringLiteral("action")}, description);
    option.setValueName(QStringLiteral("type"));
    return option;
}

// Prints the help to stdout and returns -1, which main returns and the process ends with exit
// status 255.
int helpAndFail(const QCommandLineParser &parser)
{
    fputs(qPrintable(parser.helpText()), stdout);
    return -1;
}

void printBootList()
{
    BootVersionMgr manager;
    // One line on stdout in the local 8-bit encoding, with the newline that listToJson leaves out.
    const QByteArray line = manager.getBootList().toLocal8Bit() + '\n';
    fwrite(line.constData(), 1, size_t(line.size()), stdout);
}

void notifyRollback()
{
    RollbackNotify notify;
    notify.run();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(TOOL_VERSION);

    QTranslator translator;
    loadTranslation(translator);

    // Built after loadTranslation has installed the translator, so the tr() calls in the
    // description already translate.
    const QCommandLineOption action = actionOption();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("yra-recovery-tool"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(action);

    // Ends the program itself for help, version and parse errors.
    parser.process(app);
    if (!parser.parse(QCoreApplication::arguments()))
        return helpAndFail(parser);

    // A missing -a option gives an empty value, which matches neither action and leads to the help
    // and -1.
    const QString type = parser.value(action);
    if (type == BootListAction)
        printBootList();
    else if (type == NotifyAction)
        notifyRollback();
    else
        return helpAndFail(parser);
    return 0;
}
