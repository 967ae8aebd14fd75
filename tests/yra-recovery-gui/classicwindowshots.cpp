// yra-classic-window-shots: opens the classic window on the classic test machine
// against the simulators and saves a picture of it on each module's page,
// and of its dialogs (backup location, backup files, log), in the light and
// the dark theme, for looking at them. Built on demand (target
// yra-classic-window-shots), run on a private bus, under Xvfb:
//
//   xvfb-run -a sh -c 'd=$DISPLAY; tests/harness/testenv.sh env DISPLAY=$d QT_QPA_PLATFORM=xcb
//       yra-classic-window-shots OUTPUT_DIR'
//
// Writes OUTPUT_DIR/window-<page>-light.png and -dark.png.

#include "classicwindowscene.h"
#include "vapplication.h"
#include "vguiapplicationhelper.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VApplication;

namespace {

bool save(QWidget *widget, const QString &dir, const QString &name, const QString &theme)
{
    QTest::qWait(200);
    const QString file = QDir(dir).filePath(QStringLiteral("window-%1-%2.png").arg(name, theme));
    return widget && widget->grab().save(file);
}

QWidget *topLevelNamed(const QString &accessibleName)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows) {
        if (widget->accessibleName() == accessibleName && widget->isVisible())
            return widget;
    }
    return nullptr;
}

bool walk(ClassicWindowScene &scene, const QString &dir, VGuiApplicationHelper::ColorType type)
{
    const QString theme = type == VGuiApplicationHelper::DarkType ? QStringLiteral("dark") : QStringLiteral("light");
    VGuiApplicationHelper::instance()->setThemeType(type);
    if (!scene.openWindow())
        return false;
    bool saved = save(scene.window.get(), dir, QStringLiteral("backup"), theme);
    scene.click(scene.switchButton(QStringLiteral("yra-recovery-gui-Restore")));
    saved &= save(scene.window.get(), dir, QStringLiteral("restore"), theme);
    scene.click(scene.switchButton(QStringLiteral("yra-recovery-gui-Advanced")));
    saved &= save(scene.window.get(), dir, QStringLiteral("advanced"), theme);

    scene.window->showSettingDialog();
    saved &= save(scene.named(QStringLiteral("SelectPartitionDialog_treeView"))->window(), dir,
                  QStringLiteral("location"), theme);
    scene.window->showBackupFileManagerDialog();
    saved &= save(scene.backupFileManager(), dir, QStringLiteral("backupfiles"), theme);
    scene.window->showLogDialog();
    saved &= save(topLevelNamed(QStringLiteral("LogDialog")), dir, QStringLiteral("log"), theme);
    scene.closeWindow();
    return saved;
}

} // namespace

int main(int argc, char **argv)
{
    VApplication app(argc, argv);
    app.setStyle(QStringLiteral("opaline"));
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(dir);
    ClassicWindowScene::setDialogAnswers({});
    ClassicWindowScene scene;
    if (!scene.startSimulators())
        return 1;
    const bool light = walk(scene, dir, VGuiApplicationHelper::LightType);
    const bool dark = walk(scene, dir, VGuiApplicationHelper::DarkType);
    return light && dark ? 0 : 1;
}
