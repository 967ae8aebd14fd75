// yra-recovery-gui: the graphical front end of the backup daemon.
#include "consoleappender.h"
#include "logger.h"
#include "mainwindowsnipe.h"
#include "recoverysessiondbusservice.h"
#include "rollingfileappender.h"
#include "sysroot.h"
#include "utils.h"
#include "vapplication.h"

#include <QDebug>
#include <QDir>
#include <QIcon>
#include <QLocale>
#include <QLoggingCategory>
#include <QTimer>
#include <QTranslator>

using namespace Vekta::Core;
using namespace Vekta::Widget;

namespace {

const QString TranslationsDir = QStringLiteral("/usr/share/yra-recovery/translations/gui");
const QString LogDirPattern = QStringLiteral("/home/%1/.cache/corvel/yra-recovery/");
const QString LogFormat = QStringLiteral("%{time}{yyyy-MM-dd, HH:mm:ss.zzz}[%{type:1}][%{threadid} ] %{message}\n");

// The program's own catalogue for the system locale, installed whether it
// loaded or not (a translator that loaded nothing translates nothing).
QTranslator *installCatalogue()
{
    const QString locale = QLocale::system().name();
    const QString path = QStringLiteral("%1/yra-recovery-gui_%2.qm").arg(SysRoot::path(TranslationsDir), locale);
    auto *translator = new QTranslator;
    // A missing catalogue leaves the texts untranslated; the line below names
    // the path that was tried.
    (void)translator->load(path, QString(), QString(), QString());
    QCoreApplication::installTranslator(translator);
    qInfo().noquote() << QStringLiteral("locale: <%1> current load ts file: <%2>").arg(locale, path);
    return translator;
}

// Console and rolling log file, one line format for both.
void installLogging()
{
    const QString logDir = SysRoot::path(LogDirPattern.arg(Utils::getCurrentUserName()));
    QDir dir(logDir);
    if (!dir.exists())
        dir.mkpath(logDir);

    auto *console = new ConsoleAppender;
    console->setFormat(LogFormat);
    auto *file = new RollingFileAppender(logDir + QStringLiteral("yra-recovery-gui.log"));
    file->setFormat(LogFormat);
    file->setLogFilesLimit(5);
    file->setDatePattern(RollingFileAppender::DailyRollover);

    Logger::globalInstance()->registerAppender(console);
    Logger::globalInstance()->registerAppender(file);
}

// The window's and the product's icon. Looking an icon up in the desktop's
// icon theme reads the theme's whole index, which takes long where the
// theme is large: the window is mapped first.
void setApplicationIcons(VApplication &app)
{
    app.setWindowIcon(QIcon::fromTheme(QStringLiteral("yra-recovery")));
    app.setProductIcon(QIcon::fromTheme(QStringLiteral("yra-recovery")));
}

} // namespace

int main(int argc, char **argv)
{
    VApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("corvel"));
    app.setApplicationName(QStringLiteral("yra-recovery-gui"));
    app.setApplicationVersion(QStringLiteral("7.0.21.1"));
    app.loadTranslator({QLocale::system()});
    QTranslator *translator = installCatalogue();

    app.setApplicationDisplayName(QObject::tr("Backup and Restore"));
    app.setStyle(QStringLiteral("opaline"));
    app.setApplicationDescription(
        QCoreApplication::translate("main",
                                    "Backup and Restore is a tool for system backup and restore, and data backup "
                                    "and recovery."));
    QLoggingCategory::defaultCategory()->setEnabled(QtDebugMsg, true);

    if (!app.setSingleInstance(app.applicationName())) {
        delete translator;
        return -1;
    }

    installLogging();

    int result = 0;
    {
        MainWindowSnipe window;
        window.setFixedSize(984, 650);
        moveToCenter(&window);
        {
            RecoverySessionDbusService service(&window);
            window.show();
            QTimer::singleShot(0, &app, [&app] { setApplicationIcons(app); });
            result = app.exec();
        }
    }
    delete translator;
    return result;
}
