// yra-classic-preview: opens the classic window, which the program itself
// never opens, so that a developer can look at it against the daemon's
// simulator and take its pictures. Not installed.
//
//   yra-classic-preview [--dark] [--screenshot FILE]
//
// --dark starts in the dark theme; --screenshot saves the window once its
// modules are set up and quits. The exit status is the window's: every
// start-up dialog ends it with 0.

#include "mainwindow.h"
#include "recoverysessiondbusservice.h"
#include "sysroot.h"
#include "vapplication.h"
#include "vguiapplicationhelper.h"
#include "vmovetocenter.h"

#include <QCommandLineParser>
#include <QDebug>
#include <QLocale>
#include <QPixmap>
#include <QTimer>
#include <QTranslator>

using namespace Vekta::Widget;
using Vekta::Gui::VGuiApplicationHelper;

namespace {

const QString TranslationsDir = QStringLiteral("/usr/share/yra-recovery/translations/gui");
// Module set-up runs on the first turn of the event loop; the picture waits
// for it and for the first paint.
constexpr int ScreenshotDelayMs = 1500;

void installCatalogue(QTranslator &translator)
{
    const QString path = QStringLiteral("%1/yra-recovery-gui_%2.qm")
                             .arg(SysRoot::path(TranslationsDir), QLocale::system().name());
    if (translator.load(path))
        QCoreApplication::installTranslator(&translator);
}

} // namespace

int main(int argc, char **argv)
{
    VApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("corvel"));
    app.setApplicationName(QStringLiteral("yra-recovery-gui"));
    app.loadTranslator({QLocale::system()});
    QTranslator translator;
    installCatalogue(translator);
    app.setApplicationDisplayName(QObject::tr("Backup and Restore"));
    app.setStyle(QStringLiteral("opaline"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("Use the dark theme."));
    const QCommandLineOption shot(QStringLiteral("screenshot"),
                                  QStringLiteral("Save the window to <file> and quit."), QStringLiteral("file"));
    parser.addOptions({dark, shot});
    parser.process(app);
    if (parser.isSet(dark))
        VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::DarkType);

    int result = 0;
    {
        MainWindow window;
        window.setFixedSize(984, 650);
        moveToCenter(&window);
        RecoverySessionDbusService service(&window);
        window.show();
        if (parser.isSet(shot)) {
            const QString file = parser.value(shot);
            QTimer::singleShot(ScreenshotDelayMs, &window, [&window, file] {
                if (!window.grab().save(file))
                    qCritical().noquote() << "yra-classic-preview: cannot save" << file;
                QCoreApplication::exit(0);
            });
        }
        result = app.exec();
    }
    return result;
}
