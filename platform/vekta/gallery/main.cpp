// vekta-gallery: shows the toolkit's widgets in one window.
//
//   vekta-gallery [--dark] [--dialog] [--screenshot FILE]
//
// --dark starts in the dark theme, --dialog also shows a sample dialog,
// --screenshot saves the window (and the dialog, as FILE with "-dialog"
// before the suffix) and quits.

#include "gallerywindow.h"

#include "vapplication.h"
#include "vguiapplicationhelper.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QPixmap>
#include <QTimer>

using namespace Vekta::Widget;
using Vekta::Gui::VGuiApplicationHelper;

namespace {

QString dialogShotName(const QString &file)
{
    const QFileInfo info(file);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("-dialog.")
        + info.suffix();
}

} // namespace

int main(int argc, char **argv)
{
    VApplication app(argc, argv);
    VApplication::setApplicationName(QStringLiteral("vekta-gallery"));
    VApplication::setApplicationDisplayName(QStringLiteral("Vekta Gallery"));
    VApplication::setStyle(QStringLiteral("opaline"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("Use the dark theme."));
    const QCommandLineOption dialog(QStringLiteral("dialog"), QStringLiteral("Show a sample dialog."));
    const QCommandLineOption shot(QStringLiteral("screenshot"),
                                  QStringLiteral("Save the window to <file> and quit."),
                                  QStringLiteral("file"));
    parser.addOptions({dark, dialog, shot});
    parser.process(app);

    if (parser.isSet(dark))
        VGuiApplicationHelper::instance()->setThemeType(VGuiApplicationHelper::DarkType);

    GalleryWindow window;
    window.setFixedSize(984, 650);
    moveToCenter(&window);
    window.show();
    QWidget *sample = parser.isSet(dialog) || parser.isSet(shot) ? window.showSampleDialog() : nullptr;

    if (parser.isSet(shot)) {
        const QString file = parser.value(shot);
        QTimer::singleShot(600, &app, [&] {
            window.grab().save(file);
            if (sample)
                sample->grab().save(dialogShotName(file));
            app.quit();
        });
    }
    return app.exec();
}
