// yra-backup-shots: walks the system backup road in the running window
// against the simulators and saves a picture of the window at each page, in
// the light and the dark theme, for looking at them. Run it on a private bus:
//
//   tests/harness/testenv.sh yra-backup-shots OUTPUT_DIR
//
// Writes OUTPUT_DIR/backup-<page>-light.png and -dark.png.

#include "systembackupscene.h"
#include "vapplication.h"
#include "vguiapplicationhelper.h"

#include <QDir>
#include <QJsonObject>
#include <QTest>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VApplication;

namespace {

// Waits 100 ms so the window can repaint, then grabs it into DIR/backup-NAME-THEME.png, e.g.
// backup-start-light.png; returns whether the file was written.
bool save(SystemBackupScene &scene, const QString &dir, const QString &name, const QString &theme)
{
    QTest::qWait(100);
    const QString file = QDir(dir).filePath(QStringLiteral("backup-%1-%2.png").arg(name, theme));
    return scene.window->grab().save(file);
}

// One walk per theme with a scene of its own: start page, the system backup page with a note, a
// refused space check, a second start that runs, then progress and result. Only the last picture's
// success is returned; earlier save results are dropped.
bool walk(const QString &dir, VGuiApplicationHelper::ColorType type)
{
    const QString theme = type == VGuiApplicationHelper::DarkType ? QStringLiteral("dark") : QStringLiteral("light");
    // The theme is set before the scene builds its window, so every page is drawn in it.
    VGuiApplicationHelper::instance()->setThemeType(type);
    SystemBackupScene scene;
    // Overrides the scene's default partition: 400 GiB with 123 GiB free, so used comes out as 277
    // GiB.
    scene.shell.answer(QStringLiteral("GetPartition"),
                       SystemBackupScene::partition(400 * SystemBackupScene::GiB, 123 * SystemBackupScene::GiB));
    if (!scene.start())
        return false;
    // Presses the first card only to picture the start page with it selected; openSystemBackupPage
    // presses it again together with Next.
    scene.click(scene.startPageCard(0));
    save(scene, dir, QStringLiteral("start"), theme);
    if (!scene.openSystemBackupPage())
        return false;
    QTest::keyClicks(scene.named(QStringLiteral("yraBackup_SystemBackuptextEdit")), QStringLiteral("Before the update"));
    save(scene, dir, QStringLiteral("page"), theme);

    // Field 0 of the recorded space-check request serves as the operate ID that the reports below
    // must carry.
    const QString operateID = scene.startBackup(QString()).at(0).toString();
    // A space-check report with error code 2 for that ID; the picture taken after it is named
    // page-nospace.
    scene.reportCheckSpace(operateID, 2);
    save(scene, dir, QStringLiteral("page-nospace"), theme);
    // A second press of the start button gives a new request with its own ID, and every later
    // report names this one.
    const QString second = scene.startBackup(QString()).at(0).toString();
    scene.reportCheckSpace(second, 0);
    // Progress 42 with 95 seconds left, so the progress page shows figures in the picture.
    scene.emitReport(QStringLiteral("ReportProgress"), {{QStringLiteral("operateID"), second},
                                                        {QStringLiteral("operateType"), 23},
                                                        {QStringLiteral("progress"), 42},
                                                        {QStringLiteral("remainSecond"), 95}});
    save(scene, dir, QStringLiteral("progress"), theme);
    scene.emitReport(QStringLiteral("Success"), {{QStringLiteral("operateID"), second},
                                                 {QStringLiteral("operateType"), 23}});
    return save(scene, dir, QStringLiteral("result"), theme);
}

} // namespace

int main(int argc, char **argv)
{
    VApplication app(argc, argv);
    // Without an argument the pictures go into the working directory.
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(dir);
    qputenv("YRA_TEST_DIALOG_ANSWERS", R"({"": -1})");
    const bool light = walk(dir, VGuiApplicationHelper::LightType);
    // Both walks always run, because each result is stored before they are combined; the exit code
    // is 1 if either failed.
    const bool dark = walk(dir, VGuiApplicationHelper::DarkType);
    return light && dark ? 0 : 1;
}
